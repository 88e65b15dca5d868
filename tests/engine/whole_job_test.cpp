#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/digitizing_state.h"
#include "engine/mapping.h"
#include "engine/memory_canvas.h"
#include "engine/point_list.h"
#include "engine/tracer.h"
#include "platform/point_list_file.h"

namespace trazel {
namespace {

namespace fs = std::filesystem;

constexpr Color kCurveColor = make_color(200, 0, 0);

// The chart of the worked example: the curve's pixels and the start point on it.
MemoryCanvas example_chart() {
  MemoryCanvas canvas(200, 400);
  for (const PixelPoint& p : std::vector<PixelPoint>{{100, 200},
                                                     {105, 197},
                                                     {105, 198},
                                                     {105, 199},
                                                     {110, 194},
                                                     {110, 195},
                                                     {110, 196},
                                                     {115, 180},
                                                     {120, 177},
                                                     {120, 178}}) {
    canvas.set_pixel(p.x, p.y, kCurveColor);
  }
  return canvas;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// From the picks on the picture to the saved file, without any window.
TEST(WholeJob, FromPicksToTheSavedFile) {
  MemoryCanvas canvas = example_chart();
  DigitizingState state;
  window_created(state);
  picture_loaded(state);
  references_requested(state);
  clicked_at(state, canvas, 0, 40);
  clicked_at(state, canvas, 124, 340);
  clicked_at(state, canvas, 100, 200);
  ASSERT_EQ(state.stage, Stage::StartTaken);
  ASSERT_EQ(state.curve_color, kCurveColor);

  PointList list;
  std::vector<PixelPoint> found;
  const NumberTexts texts;  // the texts at start: 0, 11, 0, 5
  trace_curve(canvas, state, [&](PixelPoint point) {
    found.push_back(point);
    const MappedPoint values = map_point(point, state, texts, '.');
    list.append(point_line(values.x, values.y, '.'));
  });

  char folder[] = "/tmp/trazel-job-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const fs::path file = fs::path(folder) / "curva.txt";
  save_point_list(list, file.string());
  trace_finished(state);
  const std::string saved = read_file(file);
  fs::remove_all(folder);

  EXPECT_EQ(found, (std::vector<PixelPoint>{{105, 199}, {110, 196}, {115, 180}, {120, 178}}));
  EXPECT_EQ(saved, "9.315\t2.350\r\n9.758\t2.400\r\n10.202\t2.667\r\n10.645\t2.700\r\n");
  EXPECT_EQ(saved.size(), 54u);
  EXPECT_EQ(canvas.pixel(105, 199), kYellow);  // the marker of the first point found
  EXPECT_EQ(state.stage, Stage::Traced);
}

}  // namespace
}  // namespace trazel
