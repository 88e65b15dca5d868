#include "figure/axes/axis_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "figure/axes/label_values.h"

namespace trazel {
namespace {

// The ticks that a scale can place: their pixels and their values on that scale.
struct Sample {
  std::size_t tick;
  double pixel;
  double scaled;
  double allowed;  // its largest disagreement with a line it agrees with
};

std::vector<Sample> samples(const std::vector<TickReading>& ticks, bool logarithmic) {
  std::vector<Sample> result;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    if (!ticks[i].value) continue;
    const double value = *ticks[i].value;
    if (logarithmic && !(value > 0)) continue;
    result.push_back(Sample{i, ticks[i].pixel, logarithmic ? std::log10(value) : value,
                            kMostTickDisagreement + ticks[i].spread});
  }
  return result;
}

// How far, in pixels, a sample lies from where the line puts its value.
double disagreement(const AxisLine& line, const Sample& sample) {
  return std::fabs((sample.scaled - line.offset) / line.slope - sample.pixel);
}

std::vector<std::size_t> agreeing(const AxisLine& line, const std::vector<Sample>& all) {
  std::vector<std::size_t> result;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (disagreement(line, all[i]) <= all[i].allowed) result.push_back(i);
  }
  return result;
}

// Weighted by how closely each sample can lie: a label's middle counts less than a tick mark.
std::optional<AxisLine> least_squares(const std::vector<Sample>& all,
                                      const std::vector<std::size_t>& chosen, bool logarithmic) {
  const auto weight = [&all](std::size_t i) { return 1 / (all[i].allowed * all[i].allowed); };
  double total = 0;
  double mean_pixel = 0;
  double mean_scaled = 0;
  for (const std::size_t i : chosen) {
    total += weight(i);
    mean_pixel += weight(i) * all[i].pixel;
    mean_scaled += weight(i) * all[i].scaled;
  }
  mean_pixel /= total;
  mean_scaled /= total;
  double spread = 0;
  double covariance = 0;
  for (const std::size_t i : chosen) {
    spread += weight(i) * (all[i].pixel - mean_pixel) * (all[i].pixel - mean_pixel);
    covariance += weight(i) * (all[i].pixel - mean_pixel) * (all[i].scaled - mean_scaled);
  }
  if (!(spread > 0) || covariance == 0) return std::nullopt;
  const double slope = covariance / spread;
  return AxisLine{logarithmic, mean_scaled - slope * mean_pixel, slope};
}

struct Fit {
  AxisLine line;
  std::vector<std::size_t> kept;  // indices into the samples
  double total_disagreement = 0;
  bool ambiguous = false;  // another set of as many ticks agrees on another line
};

// The best line on one scale: the pair whose line most samples agree with, refitted on them.
std::optional<Fit> best_fit(const std::vector<Sample>& all, bool logarithmic) {
  std::optional<Fit> best;
  for (std::size_t a = 0; a < all.size(); ++a) {
    for (std::size_t b = a + 1; b < all.size(); ++b) {
      const std::optional<AxisLine> through = least_squares(all, {a, b}, logarithmic);
      if (!through) continue;
      std::vector<std::size_t> kept = agreeing(*through, all);
      std::optional<AxisLine> refitted = least_squares(all, kept, logarithmic);
      if (!refitted) continue;
      // Once more on the ticks that agree with the refitted line.
      kept = agreeing(*refitted, all);
      refitted = least_squares(all, kept, logarithmic);
      if (!refitted) continue;
      double total = 0;
      for (const std::size_t i : kept) total += disagreement(*refitted, all[i]);
      if (!best || kept.size() > best->kept.size()) {
        best = Fit{*refitted, kept, total, false};
      } else if (kept.size() == best->kept.size() && kept != best->kept) {
        const bool better = total < best->total_disagreement;
        if (better) best = Fit{*refitted, kept, total, true};
        best->ambiguous = true;
      }
    }
  }
  return best;
}

