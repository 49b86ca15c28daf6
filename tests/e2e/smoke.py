"""Starts the real program in a private X server and checks that its window appears with its
title, size and place, drawn grey, that the process keeps running through a few pointer
events, and that it prints nothing. Exits 77 (skipped) only when the X tools are missing.

    python3 tests/e2e/smoke.py PATH/TO/spline
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import facts  # noqa: E402
import harness  # noqa: E402



def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if harness.skip_when_tools_missing():
        return harness.SKIPPED
    harness.exit_on_signals()
    server = harness.XServer()
    app = None
    try:
        app = harness.Spline(os.path.abspath(sys.argv[1]), server)
        x, y, width, height = app.geometry()
        problems = []
        if (width, height) != facts.WINDOW_SIZE:
            problems.append("the window is %dx%d, not %dx%d" % ((width, height) + facts.WINDOW_SIZE))
        if (x, y) != facts.WINDOW_ORIGIN:
            problems.append("the window is at (%d, %d), not (%d, %d)" % ((x, y) + facts.WINDOW_ORIGIN))
        # Hovering over the empty canvas changes nothing; a round trip through the server
        # later the program must still be running and silent.
        app.send(*[("move", 50 + 10 * i, 60 + 5 * i) for i in range(20)])
        app.wait_colour(300, 250, harness.GREY, "the canvas stays grey")
        if not app.running():
            problems.append("the program exited on its own: %s" % app.errors())
        if app.output():
            problems.append("the program printed: %r" % app.output()[:200])
        if problems:
            print("FAIL: " + "; ".join(problems))
            return 1
        print('PASS: "%s" window %dx%d at (%d, %d), still running, nothing printed'
              % (facts.WINDOW_TITLE, width, height, x, y))
        return 0
    except harness.E2EFailure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        if app is not None:
            app.stop()
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
