/*
 * Runs a job from end to end: the picks made on a drawn picture give the state, the job traces the
 * curve and fills the point list, and the list is saved and read back. The points found, the saved
 * text, the markers and the final stage are then checked against the worked example.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/digitizing_state.h"
#include "engine/job.h"
#include "engine/memory_canvas.h"
#include "engine/point_list.h"
#include "platform/point_list_file.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/worked_example.h"

namespace trazel {
namespace {

constexpr Color kCurveColor = make_color(200, 0, 0);

// From the picks on the picture to the saved file, without any window.
TEST(WholeJob, FromPicksToTheSavedFile) {
  // The job draws its markers on this same canvas, which is checked for one of them afterwards.
  MemoryCanvas canvas = worked_example_canvas(kCurveColor);
  DigitizingState state = worked_example_picks(canvas);
  ASSERT_EQ(state.stage, Stage::StartTaken);
  ASSERT_EQ(state.curve_color, kCurveColor);

  PointList list;
  const std::vector<TracedPoint> found = run_job(canvas, state, JobFields{}, JobSteps{}, list);

  const ScratchFolder folder;
  const std::string file = folder.path("curva.txt");
  save_point_list(list, file);
  // The stage becomes Traced by this call, made here after the list is saved.
  trace_finished(state);
  const std::string saved = read_text(file);

  std::vector<PixelPoint> found_pixels;
  found_pixels.reserve(found.size());
  for (const TracedPoint& point : found) {
    found_pixels.push_back({point.column, static_cast<int>(point.row)});
  }
  EXPECT_EQ(found_pixels, kWorkedExamplePoints);
  EXPECT_EQ(saved, kWorkedExampleList);
  EXPECT_EQ(saved.size(), 54u);
  EXPECT_EQ(canvas.pixel(105, 199), kYellow);  // the marker of the first point found
  EXPECT_EQ(state.stage, Stage::Traced);
}

}  // namespace
}  // namespace trazel
