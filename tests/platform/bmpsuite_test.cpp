// The bitmap reader over the public BMP Suite: g/ files every reader should show, q/ files
// readers differ on, b/ damaged files, each with reference pictures where there is one.

#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "platform/bmp_reader.h"

namespace trazel {
namespace {

// Table paths are relative to this folder, and the reference pictures come from its reference
// subfolder.
const std::filesystem::path kSuite = TRAZEL_BMPSUITE_DIR;

// Picks the check that ReadsAsExpected makes: kFails compares the thrown message, kLoads stops
// after the pixel count, and the two picture outcomes go on to expect_pixels.
enum class Outcome {
  kPicture,         // the reference's pixels
  kPictureOrBlack,  // the reference's pixels, or black where the file has no colour for one
  kLoads,           // some picture; the reference shows what this reader does not do
  kFails,           // the failure message
};

// Table rows fill the fields by position, so their order matters: a row that gives a difference
// must also write out its tolerance, even when that is 0.
struct SuiteFile {
  // Folder, forward slash and file name. The folder test builds the same form to look files up, so
  // another spelling of the same file would not be found.
  const char* path;
  Outcome outcome;
  // Not looked at for kLoads, so such a row may leave it empty or name a picture that differs.
  const char* expected;         // the reference picture, or the failure message
  // Example for a 5-bit channel holding 3: repeating the bits gives 24, while rounding 3 * 255 /
  // 31 gives 25, so a tolerance of 1 is needed.
  int tolerance = 0;            // per channel: references round channels that this reader widens by
                                // repeating their bits
  const char* difference = "";  // where this reader departs from the suite's own references
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside SuiteFile.
// Failures then name the file by its path instead of dumping the struct's bytes.
void PrintTo(const SuiteFile& file, std::ostream* out) { *out << file.path; }

// Compared as a whole with the thrown message, so a change in the reader's wording has to be
// repeated here.
constexpr char kNotValid[] = "Bitmap image is not valid";
// Like the two notes that follow, this only reaches the trace printed with a failure; its wording
// has no effect on what is compared.
constexpr char kNoProfile[] = "colour profiles are not applied; the stored pixels are shown";
constexpr char kRleBlack[] =
    "pixels the run-length data skips are black, matching the -b reference, not transparent";
constexpr char kNoAlpha[] =
    "the alpha channel is ignored; the colour channels are compared where the reference is not "
    "fully transparent";

// Every file of the suite, in the order of its EXPECTED.tsv.
const SuiteFile kSuiteFiles[] = {
    {"g/pal1.bmp", Outcome::kPicture, "pal1.png"},
    {"g/pal1wb.bmp", Outcome::kPicture, "pal1.png"},
    {"g/pal1bg.bmp", Outcome::kPicture, "pal1bg.png"},
    {"q/pal1p1.bmp", Outcome::kPicture, "pal1p1.png"},
    {"q/pal2.bmp", Outcome::kPicture, "pal2.png"},
    {"q/pal2color.bmp", Outcome::kPicture, "pal2color.png"},
    {"g/pal4.bmp", Outcome::kPicture, "pal4.png"},
    {"g/pal4gs.bmp", Outcome::kPicture, "pal4gs.png"},
    {"g/pal4rle.bmp", Outcome::kPicture, "pal4.png"},
    {"q/pal4rletrns.bmp", Outcome::kPicture, "pal4rletrns-b.png", 0, kRleBlack},
    {"q/pal4rlecut.bmp", Outcome::kPicture, "pal4rlecut-b.png", 0, kRleBlack},
    {"g/pal8.bmp", Outcome::kPicture, "pal8.png"},
    {"g/pal8-0.bmp", Outcome::kPicture, "pal8.png"},
    {"g/pal8gs.bmp", Outcome::kPicture, "pal8gs.png"},
    {"g/pal8rle.bmp", Outcome::kPicture, "pal8.png"},
    {"q/pal8rletrns.bmp", Outcome::kPicture, "pal8rletrns-b.png", 0, kRleBlack},
    {"q/pal8rlecut.bmp", Outcome::kPicture, "pal8rlecut-b.png", 0, kRleBlack},
    {"g/pal8w126.bmp", Outcome::kPicture, "pal8w126.png"},
    {"g/pal8w125.bmp", Outcome::kPicture, "pal8w125.png"},
    {"g/pal8w124.bmp", Outcome::kPicture, "pal8w124.png"},
    {"g/pal8topdown.bmp", Outcome::kPicture, "pal8.png"},
    {"q/pal8offs.bmp", Outcome::kPicture, "pal8.png"},
    {"q/pal8oversizepal.bmp", Outcome::kPicture, "pal8.png"},
    {"g/pal8nonsquare.bmp", Outcome::kPicture, "pal8nonsquare-e.png", 0,
     "one picture pixel per file pixel: the -e reference; the -v one is stretched to square"},
    {"g/pal8os2.bmp", Outcome::kPicture, "pal8.png"},
    {"q/pal8os2-sz.bmp", Outcome::kPicture, "pal8.png"},
    {"q/pal8os2-hs.bmp", Outcome::kPicture, "pal8.png"},
    {"q/pal8os2sp.bmp", Outcome::kPicture, "pal8.png"},
    {"q/pal8os2v2.bmp", Outcome::kPicture, "pal8.png"},
    {"q/pal8os2v2-16.bmp", Outcome::kPicture, "pal8.png"},
    {"q/pal8os2v2-sz.bmp", Outcome::kPicture, "pal8.png"},
    {"q/pal8os2v2-40sz.bmp", Outcome::kPicture, "pal8.png"},
    {"q/rgb24rle24.bmp", Outcome::kFails, kNotValid, 0, "OS/2 RLE24 compression is not read"},
    {"q/pal1huffmsb.bmp", Outcome::kFails, kNotValid, 0, "OS/2 Huffman coding is not read"},
    {"g/pal8v4.bmp", Outcome::kPicture, "pal8.png"},
    {"g/pal8v5.bmp", Outcome::kPicture, "pal8.png"},
    {"g/rgb16.bmp", Outcome::kPicture, "rgb16.png", 1},
    {"g/rgb16bfdef.bmp", Outcome::kPicture, "rgb16.png", 1},
    {"g/rgb16-565.bmp", Outcome::kPicture, "rgb16-565.png", 1},
    {"g/rgb16-565pal.bmp", Outcome::kPicture, "rgb16-565.png", 1},
    {"q/rgb16faketrns.bmp", Outcome::kPicture, "rgb16.png", 1,
     "the unused bit is ignored: the first reference, not the transparent one"},
    {"q/rgb16-231.bmp", Outcome::kPicture, "rgb16-231.png", 1},
    {"q/rgb16-3103.bmp", Outcome::kPicture, "rgb16-3103.png", 1},
    {"q/rgba16-4444.bmp", Outcome::kPicture, "rgba16-4444.png", 1, kNoAlpha},
    {"q/rgba16-5551.bmp", Outcome::kPicture, "rgba16-5551.png", 1, kNoAlpha},
    {"q/rgba16-1924.bmp", Outcome::kPicture, "rgba16-1924.png", 1, kNoAlpha},
    {"g/rgb24.bmp", Outcome::kPicture, "rgb24.png"},
    {"g/rgb24pal.bmp", Outcome::kPicture, "rgb24.png"},
    {"q/rgb24largepal.bmp", Outcome::kPicture, "rgb24.png"},
    {"q/rgb24prof.bmp", Outcome::kPicture, "rgb24.png", 0, kNoProfile},
    {"q/rgb24prof2.bmp", Outcome::kLoads, "rgb24.png", 0,
     "colour profiles are not applied, and this file's stored pixels differ from its reference"},
    {"q/rgb24lprof.bmp", Outcome::kPicture, "rgb24.png", 0, kNoProfile},
    {"q/rgb24jpeg.bmp", Outcome::kFails, kNotValid, 0, "an embedded JPEG is not read"},
    {"q/rgb24png.bmp", Outcome::kFails, kNotValid, 0, "an embedded PNG is not read"},
    {"g/rgb32.bmp", Outcome::kPicture, "rgb24.png"},
    {"g/rgb32bfdef.bmp", Outcome::kPicture, "rgb24.png"},
    {"g/rgb32bf.bmp", Outcome::kPicture, "rgb24.png"},
    {"q/rgb32h52.bmp", Outcome::kPicture, "rgb24.png"},
    {"q/rgb32-xbgr.bmp", Outcome::kPicture, "rgb24.png"},
    {"q/rgb32fakealpha.bmp", Outcome::kPicture, "rgb24.png", 0,
     "the fourth byte is ignored: the first reference, not fakealpha.png"},
    {"q/rgb32-111110.bmp", Outcome::kPicture, "rgb24.png", 1},
    {"q/rgb32-7187.bmp", Outcome::kPicture, "rgb32-7187.png", 1},
    {"q/rgba32-1.bmp", Outcome::kPicture, "rgba32.png", 0, kNoAlpha},
    {"q/rgba32-2.bmp", Outcome::kPicture, "rgba32.png", 0, kNoAlpha},
    {"q/rgba32-1010102.bmp", Outcome::kPicture, "rgba32-1010102.png", 1, kNoAlpha},
    {"q/rgba32-81284.bmp", Outcome::kPicture, "rgba32-81284.png", 1, kNoAlpha},
    {"q/rgba32-61754.bmp", Outcome::kPicture, "rgba32-61754.png", 1, kNoAlpha},
    {"q/rgba32abf.bmp", Outcome::kPicture, "rgba32.png", 0, kNoAlpha},
    {"q/rgba32h56.bmp", Outcome::kPicture, "rgba32.png", 0, kNoAlpha},
    {"q/rgba64.bmp", Outcome::kFails, kNotValid, 0, "64 bits per pixel are not read"},
    {"x/ba-bm.bmp", Outcome::kFails, kNotValid, 0, "a bitmap array is not a bitmap file"},
    {"b/badbitcount.bmp", Outcome::kFails, kNotValid},
    {"b/badbitssize.bmp", Outcome::kPicture, "pal1.png", 0, "the image size field is not needed"},
    {"b/baddens1.bmp", Outcome::kPicture, "pal1.png", 0, "the density is not used"},
    {"b/baddens2.bmp", Outcome::kPicture, "pal1.png", 0, "the density is not used"},
    {"b/badfilesize.bmp", Outcome::kPicture, "pal1.png", 0, "the file size field is not needed"},
    {"b/badheadersize.bmp", Outcome::kFails, kNotValid},
    {"b/badpalettesize.bmp", Outcome::kPicture, "pal8.png", 0,
     "the palette is cut at what 8 bits can index"},
    {"b/badplanes.bmp", Outcome::kFails, kNotValid},
    {"b/badrle4.bmp", Outcome::kLoads, "", 0, "runs past the picture's edges are cut"},
    {"b/badrle4bis.bmp", Outcome::kLoads, "", 0, "runs past the picture's edges are cut"},
    {"b/badrle4ter.bmp", Outcome::kLoads, "", 0, "runs past the picture's edges are cut"},
    {"b/badrle.bmp", Outcome::kLoads, "", 0, "runs past the picture's edges are cut"},
    {"b/badrlebis.bmp", Outcome::kLoads, "", 0, "runs past the picture's edges are cut"},
    {"b/badrleter.bmp", Outcome::kLoads, "", 0, "runs past the picture's edges are cut"},
    {"b/badwidth.bmp", Outcome::kFails, kNotValid},
    {"b/pal8badindex.bmp", Outcome::kPictureOrBlack, "pal8.png", 0,
     "indices past the palette read as black"},
    {"b/reallybig.bmp", Outcome::kFails,
     "Picture is too large (3000000 x 2000000 pixels); at most 400000000 pixels and 65535 on a "
     "side"},
    {"b/rgb16-880.bmp", Outcome::kPicture, "rgb16-880.png"},
    {"b/rletopdown.bmp", Outcome::kFails, kNotValid},
    {"b/shortfile.bmp", Outcome::kFails, "Stream read error"},
};

// A reference picture as 8-bit RGBA, rows top first.
struct Reference {
  // The sides stay 0 when the file cannot be opened, which makes the size check in expect_pixels
  // fail before a pixel is read.
  int width = 0;
  int height = 0;
  // Four bytes a pixel in the order red, green, blue, alpha, without padding between rows; pixel
  // (x, y) starts at (y * width + x) * 4.
  std::vector<std::uint8_t> rgba;
};

// Uses libpng's simplified interface in its fixed order: begin reads the header, the caller then
// chooses the output format and makes room, and finish decodes. A failure is recorded without
// ending the test here, so the caller still gets a Reference back.
Reference read_png(const std::filesystem::path& path) {
  // libpng requires the structure to be zeroed and its version set before the first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Reference reference;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << path << ": " << image.message;
    return reference;
  }
  // Has to follow the begin call, which stores the file's own format here, and precede
  // PNG_IMAGE_SIZE, which works from this value. Grey, palette and colour references all come out
  // as RGBA this way.
  image.format = PNG_FORMAT_RGBA;
  // 16-bit references hold sRGB values like the 8-bit ones; keep libpng from treating them as
  // linear.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  reference.width = static_cast<int>(image.width);
  reference.height = static_cast<int>(image.height);
  // Sized for the chosen format: a 2 x 3 picture needs 2 * 3 * 4 = 24 bytes.
  reference.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, top first. No background is needed because alpha
  // is kept, and no colour map because the output is not indexed.
  if (!png_image_finish_read(&image, nullptr, reference.rgba.data(), 0, nullptr)) {
    ADD_FAILURE() << path << ": " << image.message;
  }
  png_image_free(&image);
  return reference;
}

// Shifts of 16, 8 and 0 take red, green and blue: channel(0xFF123456, 16) is 0x12, or 18. The
// result is signed so that the difference from a reference byte can go below zero before abs.
int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Fully transparent reference pixels carry no colour to compare.
void expect_pixels(const Bitmap& bitmap, const SuiteFile& file) {
  // Reads the reference anew for each table row, though many rows share one picture.
  const Reference reference = read_png(kSuite / "reference" / file.expected);
  // The loops index the reference by the bitmap's sides, so both sides must agree first. A failed
  // ASSERT leaves this function at once.
  ASSERT_EQ(bitmap.width, reference.width);
  ASSERT_EQ(bitmap.height, reference.height);
  int mismatches = 0;
  std::ostringstream first;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      // Widened before multiplying so that the offset is not computed in int. In a picture 4 wide,
      // pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36.
      const std::uint8_t* expected =
          &reference.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
      const std::uint32_t pixel = bitmap.at(x, y);
      // Each channel is held to the tolerance separately; small differences are not added up. The
      // bitmap's top byte takes no part.
      const bool close = std::abs(channel(pixel, 16) - expected[0]) <= file.tolerance &&
                         std::abs(channel(pixel, 8) - expected[1]) <= file.tolerance &&
                         std::abs(channel(pixel, 0) - expected[2]) <= file.tolerance;
      // The row does not say which pixels have a bad index, so opaque black passes at any position
      // of such a picture. The match is exact, without tolerance.
      const bool black_allowed = file.outcome == Outcome::kPictureOrBlack && pixel == 0xFF000000u;
      if (expected[3] == 0 || close || black_allowed) continue;
      // Counts all mismatches but describes only the first, so a wrong picture gives one failure
      // and not one for each pixel.
      if (mismatches++ == 0) {
        // The position is written before std::hex and stays decimal; the pixel and the reference
        // channels after it are hexadecimal. Without the int conversions the channels would print
        // as characters.
        first << "first at (" << x << ", " << y << "): read " << std::hex << pixel << ", reference "
              << int{expected[0]} << " " << int{expected[1]} << " " << int{expected[2]};
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << first.str();
}

// Base of both kinds of test here, so that a machine without the suite reports them as skipped
// instead of failed.
class WithSuite : public testing::Test {
 protected:
  // A skip raised in SetUp keeps GoogleTest from running the test body, so the bodies can rely on
  // the folder being there.
  void SetUp() override {
    if (!std::filesystem::is_directory(kSuite)) {
      GTEST_SKIP() << "the BMP Suite is not at " << kSuite.string();
    }
  }
};

// Adds only the parameter interface, because WithSuite already derives from testing::Test and
// TestWithParam would bring in that base a second time.
class BmpSuite : public WithSuite, public testing::WithParamInterface<SuiteFile> {};

// Runs once for each table row. The expected failures are settled first, since they yield no
// bitmap to look at.
TEST_P(BmpSuite, ReadsAsExpected) {
  const SuiteFile& file = GetParam();
  // The trace is attached to failures raised until the test ends, including those inside
  // expect_pixels. difference defaults to an empty string and not to null, so its first character
  // can be read for rows without a note.
  SCOPED_TRACE(*file.difference ? std::string("this reader: ") + file.difference : "");
  const std::string path = (kSuite / file.path).string();
  if (file.outcome == Outcome::kFails) {
    // The matcher calls the lambda itself. It accepts only a Failure with exactly this text;
    // returning normally or throwing another type fails the test.
    EXPECT_THAT([&] { read_bmp_file(path); }, testing::ThrowsMessage<Failure>(file.expected));
    return;
  }
  // Nothing catches an exception here, so a file that should load but throws is reported by
  // GoogleTest as a failure.
  const Bitmap bitmap = read_bmp_file(path);
  // One element for each pixel, with no row padding. For kLoads this is the whole check beyond
  // loading.
  EXPECT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
  if (file.outcome != Outcome::kLoads) expect_pixels(bitmap, file);
}

// GoogleTest takes only letters, digits and underscores in a name, so g/pal8-0.bmp becomes
// g_pal8_0_bmp. Names must also be unique: two paths that differ only in punctuation would clash.
std::string test_name(const testing::TestParamInfo<SuiteFile>& info) {
  std::string name = info.param.path;
  for (char& c : name) {
    // isalnum is undefined for negative values, which a plain char can hold.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The tests are listed as Files/BmpSuite.ReadsAsExpected/g_pal1_bmp and so on, which is the form a
// test filter has to match.
INSTANTIATE_TEST_SUITE_P(Files, BmpSuite, testing::ValuesIn(kSuiteFiles), test_name);

// Files the table does not know still load or fail with a message; good ones must be known.
using BmpSuiteFolders = WithSuite;

// Goes by what is on disk instead of by the table, so a file added to the suite is read even
// before it has a row.
TEST_F(BmpSuiteFolders, EveryFileLoadsOrFailsAndGoodOnesHaveTheirReference) {
  // Only kPicture rows count: a g/ file listed with any other outcome fails below just like one
  // that is not listed.
  std::set<std::string> pictured;
  for (const SuiteFile& file : kSuiteFiles) {
    if (file.outcome == Outcome::kPicture) pictured.insert(file.path);
  }
  for (const char* folder : {"g", "q", "b", "x"}) {
    // A folder that does not exist is passed over, as iterating it would throw.
    if (!std::filesystem::is_directory(kSuite / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite / folder)) {
      const std::string path = std::string(folder) + "/" + entry.path().filename().string();
      // Turning one side into a std::string compares the text; two plain char pointers would be
      // compared by address.
      if (folder == std::string("g")) {
        EXPECT_TRUE(pictured.count(path)) << path << " has no reference picture in the table";
      }
      // Only Failure counts as an orderly refusal. Any other exception leaves the test and fails
      // it.
      try {
        const Bitmap bitmap = read_bmp_file(entry.path().string());
        EXPECT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height)
            << path;
      } catch (const Failure&) {
      }
    }
  }
}

}  // namespace
}  // namespace trazel
