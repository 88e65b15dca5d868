#!/usr/bin/python3
"""The scoring by which measure_series.py judges the series the tool reports for a figure."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import measure_series as ms  # noqa: E402

RED, BLUE, BLACK = "#d62728", "#1f77b4", "#000000"


def chart(*series, y=(0.0, 10.0), x=(0.0, 10.0)):
    return {"x_min": x[0], "x_max": x[1], "y_min": y[0], "y_max": y[1], "series": list(series)}


def truth(name, colour, xs, ys, kind="line"):
    return {"name": name, "colour": colour, "kind": kind, "x": xs, "y": ys}


def reported(name, colour, points, kind="line", named="legend", note=None):
    out = {"name": name, "named": named, "colour": colour, "kind": kind,
           "points": [{"x": x, "y": y} for x, y in points]}
    if note:
        out["note"] = note
    return out


def along(f, first=0.0, last=10.0, n=101):
    return [(first + (last - first) * i / (n - 1), f(first + (last - first) * i / (n - 1)))
            for i in range(n)]


RISING = truth("Rising", RED, [0.0, 10.0], [0.0, 10.0])
FLAT = truth("Flat", BLUE, [0.0, 10.0], [5.0, 5.0])


class LineSeriesTest(unittest.TestCase):
    def test_outcomes_of_a_line(self):
        cases = [
            ("on the line", reported("Rising", RED, along(lambda x: x)), ms.READ, True),
            ("colour moved by a JPEG", reported("Rising", "#c8302a", along(lambda x: x)),
             ms.READ, True),
            ("misread name", reported("Risinq", RED, along(lambda x: x)), ms.READ, False),
            ("half of it", reported("Rising", RED, along(lambda x: x, 0, 5)), ms.POOR, True),
            ("1 % off", reported("Rising", RED, along(lambda x: x + 0.1)), ms.POOR, True),
            ("the other series' line", reported("Rising", RED, along(lambda x: 5.0)), ms.WRONG,
             True),
        ]
        for name, rep, outcome, named in cases:
            with self.subTest(name):
                results, extra = ms.score_chart(chart(RISING), [rep])
                self.assertEqual((results[0]["outcome"], results[0]["named"]), (outcome, named))
                self.assertEqual(extra, [])

    def test_a_blend_with_the_background_is_the_same_ink(self):
        cases = [
            ("two thirds of red on white", "#e36f70", "#ffffff", True),
            ("a third of red on white", "#f1b7b7", "#ffffff", False),
            ("two thirds of red on a grey panel", "#dc6869", "#ebebeb", True),
            ("another hue", "#7d7dff", "#ffffff", False),
            ("red's luma with half its chroma, as a JPEG shows a thin line", "#994142", "#ffffff",
             True),
            ("another hue of red's luma", "#5a7a5a", "#ffffff", False),
            ("red's luma with a tenth of its chroma", "#675b5a", "#ffffff", False),
            ("no background known", "#e36f70", None, False),
        ]
        for name, colour, background, same in cases:
            with self.subTest(name):
                rep = reported("Rising", colour, along(lambda x: x))
                results, extra = ms.score_chart(chart(RISING), [rep], background)
                self.assertEqual(results[0]["outcome"] == ms.READ, same)
                self.assertEqual(extra, [] if same else [rep])

    def test_a_blend_whose_data_is_another_series_is_no_match(self):
        rep = reported("Rising", "#e36f70", along(lambda x: 5.0))
        results, extra = ms.score_chart(chart(RISING), [rep], "#ffffff")
        self.assertEqual(results[0]["outcome"], ms.FAILED)
        self.assertEqual(extra, [rep])

    def test_not_reported_is_failed_and_unknown_colour_is_extra(self):
        phantom = reported("Ghost", "#2ca02c", along(lambda x: 2.0))
        results, extra = ms.score_chart(chart(RISING, FLAT),
                                        [reported("Flat", BLUE, along(lambda x: 5.0)), phantom])
        self.assertEqual([r["outcome"] for r in results], [ms.FAILED, ms.READ])
        self.assertEqual(extra, [phantom])

    def test_no_legend_needs_a_colour_name(self):
        unnamed = dict(RISING, name=None)
        cases = [("named by colour", "colour", True), ("a name made up", "legend", False)]
        for name, named_by, named in cases:
            with self.subTest(name):
                rep = reported(RED, RED, along(lambda x: x), named=named_by)
                results, _ = ms.score_chart(chart(unnamed), [rep])
                self.assertEqual(results[0]["named"], named)

    def test_gap_left_out_and_the_line_after_it(self):
        gappy = truth("Gappy", RED, [0.0, 2.0, 4.0, 6.0, 8.0, 10.0],
                      [1.0, 1.0, None, None, 1.0, 1.0])
        cases = [
            ("followed past the gap", along(lambda x: 1.0, 0, 2) + along(lambda x: 1.0, 8, 10),
             ms.READ, 100.0, 0),
            ("stopped at the gap", along(lambda x: 1.0, 0, 2), ms.POOR, 0.0, 0),
            ("bridged across it", along(lambda x: 1.0), ms.READ, 100.0, 59),
        ]
        for name, points, outcome, past_gap, in_gap in cases:
            with self.subTest(name):
                results, _ = ms.score_chart(chart(gappy), [reported("Gappy", RED, points)])
                r = results[0]
                self.assertEqual(r["outcome"], outcome)
                self.assertAlmostEqual(r["past_gap"], past_gap)
                self.assertEqual(r["in_gap"], in_gap)


class MarkerSeriesTest(unittest.TestCase):
    DOTS = truth("Dots", RED, [1.0, 3.0, 5.0, 7.0, 9.0], [2.0, 8.0, 4.0, 6.0, None],
                 "markers")

    def score(self, points):
        rep = reported("Dots", RED, points, "markers")
        return ms.score_chart(chart(self.DOTS), [rep])[0][0]

    def test_symbols_found_and_extra_points(self):
        cases = [
            # 0.3 % of a span of 10 is 0.03: a centre 0.02 off is found, 0.05 off is not.
            ("every symbol", [(1, 2), (3, 8), (5, 4), (7, 6)], 4, 0, ms.READ),
            ("just within", [(1.02, 2), (3, 7.98), (5, 4), (7, 6)], 4, 0, ms.READ),
            ("just beyond", [(1.05, 2), (3, 8), (5, 4), (7, 6)], 3, 0, ms.POOR),
            ("three of four", [(1, 2), (3, 8), (5, 4)], 3, 0, ms.POOR),
            ("one point too many", [(1, 2), (3, 8), (5, 4), (7, 6), (9, 9)], 4, 1, ms.READ),
            ("two points on one symbol", [(1, 2), (1.01, 2), (3, 8), (5, 4), (7, 6)], 4, 0,
             ms.READ),
            ("all elsewhere", [(2, 5), (4, 1), (6, 9), (8, 0)], 0, 4, ms.WRONG),
        ]
        for name, points, found, extra, outcome in cases:
            with self.subTest(name):
                r = self.score(points)
                self.assertEqual((r["symbols"], r["found"], r["extra"], r["outcome"]),
                                 (4, found, extra, outcome))


class SameColourTest(unittest.TestCase):
    SOLID = truth("Measured", BLACK, [0.0, 10.0], [1.0, 9.0])
    DASHED = truth("Predicted", BLACK, [0.0, 10.0], [9.0, 3.0])

    def both(self):
        return along(lambda x: 1 + 0.8 * x) + along(lambda x: 9 - 0.6 * x)

    def test_one_series_for_two_of_one_colour(self):
        cases = [
            ("with a note", "several series of one colour reported as one", ms.READ),
            ("without a note", None, ms.POOR),
        ]
        for name, note, outcome in cases:
            with self.subTest(name):
                rep = reported("Measured", BLACK, self.both(), note=note)
                results, extra = ms.score_chart(chart(self.SOLID, self.DASHED), [rep])
                self.assertEqual([r["outcome"] for r in results], [outcome, outcome])
                self.assertTrue(all(r["named"] for r in results))
                self.assertEqual(extra, [])

    def test_two_series_of_one_colour_each_matched_to_its_own(self):
        reps = [reported("Predicted", BLACK, along(lambda x: 9 - 0.6 * x)),
                reported("Measured", BLACK, along(lambda x: 1 + 0.8 * x))]
        results, extra = ms.score_chart(chart(self.SOLID, self.DASHED), reps)
        self.assertEqual([(r["outcome"], r["named"]) for r in results],
                         [(ms.READ, True), (ms.READ, True)])
        self.assertEqual(extra, [])

    def test_a_third_series_of_that_colour_is_extra(self):
        reps = [reported("Predicted", BLACK, along(lambda x: 9 - 0.6 * x)),
                reported("Measured", BLACK, along(lambda x: 1 + 0.8 * x)),
                reported("Axis", BLACK, along(lambda x: 0.0))]
        results, extra = ms.score_chart(chart(self.SOLID, self.DASHED), reps)
        self.assertEqual([r["outcome"] for r in results], [ms.READ, ms.READ])
        self.assertEqual([e["name"] for e in extra], ["Axis"])


class ToolRunTest(unittest.TestCase):
    def test_the_truth_printed_back_reads_every_series(self):
        # fake_tool.py prints a picture's truth as the tool's JSON: what the whole run,
        # from the command to the scores, gives for a perfect reading.
        here = os.path.dirname(os.path.abspath(__file__))
        tool = os.path.join(here, "fake_tool.py")
        for folder, truth_file in ms.measure.truth_files(here, ["matplotlib"]):
            for c in truth_file["charts"]:
                with self.subTest(c["file"]):
                    result = ms.measure_chart(tool, folder, "matplotlib", c)
                    self.assertEqual({s["outcome"] for s in result["series"]}, {ms.READ})
                    self.assertEqual(result["extra"], [])

    def test_a_refusal_fails_every_series(self):
        c = chart(RISING, FLAT, y=(0.0, 10.0))
        c["file"] = "missing.png"
        c["series"].append(truth("Gappy", RED, [0.0, 1.0, 2.0, 3.0], [1.0, None, None, 1.0]))
        result = ms.measure_chart("/bin/false", "/nonexistent", "p", c)
        self.assertEqual([s["outcome"] for s in result["series"]], [ms.FAILED] * 3)
        # A line never reported was not followed past its gap either.
        past_gap = {s["series"]: s["past_gap"] for s in result["series"]}
        self.assertEqual(past_gap, {"Rising": None, "Flat": None, "Gappy": 0.0})


class SummaryTest(unittest.TestCase):
    def test_phantom_figures_and_named_reads(self):
        read = {"outcome": ms.READ, "named": True}
        misnamed = {"outcome": ms.READ, "named": False}
        charts = [{"series": [read, misnamed], "extra": []},
                  {"series": [read], "extra": ["Ghost"]}]
        row = ms.summary_row("p", charts)
        self.assertEqual(row[2], "2/3")
        self.assertEqual(row[-1], "1 (50.00 %)")


if __name__ == "__main__":
    unittest.main()
