#!/usr/bin/python3
"""Measures how well trazel-trace reads the scanned charts, as ../others/measure.py does.

Takes that script's options; the corpus is this folder unless --corpus says otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "others"))

import measure  # noqa: E402  (the others' measure, found through the path above)

if __name__ == "__main__":
    if "--corpus" not in sys.argv:
        sys.argv[1:1] = ["--corpus", HERE]
    sys.exit(measure.main())
