#include <unistd.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/failure.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/picture_checks.h"
#include "platform/bmp_reader.h"
#include "platform/jpeg_reader.h"
#include "platform/pictures/metafile_svg.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_registry.h"

namespace trazel::fuzz {
namespace {

constexpr std::size_t kMaxExtension = 16;

// Metafiles are drawn with fonts, which need the application object. It is never destroyed:
// Qt's own statics may be gone by the time a static object would be.
void ensure_gui_application() {
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz_pictures";
  static char* argv[] = {name, nullptr};
  [[maybe_unused]] static const QGuiApplication* const application =
      new QGuiApplication(argc, argv);
}

// The folder that holds the one file under test; removed when the process ends normally.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("trazel-fuzz-pictures-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::string write(const std::string& name, FuzzInput bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

// The outcome of one reading: a bitmap, a picture only to show, or a failure.
struct Outcome {
  std::optional<Bitmap> bitmap;
  bool display_only = false;
  std::optional<FailureCode> code;
  std::string failure;
};

Outcome outcome_of(const std::function<Picture()>& read) {
  Outcome outcome;
  try {
    Picture picture = read();
    outcome.display_only = !picture.bitmap;
    outcome.bitmap = std::move(picture.bitmap);
  } catch (const Failure& failure) {
    outcome.code = failure.code();
    outcome.failure = failure.what();
  }
  return outcome;
}

// The reader the registry chooses must give what the same reader gives on the bytes in memory.
std::optional<Outcome> in_memory_outcome(PictureKind kind, FuzzInput bytes) {
  switch (kind) {
    case PictureKind::Bitmap:
      return outcome_of([&] { return Picture{decode_bmp(bytes), {}}; });
    case PictureKind::Jpeg:
      return outcome_of([&] { return Picture{decode_jpeg(bytes), {}}; });
    case PictureKind::Icon:
    case PictureKind::Metafile:
      return std::nullopt;
  }
  return std::nullopt;
}

// A metafile's size is known only once it is translated; drawing it is the slow part.
bool metafile_too_slow_to_fuzz(FuzzInput bytes) {
  try {
    const std::string svg = is_emf(bytes) ? emf_to_svg(bytes) : wmf_to_svg(bytes);
    const QSize size = QSvgRenderer(QByteArray::fromStdString(svg)).defaultSize();
    return too_slow_to_fuzz(size.width(), size.height());
  } catch (const Failure&) {
    return false;
  }
}

bool picture_too_slow_to_fuzz(PictureKind kind, FuzzInput bytes) {
  switch (kind) {
    case PictureKind::Bitmap:
      return bmp_too_slow_to_fuzz(bytes);
    case PictureKind::Jpeg:
      return jpeg_too_slow_to_fuzz(bytes);
    case PictureKind::Metafile:
      return metafile_too_slow_to_fuzz(bytes);
    case PictureKind::Icon:
      return false;
  }
  return false;
}

bool is_display_only_failure(std::optional<FailureCode> code) {
  return code == FailureCode::IconNotValid || code == FailureCode::MetafileNotValid ||
         (code && is_picture_size_failure(*code));
}

void require_same(const Outcome& by_file, const Outcome& in_memory, const std::string& shown) {
  require(by_file.failure == in_memory.failure,
          "read_picture_file(" + shown + ") failed with \"" + by_file.failure +
              "\", the reader on the bytes with \"" + in_memory.failure + "\"");
  require(by_file.bitmap.has_value() == in_memory.bitmap.has_value() &&
              (!by_file.bitmap || (by_file.bitmap->width == in_memory.bitmap->width &&
                                   by_file.bitmap->height == in_memory.bitmap->height &&
                                   by_file.bitmap->pixels == in_memory.bitmap->pixels)),
          "read_picture_file(" + shown + ") differs from the reader on the bytes");
}

}  // namespace

// Input: the file name's extension up to the first newline (at most 16 characters, none of
// them '/', '.' or NUL), then the file's bytes. An unknown extension fails with its message
// quoting the extension; a bitmap or JPEG reads by file exactly as its reader reads the bytes
// in memory; icons and metafiles give a picture to show or their own messages. The preview
// never throws. Pictures of sizes too slow to fuzz are skipped.
void check_pictures(FuzzInput input) {
  static const ScratchFolder scratch;
  ensure_gui_application();

  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const std::size_t newline = text.find('\n');
  if (newline == std::string_view::npos || newline > kMaxExtension) return;
  const std::string extension(text.substr(0, newline));
  if (extension.find_first_of(std::string_view("/.\0", 3)) != std::string::npos) return;
  const FuzzInput bytes = input.subspan(newline + 1);
  const PictureFormat* format = find_picture_format(extension);
  if (format != nullptr && picture_too_slow_to_fuzz(format->kind, bytes)) return;
  const std::string path = scratch.write("picture." + extension, bytes);
  const std::string shown = printable(path);
  require(file_extension(path) == extension, "file_extension(" + shown + ") is wrong");

  const Outcome by_file = outcome_of([&] { return read_picture_file(path); });
  if (format == nullptr) {
    require(by_file.code == FailureCode::UnknownExtension &&
                by_file.failure == "Unknown picture file extension (." + extension + ")",
            "read_picture_file(" + shown + ") gave \"" + printable(by_file.failure) + "\"");
  } else if (const std::optional<Outcome> in_memory = in_memory_outcome(format->kind, bytes)) {
    require_same(by_file, *in_memory, shown);
    if (by_file.bitmap) require_sound_bitmap(*by_file.bitmap, "read_picture_file");
  } else {
    require(by_file.display_only || is_display_only_failure(by_file.code),
            "read_picture_file(" + shown + ") gave \"" + by_file.failure + "\"");
  }

  try {
    read_picture_preview(path);
  } catch (...) {
    throw PropertyBroken("read_picture_preview(" + shown + ") threw");
  }
}

}  // namespace trazel::fuzz
