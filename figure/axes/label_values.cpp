#include "figure/axes/label_values.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "figure/axes/label_parts.h"
#include "figure/axes/tick_label_value.h"

namespace trazel {
namespace {

using Parts = std::vector<std::optional<LabelParts>>;

bool has_separator(const LabelParts& parts) {
  return parts.digits.find_first_of(".,") != std::string::npos ||
         (parts.exponent && parts.exponent->find_first_of(".,") != std::string::npos);
}

// Drops the labels whose "%", currency's sign or unit is not the one most labels carry;
// all of them when two are carried as often.
void keep_common_unit(Parts& parts) {
  std::map<std::string, int> counts;
  for (const auto& p : parts) {
    if (p) ++counts[p->unit];
  }
  if (counts.empty()) return;
  const auto most =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  const bool tie = std::count_if(counts.begin(), counts.end(), [&](const auto& count) {
                     return count.second == most->second;
                   }) > 1;
  for (auto& p : parts) {
    if (p && (tie || p->unit != most->first)) p.reset();
  }
}

// An "m" alone after every number is the metre as much as the milli prefix.
void drop_lone_m(Parts& parts) {
  const bool every = std::all_of(parts.begin(), parts.end(), [](const auto& p) {
    return !p || (p->prefix == "m" && p->unit.empty());
  });
  if (every) std::fill(parts.begin(), parts.end(), std::nullopt);
}

// A program writing SI prefixes moves to the next one where its numbers reach 1000, so every
// prefix of an axis lies one step from another: a label whose prefix lies further from all
// the others' is a misreading, such as "1M" for "10". A 0 needs no prefix and takes no part.
void drop_prefix_jumps(Parts& parts) {
  const auto is_zero = [](const LabelParts& p) {
    return p.digits.find_first_of("123456789") == std::string::npos;
  };
  std::vector<int> powers;
  for (const auto& p : parts) {
    if (p && !is_zero(*p)) powers.push_back(prefix_power(p->prefix));
  }
  if (powers.size() < 2) return;
  for (auto& p : parts) {
    if (!p || is_zero(*p)) continue;
    const int power = prefix_power(p->prefix);
    const auto near = std::count_if(powers.begin(), powers.end(),
                                    [power](int other) { return std::abs(other - power) <= 1; });
    if (near < 2) p.reset();  // only itself
  }
}

// The separators the axis's labels were written with, when they tell.
std::optional<Separators> axis_separators(const Parts& parts) {
  int only_commas = 0;  // labels that fit only ',' grouping, such as "0.5"
  int only_points = 0;  // and only '.' grouping, such as "0,5"
  std::string both_ways_marks;
  bool some_plain = false;  // a label without separators
  bool every_last_zero = true;
  for (const auto& p : parts) {
    if (!p) continue;
    const bool commas = parts_value(*p, kGroupingCommas).has_value();
    const bool points = parts_value(*p, kGroupingPoints).has_value();
    only_commas += commas && !points;
    only_points += points && !commas;
    if (!commas || !points) continue;
    if (!has_separator(*p)) {
      some_plain = true;
    } else {
      both_ways_marks += p->digits[p->digits.find_first_of(".,")];
      every_last_zero = every_last_zero && p->digits.back() == '0';
    }
  }
  if (only_commas != only_points) {
    return only_commas > only_points ? kGroupingCommas : kGroupingPoints;
  }
  if (only_commas > 0) return std::nullopt;
  if (both_ways_marks.empty()) return kGroupingCommas;  // they read the same either way
  const char mark = both_ways_marks.front();
  if (both_ways_marks.find_first_not_of(mark) != std::string::npos) return std::nullopt;
  // "1,500" as decimals would be 3 of them on every label, where a program writes the fewest
  // that tell its labels apart, and as many on each.
  if (!some_plain && !every_last_zero) return std::nullopt;
  return mark == ',' ? kGroupingCommas : kGroupingPoints;
}

// The decimals a number carries, written with those separators.
int decimals(const LabelParts& parts, Separators separators) {
  const std::size_t mark = parts.digits.find(separators.decimal);
  return mark == std::string::npos ? 0 : static_cast<int>(parts.digits.size() - mark - 1);
}

// A program writes a linear axis's labels with as many decimals each: where two or more carry
// decimals, all of them as many, a plain number of more digits may be one whose point was lost
// ("75" among "5.0 10.0"), and nothing tells. A logarithmic axis's decimals vary ("0.1 1 10").
void drop_lost_points(Parts& parts, Separators separators) {
  std::vector<int> counts;
  for (const auto& p : parts) {
    const int places = p && !p->exponent ? decimals(*p, separators) : 0;
    if (places > 0) counts.push_back(places);
  }
  if (counts.size() < 2 || std::count(counts.begin(), counts.end(), counts.front()) !=
                               static_cast<std::ptrdiff_t>(counts.size())) {
    return;
  }
  for (auto& p : parts) {
    if (!p || p->exponent || decimals(*p, separators) > 0) continue;
    const auto digits = std::count_if(p->digits.begin(), p->digits.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
    if (digits > counts.front()) p.reset();
  }
}

// A program writes no whole number with a leading 0: a "05" or "00" read off a label is "0.5"
// or "0.0" whose point was lost, and then any plain number of the axis may have lost one too
// ("25" for "2.5"); none of more than one digit is read.
void drop_leading_zeros(Parts& parts) {
  const auto digits_of = [](const LabelParts& p) {
    return p.digits.substr(0, p.digits.find_first_of(".,"));
  };
  const bool lost = std::any_of(parts.begin(), parts.end(), [&](const auto& p) {
    const std::string whole = p && !p->exponent ? digits_of(*p) : std::string();
    return whole.size() > 1 && whole.front() == '0';
  });
  if (!lost) return;
  for (auto& p : parts) {
    if (p && !p->exponent && !has_separator(*p) && p->digits.size() > 1) p.reset();
  }
}

// Two labels of an axis never stand for the same number: when they read so, one of them lost
// a sign or a digit, and nothing tells which.
void drop_repeated(std::vector<std::optional<double>>& values) {
  std::vector<std::optional<double>> repeated;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] && std::count(values.begin(), values.end(), values[i]) > 1) {
      repeated.push_back(values[i]);
    }
  }
  for (auto& value : values) {
    if (std::find(repeated.begin(), repeated.end(), value) != repeated.end()) value.reset();
  }
}

}  // namespace

bool reads_as_number(std::string_view text) {
  const std::optional<LabelParts> parts = label_parts(tick_label_text(text, ""));
  return parts && (parts_value(*parts, kGroupingCommas) || parts_value(*parts, kGroupingPoints));
}

std::vector<std::optional<double>> label_values(const std::vector<std::string>& texts) {
  Parts parts;
  parts.reserve(texts.size());
  for (const std::string& text : texts) parts.push_back(label_parts(tick_label_text(text, "")));
  keep_common_unit(parts);
  drop_lone_m(parts);
  drop_prefix_jumps(parts);
  drop_leading_zeros(parts);
  const std::optional<Separators> separators = axis_separators(parts);
  if (separators) drop_lost_points(parts, *separators);
  std::vector<std::optional<double>> values;
  values.reserve(parts.size());
  for (const auto& p : parts) {
    if (!p || (!separators && has_separator(*p))) {
      values.emplace_back();
    } else {
      values.push_back(parts_value(*p, separators.value_or(kGroupingCommas)));
    }
  }
  drop_repeated(values);
  return values;
}

}  // namespace trazel
