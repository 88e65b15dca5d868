/*
 * Decodes WebP bytes, still or animated, into a bitmap laid over white. The header's features are
 * read first, and decoding checks the size they give before it reserves any pixels, then picks the
 * still or the animation path. Both paths end in on_white with tightly packed RGBA bytes, and a
 * library call that fails ends in not_valid.
 */
#include "platform/webp_reader.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/failure.h"
#include "platform/over_white.h"
#include "platform/picture_limits.h"

namespace trazel {
namespace {

// WebPBitstreamFeatures::format of a still picture in VP8, the lossy encoding; an animation's
// frames may mix both and tell 0.
constexpr int kLossyFormat = 1;

[[noreturn]] void not_valid() { throw Failure(FailureCode::WebpNotValid); }

Bitmap on_white(const std::uint8_t* rgba, int width, int height) {
  Bitmap bitmap{width, height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  // Walks the buffer once, four bytes a pixel, so rows must follow each other without padding.
  for (std::uint32_t& pixel : bitmap.pixels) {
    const int alpha = rgba[3];
    pixel =
        rgb32(over_white(rgba[0], alpha), over_white(rgba[1], alpha), over_white(rgba[2], alpha));
    rgba += 4;
  }
  return bitmap;
}

Bitmap decode_still(std::span<const std::uint8_t> bytes, int width, int height) {
  // A 100 x 50 picture takes 400 bytes a row and 20000 in all.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> rgba(stride * static_cast<std::size_t>(height));
  if (WebPDecodeRGBAInto(bytes.data(), bytes.size(), rgba.data(), rgba.size(),
                         static_cast<int>(stride)) == nullptr) {
    not_valid();
  }
  return on_white(rgba.data(), width, height);
}

struct DeleteDecoder {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// The decoder lays each frame on the canvas, which starts transparent.
Bitmap decode_first_frame(std::span<const std::uint8_t> bytes, int width, int height) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) not_valid();
  // Set after the init call, which fills in defaults and would overwrite it; on_white relies on
  // this byte order.
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  // Only points at the caller's bytes, which must stay alive as long as the decoder.
  const WebPData data{bytes.data(), bytes.size()};
  const std::unique_ptr<WebPAnimDecoder, DeleteDecoder> decoder(
      WebPAnimDecoderNew(&data, &options));
  WebPAnimInfo info{};
  if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) not_valid();
  std::uint8_t* canvas = nullptr;
  int timestamp = 0;
  // on_white reads width * height pixels from the canvas, so a canvas of another size is refused
  // before it could be read past its end. The single WebPAnimDecoderGetNext call yields the first
  // frame.
  if (static_cast<int>(info.canvas_width) != width ||
      static_cast<int>(info.canvas_height) != height ||
      !WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) {
    not_valid();
  }
  // The canvas belongs to the decoder, so its pixels are copied out here before the decoder is
  // deleted on return.
  return on_white(canvas, width, height);
}

WebPBitstreamFeatures read_features(std::span<const std::uint8_t> bytes) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) not_valid();
  return features;
}

}  // namespace

std::pair<int, int> read_webp_size(std::span<const std::uint8_t> bytes) {
  const WebPBitstreamFeatures features = read_features(bytes);
  return {features.width, features.height};
}

Bitmap decode_webp(std::span<const std::uint8_t> bytes) {
  const WebPBitstreamFeatures features = read_features(bytes);
  // For an animation these are the canvas's sides, which its decoder allocates at once.
  check_picture_size(features.width, features.height);
  Bitmap bitmap = features.has_animation
                      ? decode_first_frame(bytes, features.width, features.height)
                      : decode_still(bytes, features.width, features.height);
  // An animation has format 0 and so is not marked lossy, even when its frames are VP8.
  bitmap.lossy = features.format == kLossyFormat;
  return bitmap;
}

}  // namespace trazel
