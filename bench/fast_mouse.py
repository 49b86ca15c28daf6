"""A fast mouse over a picked point: the real program with 100 control points in Hermite mode
and one picked, sent EVENTS pointer movements inside that point's pick box in one burst (as a
1000 Hz mouse wiggled for a second sends them), then a click elsewhere. Reports the frames
the burst drew (counted by the preload library that SPLINE_SWAP_COUNTER names) and the lag: how
long after the last event was sent the click's dot appeared on screen.

    SPLINE_SWAP_COUNTER=build/tests/libswap_counter.so python3 bench/fast_mouse.py PATH/TO/spline [EVENTS]
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
import scene  # noqa: E402


def main():
    program = os.path.abspath(sys.argv[1])
    events = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    harness.exit_on_signals()
    server = harness.XServer()
    app = harness.Spline(program, server, count_frames=True)
    try:
        points = scene.place_and_pick(app)
        x, y = points[0]
        frames_before = app.frames()
        app.send(*[("move", x + i % 2, y) for i in range(events)])
        sent = time.monotonic()
        app.click(690, 110)
        app.wait_dot(690, 110, "the click after the burst is drawn", timeout=120)
        lag = time.monotonic() - sent
        drawn = app.frames() - frames_before - 2  # less the click's press and release
    finally:
        app.stop()
        server.stop()
    print("fast mouse: %d hover events in one pick box drew %d frames; the next click showed %.2f s "
          "after the last event was sent" % (events, drawn, lag))
    return 0


if __name__ == "__main__":
    sys.exit(main())
