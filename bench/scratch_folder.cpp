/*
 * Creates one scratch folder on first use and shares it afterwards.
 */
#include "bench/scratch_folder.h"

namespace trazel::bench {

ScratchFolder& bench_folder() {
  static ScratchFolder folder;
  return folder;
}

}  // namespace trazel::bench
