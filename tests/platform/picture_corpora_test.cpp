// The GIF, TIFF and WebP readers over the libraries' own test pictures: every file the folder's
// EXPECTED.tsv says decodes gives the pixels it lists (the first frame or page laid over white,
// 8-bit RGB), and every other file fails with our message.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "platform/file_bytes.h"
#include "platform/gif_reader.h"
#include "platform/tiff_reader.h"
#include "platform/webp_reader.h"
#include "tests/support/sha256.h"

namespace trazel {
namespace {

const std::filesystem::path kCorpora = TRAZEL_PICTURE_CORPORA_DIR;

// The decoder is held as a plain function pointer, so one test body serves all three formats. The
// keys of the failures map are compared with the table's file column exactly, so they must be
// spelled as paths below the folder, with forward slashes.
struct Corpus {
  const char* folder;
  Bitmap (*decode)(std::span<const std::uint8_t>);
  std::map<std::string, std::string> failures;  // file, our message for it
};

// GoogleTest finds this by argument-dependent lookup and prints the folder in place of the raw
// bytes of the struct.
void PrintTo(const Corpus& corpus, std::ostream* out) { *out << corpus.folder; }

const Corpus kCorpusList[] = {
    {"gif", decode_gif, {}},
    {"tiff",
     decode_tiff,
     {{"images/test_float64_predictor2_be_lzw.tif",
       "TIFF picture of a kind that cannot be read (Sorry, can not handle images with 64-bit "
       "samples)"},
      {"images/test_float64_predictor2_le_lzw.tif",
       "TIFF picture of a kind that cannot be read (Sorry, can not handle images with 64-bit "
       "samples)"}}},
    {"webp", decode_webp, {}},
};

using Row = std::map<std::string, std::string>;

// An empty field between two tabs is kept, which holds the later columns in place, but an empty
// one after the last tab is lost: "a", tab, tab, "b" gives three fields, while "a", tab gives one.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
  return fields;
}

// The first line names the columns, so their order in the table does not matter. A file that
// cannot be opened gives no rows rather than an error, which the caller must check.
std::vector<Row> read_expected(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  const std::vector<std::string> names = split_tabs(line);
  std::vector<Row> rows;
  while (std::getline(file, line)) {
    const std::vector<std::string> fields = split_tabs(line);
    Row row;
    // A short line leaves its last columns out of the row, and reading one with at() then throws
    // and fails the test.
    for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
    rows.push_back(row);
  }
  return rows;
}

// Hashes the bytes red, green, blue for each pixel in stored order and drops the alpha: 0xFF102030
// adds 10, 20, 30 in hex.
std::string rgb_sha256(const Bitmap& bitmap) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(bitmap.pixels.size() * 3);
  for (const std::uint32_t pixel : bitmap.pixels) {
    for (const int shift : {16, 8, 0}) rgb.push_back(static_cast<std::uint8_t>(pixel >> shift));
  }
  return sha256_hex(rgb);
}

class PictureCorpora : public testing::TestWithParam<Corpus> {};

TEST_P(PictureCorpora, EachFileGivesItsPixelsOrOurMessage) {
  const Corpus& corpus = GetParam();
  const std::filesystem::path folder = kCorpora / corpus.folder;
  if (!std::filesystem::is_regular_file(folder / "EXPECTED.tsv")) {
    GTEST_SKIP() << "no test pictures at " << folder.string();
  }
  const std::vector<Row> rows = read_expected(folder / "EXPECTED.tsv");
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    const std::string& file = row.at("file");
    SCOPED_TRACE(file);
    const std::vector<std::uint8_t> bytes = read_file_bytes((folder / file).string());
    const auto failure = corpus.failures.find(file);
    if (row.at("decodes") == "no") {
      // This must be fatal, since the next line reads through the iterator. It ends the test for
      // the whole folder, so later rows are not tried.
      ASSERT_NE(failure, corpus.failures.end()) << "a file that does not decode needs its message";
      EXPECT_THAT([&] { corpus.decode(bytes); }, testing::ThrowsMessage<Failure>(failure->second));
      continue;
    }
    // A message listed for a file that now decodes is out of date and fails here.
    EXPECT_EQ(failure, corpus.failures.end());
    const Bitmap bitmap = corpus.decode(bytes);
    // The hash does not cover the shape: 2 x 3 and 3 x 2 pictures with the same pixel sequence
    // hash alike, so the sides are compared separately.
    EXPECT_EQ(bitmap.width, std::stoi(row.at("width")));
    EXPECT_EQ(bitmap.height, std::stoi(row.at("height")));
    EXPECT_EQ(rgb_sha256(bitmap), row.at("white_rgb_sha256"));
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, PictureCorpora, testing::ValuesIn(kCorpusList),
                         [](const testing::TestParamInfo<Corpus>& info) {
                           return std::string(info.param.folder);
                         });

}  // namespace
}  // namespace trazel
