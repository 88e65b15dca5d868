/*
 * Traces many pictures in parallel and reports them in their given order. run_batch gathers the
 * names, refuses clashing output names and starts the workers, which claim indices from a shared
 * counter and store each result in the slot of its index. Meanwhile the calling thread empties the
 * slots from first to last, waiting at each, and prints what it finds. One mutex and one condition
 * variable guard the slots. A picture's failure travels as a message in its slot, so the other
 * pictures carry on.
 */
#include "tools/trazel-trace/batch_run.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <thread>

#include "engine/failure.h"
#include "platform/error_text.h"
#include "platform/file_bytes.h"
#include "platform/safe_file.h"
#include "tools/trazel-trace/picture_job.h"

namespace trazel {
namespace {

// There is no default case, so a compiler can warn when a new format is missing; the return after
// the switch covers a value outside the enumerators.
std::string format_ending(OutputFormat format) {
  switch (format) {
    case OutputFormat::Tsv:
      return "tsv";
    case OutputFormat::Csv:
      return "csv";
    case OutputFormat::Json:
      return "json";
  }
  return {};
}

// Drops the folders and only the last ending: "scans/fig.a.png" gives "fig.a".
std::string without_ending(const std::string& picture) {
  return std::filesystem::path(picture).stem().string();
}

// A last line without a line end still counts, and spaces are kept: "a\r\n\nb" gives "a" and "b".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The affinity mask counts the processors this process may run on, which can be fewer than the
// machine has. If the call fails, hardware_concurrency is used; it may return 0 for unknown, hence
// the lower bound of 1.
int processors_available() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The JSON of a result on one line: each line's end and the indent after it become a space,
// which JSON reads alike, since no string in it holds a line's end.
std::string one_line(const std::string& json) {
  std::string result;
  for (std::size_t i = 0; i < json.size(); ++i) {
    // Only a CR LF pair counts as a line's end. "{\r\n  \"a\": 1\r\n}\r\n" becomes "{ \"a\": 1 }".
    if (json.compare(i, 2, "\r\n") != 0) {
      result += json[i];
      continue;
    }
    // Steps onto the LF, then over the indent, so that i rests on the last character used up and
    // the loop's own ++i moves to the next.
    ++i;
    while (i + 1 < json.size() && json[i + 1] == ' ') ++i;
    // The final line end gets no space, as nothing follows it.
    if (i + 1 < json.size()) result += ' ';
  }
  return result;
}

// One picture's end: its JSON line for standard output, or its failure's message.
struct Outcome {
  // Empty after a failure, and also after a success whose results went to files.
  std::string json_line;
  std::optional<std::string> message;
};

// Slot i is filled once, by the worker that claimed i, and emptied once, by take(i). The slots are
// all made in the constructor, so none moves while threads use them. The options are held by
// reference and must outlive the object.
class Batch {
 public:
  Batch(const ToolOptions& options, std::vector<std::string> pictures)
      : options_(options), pictures_(std::move(pictures)), outcomes_(pictures_.size()) {}

  // Each worker takes the next picture not taken yet until none is left.
  void work() {
    // Kept outside the loop, so that an engine placed here for one picture serves this worker's
    // later ones too.
    std::optional<TesseractOcr> ocr;
    // The atomic increment gives each index to one worker. At the end each worker pushes the
    // counter once more past the size, which does no harm.
    for (std::size_t i = next_++; i < pictures_.size(); i = next_++) {
      // The job runs before the lock is taken; under it, the workers would trace one at a time.
      Outcome outcome = run_one(pictures_[i], ocr);
      const std::lock_guard<std::mutex> lock(mutex_);
      outcomes_[i] = std::move(outcome);
      finished_.notify_all();
    }
  }

  // The outcome of picture i, once its worker is done with it.
  Outcome take(std::size_t i) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The wake-up may be for another picture, so the wait checks its own slot each time. Call take
    // once per index: a second call would find the slot empty and wait forever.
    finished_.wait(lock, [&] { return outcomes_[i].has_value(); });
    Outcome outcome = std::move(*outcomes_[i]);
    outcomes_[i].reset();
    return outcome;
  }

 private:
  // An exception that left a worker thread would end the whole program, so failures become
  // messages here. The specific types come before std::exception, which would otherwise catch
  // std::bad_alloc first and lose the out-of-memory wording. A UsageError's text goes out as it
  // stands.
  Outcome run_one(const std::string& picture, std::optional<TesseractOcr>& ocr) {
    try {
      return written(picture, ocr);
    } catch (const UsageError& error) {
      return Outcome{{}, error.what()};
    } catch (const Failure& failure) {
      return Outcome{{}, error_box_text(failure.what())};
    } catch (const std::bad_alloc&) {
      return Outcome{{}, error_box_text(failure_format(FailureCode::OutOfMemory))};
    } catch (const std::exception& error) {
      return Outcome{{}, error_box_text(error.what())};
    }
  }

