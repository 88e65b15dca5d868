#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trazel {

// Whether a text read off one tick label can be a number, written with either convention of
// separators ("1,000.5" or "1.000,5").
bool reads_as_number(std::string_view text);

// The numbers that the texts of one axis's tick labels stand for, read all together, as the
// program that drew them wrote every label the same way:
// - the separators are either ',' grouping thousands and '.' marking the decimals, or '.'
//   grouping and ',' marking the decimals: the convention that more labels fit alone. When
//   the labels fit both and the two give other values ("1,000 1,500"), the grouping reading
//   is taken when a program marking decimals would have written fewer of them (every label's
//   last decimal a 0, or some label without any), else those labels are not read;
// - the labels carry the same "%", currency's sign or unit (its SI prefix may vary), that of
//   most of them: a label with another one is a misreading. An "m" alone on every label
//   could be the metre or the milli prefix, and they are not read;
// - the SI prefixes scale the values ("5k" 5000, "20 ms" 0.02); "%" and the signs do not.
//   A program moves to the next prefix where its numbers reach 1000: a label whose prefix is
//   further from every other label's is a misreading ("1M" for "10");
// - a program writes a linear axis's labels with as many decimals each: where two or more
//   carry decimals, all as many, a plain number of more digits ("75" among "5.0 10.0") may
//   have lost its point, and is not read ("0 0.5 1" and a log axis's "0.1 1 10" stay read);
// - no program writes a whole number with a leading 0: a "05" lost its point, and where one
//   label did, no plain number of more than one digit on the axis is read;
// - no two labels stand for the same number: those that read so lost a sign or a digit.
// Nothing for a text that is no number under those rules; an empty text takes no part.
std::vector<std::optional<double>> label_values(const std::vector<std::string>& texts);

}  // namespace trazel
