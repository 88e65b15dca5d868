#include "figure/axes/scale_note.h"

#include <algorithm>
#include <string>

#include "figure/axes/label_glyphs.h"
#include "figure/axes/label_values.h"
#include "figure/axes/tick_label_value.h"

namespace trazel {
namespace {

// A note holds a few characters: "1e6", "×10^6", "+1.5e3".
constexpr int kLongestNote = 8;

// The height of the axis's labels: the middle of their heights.
int label_height(const std::vector<AxisTick>& ticks) {
  std::vector<int> heights;
  for (const AxisTick& tick : ticks) {
    if (tick.label) heights.push_back(tick.label->box.height());
  }
  if (heights.empty()) return 0;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  return heights[heights.size() / 2];
}

// The row of the axis's labels farthest from its line, on their side of it.
int labels_far_row(const std::vector<AxisTick>& ticks, const AxisPlace& place) {
  int row = place.position;
  for (const AxisTick& tick : ticks) {
    if (!tick.label) continue;
    const PixelBox& box = tick.label->box;
    row = place.side > 0 ? std::max(row, box.bottom) : std::min(row, box.top);
  }
  return row;
}

std::string text_of(const TickLabel& label, LabelOcr& ocr) {
  const auto read = [&ocr](const GreyPicture& picture, bool negative) {
    std::string text = ocr.read_line(picture, reads_as_number).text;
    if (negative && !text.starts_with('-')) text.insert(0, 1, '-');
    return text;
  };
  const std::string raised =
      label.superscript ? read(*label.superscript, label.superscript_negative) : std::string();
  return tick_label_text(read(label.base, label.negative), raised);
}

// Whether a box lies over one of the axis's own labels.
bool overlaps_a_label(const PixelBox& box, const std::vector<AxisTick>& ticks) {
  return std::any_of(ticks.begin(), ticks.end(), [&box](const AxisTick& tick) {
    if (!tick.label) return false;
    const PixelBox& label = tick.label->box;
    return box.left <= label.right && label.left <= box.right && box.top <= label.bottom &&
           label.top <= box.bottom;
  });
}

// A factor's text: a number, or "x" and a number ("×10^6" reads "x10^6").
bool reads_as_factor(std::string text) {
  if (text.starts_with('x')) text = "1" + text;
  return !text.empty() && reads_as_number(text);
}

}  // namespace

bool has_scale_note(PictureCanvas& canvas, int width, int height, const PlotFrame& frame,
                    const AxisPlace& place, const std::vector<AxisTick>& ticks, LabelOcr& ocr) {
  const int h = label_height(ticks);
  if (h <= 0) return false;
  const bool vertical = !place.horizontal;
  // Where the note stands: above the vertical axis's top end, or past the horizontal axis's
  // labels at its right end, set against that end to within two characters.
  const int end = vertical ? place.position : frame.lower.x;
  PixelBox area;
  if (vertical) {
    area = PixelBox{std::max(0, end - 6 * h), std::max(0, frame.upper.y - 3 * h),
                    std::min(width - 1, end + 6 * h), frame.upper.y - 1};
  } else {
    const int near = labels_far_row(ticks, place) + place.side;
    const int far = near + place.side * 3 * h;
    area = PixelBox{std::max(0, end - 8 * h), std::max(0, std::min(near, far)),
                    std::min(width - 1, end + 4 * h), std::min(height - 1, std::max(near, far))};
  }
  if (area.width() <= 0 || area.height() <= 0) return false;
  const InkArea ink = read_ink(canvas, area);
  const Glyphs glyphs = find_glyphs(ink);
  const std::vector<bool> usable(glyphs.boxes.size(), true);
  std::vector<bool> seen(glyphs.boxes.size(), false);
  for (int seed = 0; seed < static_cast<int>(glyphs.boxes.size()); ++seed) {
    if (seen[seed]) continue;
    const std::vector<int> members = grow_label(glyphs, seed, usable);
    for (const int member : members) seen[member] = true;
    const PixelBox box = box_of(glyphs, members);
    const bool note_sized = static_cast<int>(members.size()) <= kLongestNote &&
                            box.width() <= kLongestNote * h && box.height() <= 2 * h &&
                            box.height() * 2 >= h;
    // Set against the end: the left axis's note starts at its line, where the top label ends
    // before it, a right one's may end there; the horizontal axis's note ends at its right end.
    const bool starts_at_end = box.left >= end - h && box.left <= end + 2 * h;
    const bool ends_at_end = std::abs(box.right - end) <= 2 * h;
    const bool set_against_end =
        vertical ? starts_at_end || (place.side > 0 && ends_at_end) : ends_at_end;
    if (!note_sized || !set_against_end || overlaps_a_label(box, ticks)) continue;
    if (reads_as_factor(text_of(make_label(glyphs, members), ocr))) return true;
  }
  return false;
}

}  // namespace trazel
