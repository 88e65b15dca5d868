#include "platform/jpeg_reader.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include <jerror.h>
#include <jpeglib.h>

#include "engine/failure.h"
#include "platform/picture_limits.h"

namespace trazel {
namespace {

// The library reports a fatal error by calling error_exit, which must not
// return; ours jumps back to the setjmp in run_decoder.
struct ErrorTrap {
  jpeg_error_mgr manager;  // first, so the library's err pointer is also ours
  std::jmp_buf jump;
};

[[noreturn]] void jump_out(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

// Warnings still count in num_warnings; they only never reach stderr.
void keep_quiet(j_common_ptr) {}

// A progressive file may hold any number of scans, each a full pass over the
// picture; a few hundred is far beyond any real encoder's output, so more is
// treated as a broken scan script instead of decoding for minutes.
constexpr int kMaxScans = 500;

void limit_scans(j_common_ptr info) {
  const auto* decompressor = reinterpret_cast<j_decompress_ptr>(info);
  if (decompressor->input_scan_number > kMaxScans) {
    info->err->msg_code = JERR_BAD_SCAN_SCRIPT;
    jump_out(info);
  }
}

// What one run of the decoder works on. Plain data only: a fatal error jumps
// over every frame between the library and run_decoder, so nothing there may
// need a destructor.
struct DecoderRun {
  const unsigned char* data;
  unsigned long size;
  std::uint32_t* pixels;  // width * height pixels to fill, or null for the header only
  JDIMENSION width;
  JDIMENSION height;
};

std::uint32_t scaled_rgb32(unsigned red, unsigned green, unsigned blue, unsigned scale) {
  return rgb32(static_cast<int>((red * scale + 127) / 255),
               static_cast<int>((green * scale + 127) / 255),
               static_cast<int>((blue * scale + 127) / 255));
}

void pack_rgb_row(const JSAMPLE* samples, JDIMENSION width, std::uint32_t* out) {
  for (JDIMENSION x = 0; x < width; ++x, samples += 3) {
    out[x] = rgb32(samples[0], samples[1], samples[2]);
  }
}

// Adobe's CMYK files (those with its APP14 marker) hold the ink values
// inverted, 255 meaning no ink; others hold them as they are.
void pack_cmyk_row(const JSAMPLE* samples, JDIMENSION width, bool inverted, std::uint32_t* out) {
  for (JDIMENSION x = 0; x < width; ++x, samples += 4) {
    unsigned cyan = samples[0], magenta = samples[1], yellow = samples[2], black = samples[3];
    if (!inverted) {
      cyan = 255 - cyan;
      magenta = 255 - magenta;
      yellow = 255 - yellow;
      black = 255 - black;
    }
    out[x] = scaled_rgb32(cyan, magenta, yellow, black);
  }
}

void read_pixels(jpeg_decompress_struct& info, const DecoderRun& run) {
  const bool four_inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = four_inks ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  // The row lives in the library's pool, so a fatal error leaks nothing.
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * info.output_components, 1);
  while (info.output_scanline < info.output_height) {
    std::uint32_t* out = run.pixels + static_cast<std::size_t>(info.output_scanline) * run.width;
    jpeg_read_scanlines(&info, row, 1);
    if (four_inks) {
      pack_cmyk_row(row[0], run.width, info.saw_Adobe_marker, out);
    } else {
      pack_rgb_row(row[0], run.width, out);
    }
  }
  jpeg_finish_decompress(&info);
}

// Returns 0, or the message code of the library's fatal error.
int run_decoder(DecoderRun& run) {
  jpeg_decompress_struct info{};
  ErrorTrap trap{};
  jpeg_progress_mgr progress{};
  progress.progress_monitor = limit_scans;
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = jump_out;
  trap.manager.output_message = keep_quiet;
  if (setjmp(trap.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return trap.manager.msg_code;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress;
  jpeg_mem_src(&info, run.data, run.size);
  jpeg_read_header(&info, TRUE);
  if (run.pixels == nullptr) {
    run.width = info.image_width;
    run.height = info.image_height;
  } else {
    read_pixels(info, run);
  }
  jpeg_destroy_decompress(&info);
  return 0;
}

void decode_or_throw(DecoderRun& run) {
  if (const int code = run_decoder(run); code != 0) {
    throw Failure(FailureCode::JpegError, {std::to_string(code)});
  }
}

DecoderRun run_over(std::span<const std::uint8_t> bytes) {
  return DecoderRun{bytes.data(), static_cast<unsigned long>(bytes.size()), nullptr, 0, 0};
}

// Reads the header and refuses a picture too large to hold.
std::pair<int, int> read_size(std::span<const std::uint8_t> bytes) {
  DecoderRun run = run_over(bytes);
  decode_or_throw(run);
  check_picture_size(run.width, run.height);
  return {static_cast<int>(run.width), static_cast<int>(run.height)};
}

// The size comes from read_size over the same bytes; decoding gives the same.
Bitmap read_bitmap(std::span<const std::uint8_t> bytes, int width, int height) {
  Bitmap bitmap{width, height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  DecoderRun run = run_over(bytes);
  run.pixels = bitmap.pixels.data();
  run.width = static_cast<JDIMENSION>(width);
  run.height = static_cast<JDIMENSION>(height);
  decode_or_throw(run);
  bitmap.lossy = true;
  return bitmap;
}

}  // namespace

JpegPicture::JpegPicture(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  std::tie(width_, height_) = read_size(bytes_);
}

Bitmap JpegPicture::decode() const { return read_bitmap(bytes_, width_, height_); }

Bitmap decode_jpeg(std::span<const std::uint8_t> bytes) {
  const auto [width, height] = read_size(bytes);
  return read_bitmap(bytes, width, height);
}

}  // namespace trazel
