#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Small metafiles written record by record, as a drawing program would store them.
namespace trazel::fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void put32(Bytes& bytes, std::uint32_t value) {
  put16(bytes, value & 0xFFFF);
  put16(bytes, value >> 16);
}

inline void append(Bytes& bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

// Enhanced metafiles: records of 32-bit fields, sizes in bytes.
namespace emf {

constexpr std::uint32_t kRed = 0x000000FF;  // COLORREF 0x00BBGGRR

inline Bytes record_with_size(std::uint32_t type, std::uint32_t size,
                              std::initializer_list<std::uint32_t> fields) {
  Bytes bytes;
  put32(bytes, type);
  put32(bytes, size);
  for (std::uint32_t field : fields) put32(bytes, field);
  return bytes;
}

inline Bytes record(std::uint32_t type, std::initializer_list<std::uint32_t> fields) {
  return record_with_size(type, static_cast<std::uint32_t>(8 + 4 * fields.size()), fields);
}

inline Bytes create_brush(std::uint32_t handle, std::uint32_t color) {
  return record(39, {handle, 0 /* solid */, color, 0});
}
inline Bytes select_object(std::uint32_t handle) { return record(37, {handle}); }
inline Bytes rectangle(int left, int top, int right, int bottom) {
  return record(
      43, {std::uint32_t(left), std::uint32_t(top), std::uint32_t(right), std::uint32_t(bottom)});
}
inline Bytes end_of_file() { return record(14, {0, 16, 20}); }

// A file of 100 x 50 device pixels (bounds inclusive) at 96 pixels per inch.
inline Bytes file(const std::vector<Bytes>& records) {
  std::uint32_t size = 88;
  for (const Bytes& body : records) size += static_cast<std::uint32_t>(body.size());
  Bytes bytes;
  for (std::uint32_t field : {1u, 88u, 0u, 0u, 99u, 49u,    // header record, bounds
                              0u, 0u, 2646u, 1323u,         // frame in 0.01 mm
                              0x464D4520u, 0x10000u, size,  // " EMF", version, bytes
                              static_cast<std::uint32_t>(records.size() + 1)}) {
    put32(bytes, field);
  }
  put16(bytes, 2);  // handles, the first one reserved
  put16(bytes, 0);
  for (std::uint32_t field : {0u, 0u, 0u, 1024u, 768u, 271u, 203u}) put32(bytes, field);
  for (const Bytes& body : records) append(bytes, body);
  return bytes;
}

// A red rectangle from (10, 10) to (60, 40) on the 100 x 50 page.
inline Bytes red_rectangle() {
  return file({create_brush(1, kRed), select_object(1), rectangle(10, 10, 60, 40), end_of_file()});
}

}  // namespace emf

// Windows metafiles: records of 16-bit fields, sizes in 16-bit words.
namespace wmf {

inline Bytes record_with_words(std::uint32_t words, std::uint32_t function,
                               std::initializer_list<std::uint32_t> fields) {
  Bytes bytes;
  put32(bytes, words);
  put16(bytes, function);
  for (std::uint32_t field : fields) put16(bytes, field);
  return bytes;
}

inline Bytes record(std::uint32_t function, std::initializer_list<std::uint32_t> fields) {
  return record_with_words(static_cast<std::uint32_t>(3 + fields.size()), function, fields);
}

inline Bytes window_origin(int x, int y) {
  return record(0x020B, {std::uint32_t(y), std::uint32_t(x)});
}
inline Bytes window_extent(int x, int y) {
  return record(0x020C, {std::uint32_t(y), std::uint32_t(x)});
}
inline Bytes create_red_brush() { return record(0x02FC, {0 /* solid */, 0x00FF, 0x0000, 0}); }
inline Bytes select_object(std::uint32_t index) { return record(0x012D, {index}); }
inline Bytes rectangle(int left, int top, int right, int bottom) {
  return record(0x041B, {std::uint32_t(bottom), std::uint32_t(right), std::uint32_t(top),
                         std::uint32_t(left)});
}
inline Bytes end_of_file() { return record(0x0000, {}); }

// The standard header, with or without the placeable header that gives the page
// 100 x 50 units at 96 units per inch.
inline Bytes file(const std::vector<Bytes>& records, bool placeable = true) {
  Bytes bytes;
  if (placeable) {
    const std::vector<std::uint32_t> words = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, 96, 0, 0};
    std::uint32_t checksum = 0;
    for (std::uint32_t word : words) {
      put16(bytes, word);
      checksum ^= word;
    }
    put16(bytes, checksum);
  }
  std::uint32_t words = 9;
  std::uint32_t largest = 0;
  for (const Bytes& body : records) {
    words += static_cast<std::uint32_t>(body.size() / 2);
    largest = std::max(largest, static_cast<std::uint32_t>(body.size() / 2));
  }
  put16(bytes, 1);       // in memory
  put16(bytes, 9);       // header words
  put16(bytes, 0x0300);  // version
  put32(bytes, words);
  put16(bytes, 1);  // objects
  put32(bytes, largest);
  put16(bytes, 0);
  for (const Bytes& body : records) append(bytes, body);
  return bytes;
}

// Two red rectangles with a white gap between them on the 100 x 50 page.
inline std::vector<Bytes> two_red_rectangles_records() {
  return {window_origin(0, 0),     window_extent(100, 50),    create_red_brush(), select_object(0),
          rectangle(0, 0, 40, 50), rectangle(60, 0, 100, 50), end_of_file()};
}

inline Bytes two_red_rectangles() { return file(two_red_rectangles_records()); }

}  // namespace wmf

}  // namespace trazel::fixtures
