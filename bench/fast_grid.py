"""A fast mouse across many points with every overlay on: the real program in a 1400 by 1000
window with 100 control points in a grid, the Hermite curve, and all families (a), the comb
(k), the samples (s), the tangents (t) and the probe following the pointer (p) on; then 600 pointer movements in one burst, each
onto another point (so each changes the pick), and the status line's key. Reports the lag: how
long after the last movement was sent the status line appeared (the 100 points leave no room
for a click to show). The picture after the last
event is what counts; a frame the next event replaces need not be drawn.

    python3 bench/fast_grid.py PATH/TO/spline [MOVES]
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import facts  # noqa: E402
import harness  # noqa: E402

WINDOW = (1400, 1000)
SCREEN = (1600, 1200)
COLUMNS, ROWS = 10, 10
OVERLAY_ACTIONS = ("all families", "comb", "samples", "tangents", "probe")


def grid():
    step_x, step_y = (WINDOW[0] - 200) // (COLUMNS - 1), (WINDOW[1] - 300) // (ROWS - 1)
    return [(100 + step_x * (k % COLUMNS), 200 + step_y * (k // COLUMNS)) for k in range(COLUMNS * ROWS)]


def main():
    program = os.path.abspath(sys.argv[1])
    moves = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    harness.exit_on_signals()
    server = harness.XServer(screen=SCREEN)
    app = harness.Spline(program, server)
    try:
        app.resize(*WINDOW)
        harness.wait_until(lambda: app.geometry()[2:] == WINDOW, "the window is %d by %d" % WINDOW)
        points = grid()[:facts.MAX_POINTS]
        app.send(*[step for x, y in points for step in (("move", x, y), ("click", 1))])
        app.choose("hermite")
        app.move(50, WINDOW[1] - 40)
        for action in OVERLAY_ACTIONS:
            app.key_changing(facts.KEYS[action][0], "%s comes on" % action)
        # Each movement lands on another point, stepping through the grid out of order.
        path = [points[(37 * i) % len(points)] for i in range(moves)]
        app.send(*[("move", x, y) for x, y in path])
        sent = time.monotonic()
        app.key(facts.KEYS["status"][0])
        harness.wait_until(lambda: app.looks(WINDOW[0] // 2, WINDOW[1] - 2, harness.HELP_PANEL),
                           "the status line after the burst is drawn", timeout=120)
        lag = time.monotonic() - sent
    finally:
        app.stop()
        server.stop()
    print("fast grid: %d movements over %d points with every overlay on; the next key showed %.2f s "
          "after the last movement was sent" % (moves, len(points), lag))
    return 0


if __name__ == "__main__":
    sys.exit(main())