// The line through the samples on the corners, with the slope of least squares through them
// when only one corner has a sample.
std::optional<AxisLine> pinned(const std::vector<Sample>& all, const std::vector<std::size_t>& kept,
                               const std::vector<double>& corners, bool logarithmic) {
  std::vector<std::size_t> on_corners;
  for (const std::size_t i : kept) {
    for (const double corner : corners) {
      if (std::fabs(all[i].pixel - corner) <= 0.5) on_corners.push_back(i);
    }
  }
  if (on_corners.size() >= 2) return least_squares(all, on_corners, logarithmic);
  if (on_corners.empty()) return std::nullopt;
  const Sample& pin = all[on_corners.front()];
  double spread = 0;
  double covariance = 0;
  for (const std::size_t i : kept) {
    spread += (all[i].pixel - pin.pixel) * (all[i].pixel - pin.pixel);
    covariance += (all[i].pixel - pin.pixel) * (all[i].scaled - pin.scaled);
  }
  if (!(spread > 0) || covariance == 0) return std::nullopt;
  const double slope = covariance / spread;
  return AxisLine{logarithmic, pin.scaled - slope * pin.pixel, slope};
}

constexpr double kRoundSteps[] = {1.0, 2.0, 2.5, 5.0, 10.0};
constexpr double kStepNearness = 1e-6;  // relative: texts of decimals read back exactly

// Unlabelled ticks on a logarithmic axis mark the whole multiples of their decade, 2 to 9
// times a power of ten: each tick that the line puts clearly at one takes that value.
constexpr double kMultipleNearness = 0.5;
constexpr double kMultiplesApart = 2.0;

// A corner has a tick whether one is drawn there or not, so it takes no value.
bool take_decade_multiples(std::vector<TickReading>& ticks, const AxisLine& line,
                           const std::vector<double>& corners) {
  bool taken = false;
  for (TickReading& tick : ticks) {
    const bool on_corner = std::find(corners.begin(), corners.end(), tick.pixel) != corners.end();
    if (!tick.text.empty() || tick.value || on_corner) continue;
    const double scaled = line.offset + line.slope * tick.pixel;
    const double decade = std::floor(scaled);
    double nearest = INFINITY;
    double next_nearest = INFINITY;
    double value = 0;
    for (int multiple = 1; multiple <= 10; ++multiple) {
      const double at = (decade + std::log10(multiple) - line.offset) / line.slope;
      const double distance = std::fabs(at - tick.pixel);
      if (distance < nearest) {
        next_nearest = nearest;
        nearest = distance;
        value = multiple * std::pow(10.0, decade);
      } else {
        next_nearest = std::min(next_nearest, distance);
      }
    }
    if (nearest <= kMultipleNearness && next_nearest >= kMultiplesApart) {
      tick.value = value;
      taken = true;
    }
  }
  return taken;
}

bool acceptable(const Fit& fit, const std::vector<Sample>& all) {
  if (fit.ambiguous || fit.kept.size() < static_cast<std::size_t>(kFewestAgreeingTicks))
    return false;
  for (const std::size_t i : fit.kept) {
    if (disagreement(fit.line, all[i]) > all[i].allowed) return false;
  }
  return true;
}

// The fit's line through the corners' samples, where it agrees with every kept tick: a
// frame given by hand, or found a fraction of a pixel off, leaves it to least squares.
void pin(Fit& fit, const std::vector<Sample>& all, const std::vector<double>& corners) {
  const std::optional<AxisLine> line = pinned(all, fit.kept, corners, fit.line.logarithmic);
  if (!line) return;
  Fit through_corners = fit;
  through_corners.line = *line;
  if (acceptable(through_corners, all)) fit = through_corners;
}

// The steps plotting programs space their labels by: 1, 2, 2.5 or 5 times a power of ten.
bool round_step(double step) {
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
  return std::any_of(std::begin(kRoundSteps), std::end(kRoundSteps), [mantissa](double round) {
    return std::fabs(mantissa - round) <= kStepNearness * round;
  });
}

// Whether the kept labels of a linear axis go up by a round step and stand at its whole
// multiples, or at half of them: a program labels every multiple of its step, or every other
// one of a step half as long (2007 2009 2011 of yearly ticks).
bool evenly_stepped(const std::vector<Sample>& all, const std::vector<std::size_t>& kept) {
  std::vector<double> values;
  values.reserve(kept.size());
  for (const std::size_t i : kept) values.push_back(all[i].scaled);
  std::sort(values.begin(), values.end());
  double step = INFINITY;
  for (std::size_t i = 1; i < values.size(); ++i) step = std::min(step, values[i] - values[i - 1]);
  if (!(step > 0) || !round_step(step)) return false;
  return std::all_of(values.begin(), values.end(), [step](double value) {
    const double steps = 2 * value / step;
    return std::fabs(steps - std::round(steps)) <= kStepNearness * std::max(1.0, std::fabs(steps));
  });
}

