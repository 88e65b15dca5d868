#!/usr/bin/python3
"""The arithmetic by which measure.py judges a point list against a series' true data."""

import os
import sys
import unittest

# measure.py is imported from the source tree, which stays free of compiled files.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import measure  # noqa: E402


def chart(y_min, y_max, log_x=False, log_y=False):
    return {"y_min": y_min, "y_max": y_max, "log_x": log_x, "log_y": log_y}


def series(xs, ys):
    return {"x": xs, "y": ys}


class PointErrorTest(unittest.TestCase):
    def test_errors_in_percent_of_the_span(self):
        # The true curve: (0, 0) to (10, 10) then back down to (20, 0); the axis spans -5..15.
        truth = series([0, 10, 20], [0, 10, 0])
        cases = [
            ("on the curve", (5, 5), 0.0),
            ("at a true point", (10, 10), 0.0),
            ("at the first x", (0, 0), 0.0),
            ("at the last x", (20, 0), 0.0),
            ("above, on the way down", (15, 7), 10.0),
            ("below", (2, 0), 10.0),
            ("before the first x", (-0.1, 0), 100.0),
            ("beyond the last x", (20.1, 0), 100.0),
        ]
        for name, point, error in cases:
            with self.subTest(name):
                result = measure.measure_series([point], chart(-5, 15), truth)
                self.assertAlmostEqual(result["median_error"], error)

    def test_log_axes_in_decades(self):
        cases = [
            # Log y spanning four decades (0.1 to 1000): a factor of ten off is a quarter.
            ("log y, on the curve", chart(0.1, 1000, log_y=True), series([0, 4], [0.1, 1000]),
             (2, 10), 0.0),
            ("log y, ten times too high", chart(0.1, 1000, log_y=True), series([0, 4], [0.1, 1000]),
             (2, 100), 25.0),
            # Log x: halfway in decades between 1 and 100 is 10, where the line is halfway up.
            ("log x, halfway", chart(0, 4, log_x=True), series([1, 100], [0, 2]), (10, 1), 0.0),
            ("log x and log y", chart(1, 1e4, log_x=True, log_y=True), series([1, 100], [1, 1e4]),
             (10, 10), 25.0),
            ("no place on a log axis", chart(0.1, 1000, log_y=True), series([0, 4], [0.1, 1000]),
             (2, -1), 100.0),
            ("no place on a log x axis", chart(0, 4, log_x=True), series([1, 100], [0, 2]),
             (0, 0), 100.0),
        ]
        for name, axes, truth, point, error in cases:
            with self.subTest(name):
                result = measure.measure_series([point], axes, truth)
                self.assertAlmostEqual(result["median_error"], error)

    def test_median_and_worst_of_a_list(self):
        truth = series([0, 10], [0, 0])
        points = [(1, 0), (2, 0.1), (3, 0.2), (4, 0.3), (11, 0)]
        result = measure.measure_series(points, chart(0, 10), truth)
        self.assertEqual(result["points"], 5)
        self.assertAlmostEqual(result["median_error"], 2.0)
        self.assertAlmostEqual(result["max_error"], 100.0)

    def test_no_points_have_no_error(self):
        result = measure.measure_series([], chart(0, 1), series([0, 1], [0, 1]))
        self.assertEqual((result["coverage"], result["median_error"], result["max_error"]),
                         (0.0, None, None))


class CoverageTest(unittest.TestCase):
    def test_share_of_the_true_extent(self):
        every_unit = [float(x) for x in range(101)]
        cases = [
            ("every unit", every_unit, 100.0),
            ("unsorted", list(reversed(every_unit)), 100.0),
            ("the first half", every_unit[:51], 50.0),
            ("a gap of ten", every_unit[:41] + every_unit[50:], 90.0),
            ("steps just under the limit", [0.0, 4.9, 9.8], 9.8),
            ("steps at the limit cover nothing", [0.0, 5.0, 10.0], 0.0),
            ("one point", [50.0], 0.0),
            ("beyond both ends, clipped", [-3.0, -1.0, 1.0, 3.0, 97.0, 99.0, 101.0, 103.0], 6.0),
            ("no place on a log axis", [None, 0.0, 1.0], 1.0),
        ]
        for name, xs, expected in cases:
            with self.subTest(name):
                self.assertAlmostEqual(measure.coverage(xs, 0.0, 100.0), expected)

    def test_in_decades_on_a_log_axis(self):
        # Points every twentieth of a decade from 1 to 10, on a curve from 1 to 100: half covered.
        xs = [10 ** (i / 20) for i in range(21)]
        result = measure.measure_series([(x, 0) for x in xs], chart(0, 1, log_x=True),
                                        series([1, 100], [0, 0]))
        self.assertAlmostEqual(result["coverage"], 50.0)


class OutcomeTest(unittest.TestCase):
    def test_classes(self):
        cases = [
            ("read", (0, 95.0, 0.3), measure.READ),
            ("read at both limits", (0, 90.0, 0.5), measure.READ),
            ("too little covered", (0, 89.9, 0.3), measure.POOR),
            ("a little off", (0, 95.0, 0.6), measure.POOR),
            ("off but within two percent", (0, 95.0, 2.0), measure.POOR),
            ("no points", (0, 0.0, None), measure.POOR),
            ("a wrong list", (0, 95.0, 2.1), measure.WRONG),
            ("a short wrong list", (0, 10.0, 40.0), measure.WRONG),
            ("refused", (1, 0.0, None), measure.FAILED),
            ("timed out", (-1, 0.0, None), measure.FAILED),
        ]
        for name, arguments, expected in cases:
            with self.subTest(name):
                self.assertEqual(measure.outcome(*arguments), expected)


class SummaryTest(unittest.TestCase):
    def test_row_of_a_producer(self):
        def result(outcome, exit_status, median):
            return {"outcome": outcome, "exit": exit_status, "median_error": median}

        results = [result(measure.READ, 0, 0.1), result(measure.READ, 0, 0.3),
                   result(measure.READ, 0, 0.2), result(measure.POOR, 0, 1.5),
                   result(measure.WRONG, 0, 7.0), result(measure.FAILED, 2, None)]
        self.assertEqual(measure.summary_row("p", results),
                         ["p", "6", "3", "1", "1", "1", "0.20", "7.00"])


if __name__ == "__main__":
    unittest.main()
