// Loading an 8000 x 6000 picture: our bitmap reader, Qt's, and the floor of reading the
// file's bytes and writing every byte of the decoded picture once.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "bench/bmp_files.h"
#include "bench/scratch_folder.h"
#include "platform/bitmap.h"
#include "platform/bmp_reader.h"
#include "platform/file_bytes.h"

namespace trazel::bench {
namespace {

constexpr int kWidth = 8000;
constexpr int kHeight = 6000;
constexpr std::size_t kDecodedBytes = std::size_t{kWidth} * kHeight * sizeof(std::uint32_t);

enum class Storage { kRgb24, kIndexed8, kRle8 };

std::uint8_t noise(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
  h ^= h >> 15;
  return static_cast<std::uint8_t>(h * 0x2C1B3C6Du >> 24);
}

void paint_rgb(int y, std::span<std::uint32_t> row) {
  for (int x = 0; x < static_cast<int>(row.size()); ++x) row[x] = rgb32(x ^ y, x + 2 * y, x / 3);
}

// Runs of seven equal indices, with every fourth stretch of 64 columns noise, so that the
// run-length file holds both repeated and stored runs.
void paint_indices(int y, std::span<std::uint8_t> row) {
  for (int x = 0; x < static_cast<int>(row.size()); ++x) {
    row[x] = x / 64 % 4 == 0 ? noise(x, y) : static_cast<std::uint8_t>(x / 7 + y / 5);
  }
}

Palette ramp_palette() {
  Palette palette;
  for (int i = 0; i < 256; ++i) palette[i] = rgb32(i, 255 - i, i * 7);
  return palette;
}

// Written on first use and kept for the whole run.
const std::string& picture_file(Storage storage) {
  static std::map<Storage, std::string> paths;
  if (const auto known = paths.find(storage); known != paths.end()) return known->second;
  std::string path;
  switch (storage) {
    case Storage::kRgb24:
      path = bench_folder().path("rgb24.bmp");
      write_bmp24(path, kWidth, kHeight, paint_rgb);
      break;
    case Storage::kIndexed8:
      path = bench_folder().path("indexed8.bmp");
      write_bmp8(path, kWidth, kHeight, ramp_palette(), IndexedStorage::kUncompressed,
                 paint_indices);
      break;
    case Storage::kRle8:
      path = bench_folder().path("rle8.bmp");
      write_bmp8(path, kWidth, kHeight, ramp_palette(), IndexedStorage::kRle8, paint_indices);
      break;
  }
  return paths[storage] = path;
}

void report_sizes(benchmark::State& run, const std::string& path) {
  const auto file_bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  run.SetBytesProcessed(file_bytes * run.iterations());
  run.counters["file_MB"] = static_cast<double>(file_bytes) / 1e6;
}

void load_ours(benchmark::State& run, Storage storage) {
  const std::string& path = picture_file(storage);
  for (auto _ : run) {
    const Bitmap picture = read_bmp_file(path);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  report_sizes(run, path);
}

enum class QtOutput { kAsRead, kRgb32 };

void load_qt(benchmark::State& run, Storage storage, QtOutput output) {
  const std::string& path = picture_file(storage);
  QImageReader::setAllocationLimit(0);
  for (auto _ : run) {
    QImageReader reader(QString::fromStdString(path));
    QImage picture = reader.read();
    if (picture.isNull()) {
      run.SkipWithError(reader.errorString().toStdString().c_str());
      break;
    }
    if (output == QtOutput::kRgb32) picture.convertTo(QImage::Format_RGB32);
    benchmark::DoNotOptimize(picture.constBits());
  }
  report_sizes(run, path);
}

// No decoder can do with less: the file's bytes into memory, then every pixel of the
// decoded picture written once.
void load_floor(benchmark::State& run, Storage storage) {
  const std::string& path = picture_file(storage);
  constexpr std::size_t kPixels = kDecodedBytes / sizeof(std::uint32_t);
  for (auto _ : run) {
    const std::vector<std::uint8_t> bytes = read_file_bytes(path);
    const auto pixels = std::make_unique_for_overwrite<std::uint32_t[]>(kPixels);
    std::fill_n(pixels.get(), kPixels, 0xFF000000u | bytes.back());
    benchmark::DoNotOptimize(pixels.get());
    benchmark::ClobberMemory();
  }
  report_sizes(run, path);
}

template <typename... Args>
void add(const std::string& name, void (*load)(benchmark::State&, Args...), Args... args) {
  benchmark::RegisterBenchmark(name.c_str(), load, args...)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

const bool kRegistered = [] {
  const std::pair<Storage, std::string> files[] = {
      {Storage::kRgb24, "rgb24"}, {Storage::kIndexed8, "indexed8"}, {Storage::kRle8, "rle8"}};
  for (const auto& [storage, name] : files) {
    add("Load/" + name + "/ours", load_ours, storage);
    add("Load/" + name + "/qt", load_qt, storage, QtOutput::kAsRead);
    // Qt reads paletted files as paletted pictures; the window works on 32-bit pixels.
    if (storage != Storage::kRgb24) {
      add("Load/" + name + "/qt_rgb32", load_qt, storage, QtOutput::kRgb32);
    }
    add("Load/" + name + "/floor", load_floor, storage);
  }
  return true;
}();

}  // namespace
}  // namespace trazel::bench