// The most labels of `labels` (pixel, value) that run one way along the axis: whose values
// grow with the pixel when `rising`, else shrink.
std::size_t longest_run(std::vector<std::pair<double, double>> labels, bool rising) {
  std::sort(labels.begin(), labels.end());
  std::vector<std::size_t> ending_at(labels.size(), 1);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const bool onward =
          labels[j].first < labels[i].first &&
          (rising ? labels[j].second < labels[i].second : labels[j].second > labels[i].second);
      if (onward) ending_at[i] = std::max(ending_at[i], ending_at[j] + 1);
    }
  }
  return labels.empty() ? 0 : *std::max_element(ending_at.begin(), ending_at.end());
}

// An axis's labels all run one way, and misread ones alike can run the other along a line
// of their own: whether the line runs the way more labels do than the other. Every label
// that reads as a number counts, the engine's unsure ones too: they show the way even where
// their value is off.
bool runs_as_most_labels(const std::vector<TickReading>& ticks, const AxisLine& line) {
  std::vector<std::string> texts;
  texts.reserve(ticks.size());
  for (const TickReading& tick : ticks) texts.push_back(tick.text);
  const std::vector<std::optional<double>> values = label_values(texts);
  std::vector<std::pair<double, double>> labels;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    if (values[i]) labels.emplace_back(ticks[i].pixel, *values[i]);
  }
  const bool rising = line.slope > 0;
  return longest_run(labels, rising) > longest_run(labels, !rising);
}

}  // namespace

double AxisLine::value_at(double pixel) const {
  const double scaled = offset + slope * pixel;
  return logarithmic ? std::pow(10.0, scaled) : scaled;
}

std::optional<AxisLine> fit_axis(std::vector<TickReading>& ticks, AxisScale scale,
                                 const std::vector<double>& corners) {
  for (TickReading& tick : ticks) tick.kept = false;
  std::optional<Fit> chosen;
  std::vector<Sample> chosen_samples;
  for (const bool logarithmic : {false, true}) {
    if (scale == (logarithmic ? AxisScale::Linear : AxisScale::Logarithmic)) continue;
    std::vector<Sample> all = samples(ticks, logarithmic);
    std::optional<Fit> fit = best_fit(all, logarithmic);
    if (!fit) continue;
    pin(*fit, all, corners);
    if (!acceptable(*fit, all)) continue;
    // A logarithmic reading must agree with more ticks than the linear one to win.
    if (!chosen || fit->kept.size() > chosen->kept.size()) {
      chosen = fit;
      chosen_samples = std::move(all);
    }
  }
  if (!chosen) return std::nullopt;
  // Labels dropped as misreadings show the engine misreads this axis's glyphs, and it may
  // misread others alike into a line (1.0 0.0 -1.0 as 1.9 0.0 -1.9, 0 10 40 as 9 19 49):
  // the labels kept must then stand as a program puts them, by a round step.
  // They may lose their signs alike too (-30 -40 as 30 40): the line must run as most do.
  const bool dropped = chosen->kept.size() < chosen_samples.size();
  if (!chosen->line.logarithmic && dropped && !evenly_stepped(chosen_samples, chosen->kept)) {
    return std::nullopt;
  }
  if (dropped && !runs_as_most_labels(ticks, chosen->line)) return std::nullopt;
  if (chosen->line.logarithmic && take_decade_multiples(ticks, chosen->line, corners)) {
    chosen_samples = samples(ticks, true);
    chosen->kept = agreeing(chosen->line, chosen_samples);
    const std::optional<AxisLine> refitted = least_squares(chosen_samples, chosen->kept, true);
    if (!refitted) return std::nullopt;
    chosen->line = *refitted;
    pin(*chosen, chosen_samples, corners);
    if (!acceptable(*chosen, chosen_samples)) return std::nullopt;
  }
  for (const std::size_t i : chosen->kept) ticks[chosen_samples[i].tick].kept = true;
  return chosen->line;
}

}  // namespace trazel
