/*
 * Encodes small pictures through giflib, libtiff and libwebp and returns the finished file as
 * bytes. GIF output is collected in a vector through a callback, TIFF goes through a file on disk,
 * and WebP comes in a buffer of the library's that webp_bytes copies and frees. Failures caught by
 * check become a std::runtime_error naming the step, so a broken fixture shows up as such and not
 * as a reader's fault.
 */
#include "tests/support/picture_encoders.h"

#include <gif_lib.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace trazel {
namespace {

// giflib calls this for its output; UserData is the vector given to EGifOpen. Returning the full
// count tells giflib that everything was written.
int append_bytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

void check(bool done, const char* what) {
  if (!done) throw std::runtime_error(std::string("cannot write the test picture: ") + what);
}

// The smallest depth, at least 1, whose range holds all the colours: 2 give 1 bit, 4 give 2, 256
// give 8.
int bits_for(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours) ++bits;
  return bits;
}

// An interlaced frame stores its rows pass by pass.
std::vector<int> stored_rows(int height, bool interlaced) {
  // For a height of 8 the passes give 0, then 4, then 2 6, then 1 3 5 7. Passes that start below
  // the frame add nothing: a height of 3 gives 0, 2, 1.
  std::vector<int> rows;
  const int starts[] = {0, 4, 2, 1};
  const int steps[] = {8, 8, 4, 2};
  for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass) {
    for (int y = interlaced ? starts[pass] : 0; y < height; y += interlaced ? steps[pass] : 1) {
      rows.push_back(y);
    }
  }
  return rows;
}

// The bytes a WebP encoder wrote, its buffer freed.
std::vector<std::uint8_t> webp_bytes(std::uint8_t* output, std::size_t size, const char* encoder) {
  // The encoders return size 0 on failure, so this comes before the buffer is read.
  check(size > 0, encoder);
  std::vector<std::uint8_t> bytes(output, output + size);
  WebPFree(output);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> encode_gif(int width, int height,
                                     const std::vector<std::uint32_t>& palette,
                                     const std::vector<GifFrame>& frames) {
  // giflib keeps a pointer to this vector and appends to it until the file is closed.
  std::vector<std::uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, append_bytes, &error);
  check(gif != nullptr, "EGifOpen");
  // The version is written along with the screen descriptor, so it has to be set before that.
  EGifSetGifVersion(gif, true);
  std::vector<GifColorType> colours;
  colours.reserve(palette.size());
  for (const std::uint32_t c : palette) {
    colours.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                       static_cast<GifByteType>(c)});
  }
  // giflib refuses a colour count that is not a power of two, which ends here as a "palette"
  // failure.
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  check(map != nullptr, "palette");
  check(EGifPutScreenDesc(gif, width, height, bits_for(colours.size()), 0, map) == GIF_OK,
        "screen");
  // The screen descriptor took its own copy of the map.
  GifFreeMapObject(map);
  for (const GifFrame& frame : frames) {
    if (frame.transparent >= 0) {
      // A control block applies to the image that follows, so it goes out before the frame's
      // descriptor. The fields left at zero mean no delay and no disposal method.
      GraphicsControlBlock control{};
      control.TransparentColor = frame.transparent;
      GifByteType block[4];
      const auto length = EGifGCBToExtension(&control, block);
      check(
          EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) == GIF_OK,
          "control block");
    }
    check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                           nullptr) == GIF_OK,
          "frame");
    // The interlace flag only marks the frame; giflib writes lines in the order it gets them, so
    // the reordering is done here.
    for (const int y : stored_rows(frame.height, frame.interlaced)) {
      std::vector<GifPixelType> line(frame.indices.begin() + y * frame.width,
                                     frame.indices.begin() + (y + 1) * frame.width);
      check(EGifPutLine(gif, line.data(), frame.width) == GIF_OK, "row");
    }
  }
  // Closing writes the GIF trailer, without which the bytes are incomplete.
  check(EGifCloseFile(gif, &error) == GIF_OK, "EGifCloseFile");
  return bytes;
}

std::vector<std::uint8_t> encode_tiff(const std::string& path, const std::vector<TiffPage>& pages) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  check(tiff != nullptr, "TIFFOpen");
  for (const TiffPage& page : pages) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, page.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, page.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, page.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, page.photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, page.compression);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // One strip spans the full height, so strip 0 below takes all the rows.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, page.height);
    if (page.extra_sample != 0) {
      // libtiff reads this array as 16-bit values, so the int field cannot be passed by its
      // address.
      const std::uint16_t extra = static_cast<std::uint16_t>(page.extra_sample);
      TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (!page.colour_map.empty()) {
      // 48 entries give 16 a channel. libtiff copies 2^bits entries from each pointer, so the bit
      // depth must be set before the map, and the map must be that long.
      const std::size_t count = page.colour_map.size() / 3;
      std::vector<std::uint16_t> map = page.colour_map;
      TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + count, map.data() + 2 * count);
    }
    // libtiff takes a non-const buffer and may change it while encoding, so it gets a copy.
    std::vector<std::uint8_t> rows = page.rows;
    check(TIFFWriteEncodedStrip(tiff, 0, rows.data(), static_cast<tmsize_t>(rows.size())) >= 0,
          "strip");
    // Ends this page; the fields set next belong to a new one.
    check(TIFFWriteDirectory(tiff) == 1, "page");
  }
  // Closing flushes the file, so it has to come before the reading back.
  TIFFClose(tiff);
  std::ifstream file(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::uint8_t> encode_webp_lossless(int width, int height,
                                               const std::vector<std::uint8_t>& rgba) {
  std::uint8_t* output = nullptr;
  // The stride is in bytes: 4 for each pixel, with no padding between rows.
  const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output);
  return webp_bytes(output, size, "WebPEncodeLosslessRGBA");
}

std::vector<std::uint8_t> encode_webp_lossy(int width, int height,
                                            const std::vector<std::uint8_t>& rgba) {
  constexpr float kQuality = 75;
  std::uint8_t* output = nullptr;
  const std::size_t size = WebPEncodeRGBA(rgba.data(), width, height, width * 4, kQuality, &output);
  return webp_bytes(output, size, "WebPEncodeRGBA");
}

}  // namespace trazel
