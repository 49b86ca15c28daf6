"""The probe following the pointer: the real program with five points, the Hermite curve and
the probe on (p), sent MOVES pointer movements along the curve, each to a place whose nearest
parameter is new, waiting for each one's frame, and then MOVES movements beyond the curve's
start, where the nearest parameter stays 0. Reports the frames each run drew (counted by the
preload library that SPLINE_SWAP_COUNTER names): one per change of the parameter, none
otherwise.

    SPLINE_SWAP_COUNTER=build/tests/libswap_counter.so python3 bench/probe_frames.py PATH/TO/spline [MOVES]
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import curve_families  # noqa: E402
import facts  # noqa: E402
import harness  # noqa: E402

POINTS = [(90, 380), (200, 160), (340, 330), (470, 140), (610, 300)]
REST = (650, 470)


def along_the_curve(moves):
    """Places on the curve, away from every control point's pick box, spread along it."""
    places = []
    for k, p in enumerate(curve_families.hermite(POINTS)):
        t = k % facts.SAMPLES_PER_SEGMENT
        if 10 <= t < facts.SAMPLES_PER_SEGMENT - 10 and t % 3 == 1:
            places.append((round(p[0]), round(p[1])))
    distinct = []
    for p in places:
        if not distinct or p != distinct[-1]:
            distinct.append(p)
    step = max(1, len(distinct) // moves)
    return distinct[::step][:moves]


def beyond_the_start(moves):
    """Places on the line back from the first point, away from the second: nearest to the start."""
    (x0, y0), (x1, y1) = POINTS[0], POINTS[1]
    length = math.dist(POINTS[0], POINTS[1])
    back = ((x0 - x1) / length, (y0 - y1) / length)
    return [(round(x0 + back[0] * (15 + k % 20)), round(y0 + back[1] * (15 + k % 20)) + k % 2) for k in range(moves)]


def main():
    program = os.path.abspath(sys.argv[1])
    moves = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    harness.exit_on_signals()
    server = harness.XServer()
    app = harness.Spline(program, server, count_frames=True)
    try:
        for p in POINTS:
            app.click(*p)
        app.wait_dot(*POINTS[-1], "the last point is placed")
        app.choose("hermite")
        app.move(*REST)
        app.key("p")
        along = along_the_curve(moves)
        start = app.frames()
        for k, place in enumerate(along, start=1):
            app.move(*place)
            harness.wait_until(lambda: app.frames() >= start + k, "the frame for a new place along the curve")
        drawn_along = app.frames() - start
        beyond = beyond_the_start(moves)
        app.move(*beyond[0])  # u back to 0: one frame
        harness.wait_until(lambda: app.frames() >= start + drawn_along + 1, "the frame for the curve's start")
        before = app.frames()
        app.send(*[("move", *p) for p in beyond[1:]])
        app.move(*along[len(along) // 2])  # a last place along the curve, to know the others were handled
        harness.wait_until(lambda: app.frames() >= before + 1, "the frame for the last place")
        drawn_beyond = app.frames() - before - 1
    finally:
        app.stop()
        server.stop()
    print("probe: %d moves along the curve drew %d frames; %d moves beyond its start drew %d frames"
          % (len(along), drawn_along, len(beyond) - 1, drawn_beyond))
    return 0


if __name__ == "__main__":
    sys.exit(main())
