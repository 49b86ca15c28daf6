"""The heaviest frame as a user gets it: the real program, started normally under X, with 100
control points in Hermite mode and one selected, the pointer moved FRAMES times between two
points' pick boxes, each move sent once the frame of the one before it is presented (a batch of
moves would draw only its last: more input waiting, a change of selection posts its frame).
Reports the process's CPU time and minor page faults per frame it presented, read from /proc
and counted by the frame counter (SPLINE_SWAP_COUNTER).

    python3 bench/real_program.py PATH/TO/spline [FRAMES]
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
import scene  # noqa: E402


def process_counters(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    minor_faults, user, system = int(fields[7]), int(fields[11]), int(fields[12])
    return minor_faults, (user + system) / os.sysconf("SC_CLK_TCK")


def main():
    program = os.path.abspath(sys.argv[1])
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    harness.exit_on_signals()
    server = harness.XServer()
    app = harness.Spline(program, server, count_frames=True)
    try:
        points = scene.place_and_pick(app)
        x, y = points[0]

        faults_before, cpu_before = process_counters(app.process.pid)
        frames_before = app.frames()
        # Two points whose pick boxes are apart: every move between them changes the selection.
        other = next(p for p in points[1:] if abs(p[0] - x) > 25 or abs(p[1] - y) > 25)
        for i in range(frames):
            presented = app.frames()
            app.send(("move", *(other if i % 2 == 0 else (x, y))))
            harness.wait_until(lambda: app.frames() > presented, "move %d's frame is presented" % (i + 1))
        # A click elsewhere is drawn only after every hover before it was handled.
        app.click(650, 470)
        app.wait_dot(650, 470, "the closing click is drawn")
        faults_after, cpu_after = process_counters(app.process.pid)
        drawn = max(1, app.frames() - frames_before)
    finally:
        app.stop()
        server.stop()
    print("real program, heaviest frame: %.2f ms CPU and %.1f minor faults per frame (%d frames presented for %d moves)"
          % ((cpu_after - cpu_before) * 1000 / drawn, (faults_after - faults_before) / drawn, drawn, frames))
    return 0


if __name__ == "__main__":
    sys.exit(main())
