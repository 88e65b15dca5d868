#pragma once

// Extended: the 80-bit extended precision that all of the engine's arithmetic runs in. On x86
// it is the processor's own format; elsewhere, or with TRAZEL_SOFT_EXTENDED, the same format
// computed in software. Both give the same bits and the same failures.
#include "engine/soft_extended.h"

#if defined(__x86_64__) || defined(__i386__)
#define TRAZEL_HAS_X87 1
#include "engine/x87_extended.h"
#endif

namespace trazel {

#if defined(TRAZEL_HAS_X87) && !defined(TRAZEL_SOFT_EXTENDED)
using Extended = X87Extended;
#else
using Extended = SoftExtended;
#endif

}  // namespace trazel
