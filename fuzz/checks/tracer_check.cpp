#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/digitizing_state.h"
#include "engine/failure.h"
#include "engine/memory_canvas.h"
#include "engine/tracer.h"
#include "fuzz/checks/byte_reader.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/recording_canvas.h"

namespace trazel::fuzz {
namespace {

// Every coordinate lies within 255 of a base, either 0 or the top of the 16-bit range, so a
// trace spans at most 52 columns and a band of at most 254 rows. Even a window doubled until
// it covers every such band, probed row by row, stays far below the budget.
constexpr int kFarBase = std::numeric_limits<std::uint16_t>::max() - 255;
constexpr std::int64_t kReadBudget = 1'000'000;
constexpr int kMaxSide = 32;
// The point handler stops the trace with the failure the window's mapping of a point can
// raise.
constexpr FailureCode kStop = FailureCode::Overflow;

std::string point_text(PixelPoint point) {
  return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

class CaseReader {
 public:
  explicit CaseReader(FuzzInput input) : bytes_(input) {}

  int side() { return bytes_.byte() % (kMaxSide + 1); }

  Color color() {
    const int red = bytes_.byte();
    const int green = bytes_.byte();
    return make_color(red, green, bytes_.byte());
  }

  void choose_bases() {
    const std::uint8_t bits = bytes_.byte();
    x_base_ = bits & 1 ? kFarBase : 0;
    y_base_ = bits & 2 ? kFarBase : 0;
  }
  std::uint16_t x() { return static_cast<std::uint16_t>(x_base_ + bytes_.byte()); }
  std::uint16_t y() { return static_cast<std::uint16_t>(y_base_ + bytes_.byte()); }

  // Mostly percentages, and a few values no caller should pass but the match must survive.
  double tolerance() {
    static constexpr std::array<double, 6> kOdd = {-5.0,
                                                   100.0,
                                                   250.0,
                                                   1e-9,
                                                   std::numeric_limits<double>::quiet_NaN(),
                                                   std::numeric_limits<double>::infinity()};
    const std::uint8_t byte = bytes_.byte();
    return byte < 200 ? byte / 2.0 : kOdd[byte % kOdd.size()];
  }

  std::uint8_t byte() { return bytes_.byte(); }

 private:
  ByteReader bytes_;
  int x_base_ = 0;
  int y_base_ = 0;
};

// The colours of a picture come from a palette of four, so that the curve colour recurs.
struct TraceCase {
  std::array<Color, 4> palette{};
  DigitizingState state;
  double tolerance = 0;
};

TraceCase read_case(CaseReader& reader, MemoryCanvas& picture) {
  TraceCase trace;
  for (Color& color : trace.palette) color = reader.color();
  const std::uint8_t curve = reader.byte() % 5;
  trace.state.curve_color = curve < 4 ? trace.palette[curve] : kNoColor;
  reader.choose_bases();
  trace.state.start_x = reader.x();
  trace.state.start_y = reader.y();
  trace.state.ref_x[kUpperRef] = reader.x();
  trace.state.ref_y[kUpperRef] = reader.y();
  trace.state.ref_x[kLowerRef] = reader.x();
  trace.state.ref_y[kLowerRef] = reader.y();
  trace.tolerance = reader.tolerance();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); x += 4) {
      const std::uint8_t four = reader.byte();
      for (int i = 0; i < 4; ++i) picture.set_pixel(x + i, y, trace.palette[(four >> 2 * i) & 3]);
    }
  }
  return trace;
}

// What the point handler does after checking a point: the rest of the input may change the
// state or the tolerance, which the trace must heed from its next probe, or stop the trace.
void act_on_point(std::uint8_t action, CaseReader& reader, TraceCase& trace) {
  switch (action % 8) {
    case 1:
      trace.state.curve_color = trace.palette[(action >> 3) & 3];
      break;
    case 2:
      trace.state.ref_y[kUpperRef] = reader.y();
      break;
    case 3:
      trace.state.ref_y[kLowerRef] = reader.y();
      break;
    case 4:
      trace.state.ref_x[kLowerRef] = reader.x();
      break;
    case 5:
      trace.tolerance = reader.tolerance();
      break;
    case 6:
      throw Failure(kStop);
    default:
      break;
  }
}

void require_sound_point(PixelPoint point, const std::optional<PixelPoint>& previous,
                         const TraceCase& trace, const RecordingCanvas& canvas) {
  const std::string at = "point " + point_text(point);
  const DigitizingState& state = trace.state;
  require(!previous || point.x > previous->x,
          at + " does not lie right of " + (previous ? point_text(*previous) : ""));
  require((point.x - state.start_x) % 5 == 0 && point.x > state.start_x,
          at + " is not on a probed column");
  require(point.x == state.start_x + 5 || point.x < state.ref_x[kLowerRef],
          at + " lies beyond the end column");
  require(state.ref_y[kUpperRef] < point.y && point.y < state.ref_y[kLowerRef],
          at + " lies outside the band");
  require(canvas.last_operation() == RecordingCanvas::Operation::Draw &&
              canvas.last_box() ==
                  RecordingCanvas::Box{point.x - 3, point.y - 3, point.x + 3, point.y + 3},
          at + " was handed over without its marker just drawn");
  require(canvas.last_read() == point, at + " was not the last pixel read");
  require(colors_match(canvas.last_read_color(), state.curve_color, trace.tolerance),
          at + " does not match the curve colour");
}

}  // namespace

// Input: width and height (0 to 32), a palette of four colours (3 bytes each), the curve
// colour (one of them or the no-colour value), which coordinates lie near the top of the
// 16-bit range, the start point, both references, the tolerance, the pixels (2 bits each, as
// palette indices); then one action per point found. The trace must end, hand over points
// strictly increasing in x on the probed columns, each strictly inside the band, the last
// pixel read before its marker was drawn, that pixel matching the curve colour within the
// tolerance; it never sets the fill, and a failure of the point handler ends it.
void check_tracer(FuzzInput input) {
  CaseReader reader(input);
  const int width = reader.side();
  const int height = reader.side();
  MemoryCanvas picture(width, height);
  TraceCase trace = read_case(reader, picture);
  RecordingCanvas canvas(picture, kReadBudget);

  std::optional<PixelPoint> previous;
  bool stopped = false;
  const PointHandler on_point = [&](PixelPoint point) {
    require(!stopped, "the trace went on after the point handler failed");
    require_sound_point(point, previous, trace, canvas);
    previous = point;
    const std::uint8_t action = reader.byte();
    stopped = action % 8 == 6;
    act_on_point(action, reader, trace);
  };
  try {
    trace_curve(canvas, trace.state, on_point, trace.tolerance);
  } catch (const Failure& failure) {
    require(stopped && failure.code() == kStop,
            std::string("the trace failed with \"") + failure.what() + "\"");
    return;
  }
  require(!stopped, "the failure of the point handler was swallowed");
}

}  // namespace trazel::fuzz
