"""The program's facts as the build wrote them from its headers (facts.json in the build
directory): the window, the colours as the screen shows them, the curve's samples, the menu,
the keys of each action and the printed line. Nothing here states a fact of its own.

The file is named by SPLINE_FACTS (the test commands set it); otherwise build/facts.json
beside this checkout is read."""

import json
import os
import re

_HERE = os.path.dirname(os.path.abspath(__file__))
PATH = os.environ.get("SPLINE_FACTS") or os.path.join(_HERE, "..", "..", "build", "facts.json")

try:
    with open(PATH) as _file:
        _FACTS = json.load(_file)
except FileNotFoundError:
    raise SystemExit("%s is missing: build the project first (make check or make test), or set "
                     "SPLINE_FACTS to a build's facts.json" % PATH) from None

WINDOW_TITLE = _FACTS["window"]["title"]
WINDOW_ORIGIN = (_FACTS["window"]["x"], _FACTS["window"]["y"])
WINDOW_SIZE = (_FACTS["window"]["width"], _FACTS["window"]["height"])
TEST_SCREEN = tuple(_FACTS["test_screen"])
COLOURS = {name: tuple(rgb) for name, rgb in _FACTS["colours"].items()}
WEIGHT_COLOURS = [tuple(rgb) for rgb in _FACTS["weight_colours"]]
SAMPLES_PER_SEGMENT = _FACTS["samples_per_segment"]
MAX_POINTS = _FACTS["max_points"]
CURVE_FAMILIES = _FACTS["curve_families"]
PICK_HALF_SIZE = _FACTS["pick_half_size"]
DOT_SIZE = _FACTS["dot_size"]
HIGHLIGHT_HALF_SIZE = _FACTS["highlight_half_size"]
MENU_LABELS = [entry["label"] for entry in _FACTS["menu"]]
MENU_VALUES = [entry["value"] for entry in _FACTS["menu"]]
MODES = dict(_FACTS["modes"])
TOOLKIT_MENU_WINDOW = _FACTS["toolkit_menu_window"]
KEYS = {action: list(names) for action, names in _FACTS["keys"].items()}
LINE_FORMAT = _FACTS["line_format"]
LINE_PATTERN = re.compile(_FACTS["line_pattern"])
EXPLORE = _FACTS["explore"]


def line(weights):
    """The line the program prints for these weights, without its newline."""
    return (LINE_FORMAT % tuple(weights)).rstrip("\n")