  Outcome written(const std::string& picture, std::optional<TesseractOcr>& ocr) {
    // Without an output folder the result is JSON whatever format the options name, and no marked
    // picture is made.
    if (!options_.output_dir) {
      const PictureOutputs produced =
          trace_picture(options_, picture, OutputFormat::Json, MarkedKind::None, ocr);
      return Outcome{"{\"picture\": " + json_string(picture) +
                         ", \"result\": " + one_line(produced.text) + "}\n",
                     std::nullopt};
    }
    const std::string& dir = *options_.output_dir;
    // A given value other than "png" selects BMP, while the file's ending below repeats the
    // option's own text.
    const MarkedKind marked = !options_.marked            ? MarkedKind::None
                              : *options_.marked == "png" ? MarkedKind::Png
                                                          : MarkedKind::Bmp;
    PictureOutputs produced = trace_picture(options_, picture, options_.format, marked, ocr);
    // The list and the marked picture share one commit, made after both are ready.
    OutputFiles outputs;
    outputs.add(batch_list_path(dir, picture, options_.format), std::move(produced.text));
    if (produced.marked) {
      outputs.add(
          (std::filesystem::path(dir) / (without_ending(picture) + ".marked." + *options_.marked))
              .string(),
          std::move(*produced.marked));
    }
    outputs.commit();
    return {};
  }

  const ToolOptions& options_;
  // Declared before outcomes_, whose size the constructor takes from it; members are initialised
  // in order of declaration.
  const std::vector<std::string> pictures_;
  std::atomic<std::size_t> next_ = 0;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<std::optional<Outcome>> outcomes_;
};

// Two pictures of one name in different folders, or with different endings, would write one
// list over the other.
void check_distinct_outputs(const ToolOptions& options, const std::vector<std::string>& pictures) {
  if (!options.output_dir) return;
  std::set<std::string> paths;
  for (const std::string& picture : pictures) {
    // With TSV, "a/fig.png" and "b/fig.jpg" both give DIR/fig.tsv and are refused. So is one
    // picture named twice.
    const std::string path = batch_list_path(*options.output_dir, picture, options.format);
    if (!paths.insert(path).second) {
      throw UsageError("two pictures would write " + path + "; rename one of them");
    }
  }
}

// "12 of 200 pictures, 1 failed, 8.5 a second", over the line before.
void show_progress(std::size_t done, std::size_t total, std::size_t failed,
                   std::chrono::steady_clock::time_point start) {
  // The first call can come before the clock has moved; the rate is then shown as 0 instead of
  // dividing by zero.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "\r\x1b[K%zu of %zu pictures, %zu failed, %.1f a second", done, total,
               failed, seconds > 0 ? static_cast<double>(done) / seconds : 0.0);
  std::fflush(stderr);
}

}  // namespace

std::vector<std::string> batch_pictures(const ToolOptions& options) {
  std::vector<std::string> pictures = options.pictures;
  if (!options.list_file) return pictures;
  std::string text;
  // "-" stands for standard input, read to its end before any work starts.
  if (*options.list_file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    const std::vector<std::uint8_t> bytes = read_file_bytes(*options.list_file);
    text.assign(bytes.begin(), bytes.end());
  }
  const std::vector<std::string> listed = lines_of(text);
  pictures.insert(pictures.end(), listed.begin(), listed.end());
  return pictures;
}

std::string batch_list_path(const std::string& dir, const std::string& picture,
                            OutputFormat format) {
  return (std::filesystem::path(dir) / (without_ending(picture) + "." + format_ending(format)))
      .string();
}

int run_batch(const ToolOptions& options, const std::string& program) {
  const std::vector<std::string> pictures = batch_pictures(options);
  check_distinct_outputs(options, pictures);
  if (options.output_dir) {
    // With an error_code the call does not throw, so a folder that cannot be made does not end the
    // run here.
    std::error_code ignored;
    std::filesystem::create_directories(*options.output_dir, ignored);
  }
  // More workers than pictures would find nothing to do: 3 pictures and 8 jobs start 3 threads. No
  // pictures means no threads, and the loop below is skipped.
  const std::size_t workers = std::min<std::size_t>(
      pictures.size(), static_cast<std::size_t>(options.jobs.value_or(processors_available())));
  Batch batch(options, pictures);
  // Declared after the batch, so it is destroyed first: each jthread joins while the batch it uses
  // still exists, also when an exception leaves this function.
  std::vector<std::jthread> threads;
  for (std::size_t i = 0; i < workers; ++i) threads.emplace_back([&batch] { batch.work(); });

  const bool progress = isatty(STDERR_FILENO) == 1;
  const auto start = std::chrono::steady_clock::now();
  std::size_t failed = 0;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Outcome outcome = batch.take(i);
    if (outcome.message) {
      ++failed;
      // Clears the progress line, or the message would be appended to it.
      if (progress) std::fputs("\r\x1b[K", stderr);
      std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), pictures[i].c_str(),
                   outcome.message->c_str());
    }
    if (!options.output_dir) {
      const std::string line = outcome.message
                                   ? "{\"picture\": " + json_string(pictures[i]) +
                                         ", \"error\": " + json_string(*outcome.message) + "}\n"
                                   : outcome.json_line;
      std::fwrite(line.data(), 1, line.size(), stdout);
      // Flushed at each line, so that a reader at the other end of a pipe gets a result as soon as
      // its turn comes.
      std::fflush(stdout);
    }
    if (progress) show_progress(i + 1, pictures.size(), failed, start);
  }
  if (progress && !pictures.empty()) std::fputs("\n", stderr);
  // The stream's error flag stays set, so one check after the loop catches a failed write of any
  // line.
  if (std::ferror(stdout) != 0) throw Failure(FailureCode::StreamWriteError);
  return failed == 0 ? 0 : 1;
}

}  // namespace trazel
