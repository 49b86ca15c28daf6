"""Plays tests/web/sequence.json on the desktop program under Xvfb, as the tests of the real
window drive it, and writes the window's picture as a PNG, for the browser test to compare.

    python3 tests/web/desktop_picture.py PATH/TO/spline SEQUENCE.json OUT.png
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    program, sequence_path, out = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    missing = harness.tools_missing()
    if missing:
        print("cannot draw the desktop picture: %s not installed" % ", ".join(missing))
        return 1
    with open(sequence_path) as f:
        sequence = json.load(f)
    harness.exit_on_signals()
    server = harness.XServer()
    app = harness.Spline(program, server)
    try:
        last = None
        for step in sequence["steps"]:
            if step[0] == "click":
                app.click(step[1], step[2])
                last = (step[1], step[2])
                app.wait_dot(*last, "the point at %s is drawn" % (last,))
            elif step[0] == "move":
                app.move(step[1], step[2])
            elif step[0] == "menu":
                app.choose(step[1])
            else:
                raise ValueError("no such step: %r" % (step,))
        picked = sequence["picked"]
        app.wait_colour(*harness.highlight_pixel(picked), harness.HIGHLIGHT, "the point is picked")
        app.save_png(out)
    finally:
        app.stop()
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
