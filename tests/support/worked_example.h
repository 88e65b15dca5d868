#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/digitizing_state.h"
#include "engine/memory_canvas.h"
#include "engine/picture_canvas.h"
#include "engine/pixel_point.h"
#include "engine/point_list.h"

namespace trazel {

// The worked example: on a white chart, the curve's start pixel and nine more to its right.
// Picked at the frame's corners and at the start, with the number fields' texts at start
// (0, 11, 0, 5), the trace finds four points, and the list holds their four lines.

// The clicks: upper reference, lower reference, start point.
inline constexpr PixelPoint kUpperClick{0, 40};
inline constexpr PixelPoint kLowerClick{124, 340};
inline constexpr PixelPoint kStartClick{100, 200};

// The curve's pixels right of the start, left to right. None lies under a reference's marker.
inline const std::vector<PixelPoint> kWorkedExampleCurve = {{105, 197}, {105, 198}, {105, 199},
                                                            {110, 194}, {110, 195}, {110, 196},
                                                            {115, 180}, {120, 177}, {120, 178}};

// The start pixel and the curve's: every pixel of the chart in the curve's colour.
std::vector<PixelPoint> worked_example_pixels();

// The points the trace finds, and the file they give with a point as separator.
inline const std::vector<PixelPoint> kWorkedExamplePoints = {
    {105, 199}, {110, 196}, {115, 180}, {120, 178}};
inline constexpr char kWorkedExampleList[] =
    "9.315\t2.350\r\n"
    "9.758\t2.400\r\n"
    "10.202\t2.667\r\n"
    "10.645\t2.700\r\n";

// The list of those lines, as the trace leaves it.
PointList worked_example_list();

// A white canvas of 200 x 400 pixels holding the chart's pixels in the curve's colour.
MemoryCanvas worked_example_canvas(Color curve);

// The state after "Referencias" and the three clicks on the canvas, which take their markers.
DigitizingState worked_example_picks(PictureCanvas& canvas);

}  // namespace trazel
