"""A long run of the real program: thousands of real pointer events through every mode, in a
private Xvfb. Passes when the program is still running and responsive at the end, printed
exactly one well-formed line per probing movement, and its resident memory at the end is
within a small margin of what it was once every mode had been used.

    python3 tests/e2e/long_run.py PATH/TO/spline [CYCLES]
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import POINT, wait_until  # noqa: E402

RSS_MARGIN_KIB = 4096     # growth allowed after warm-up, KiB
DEFAULT_CYCLES = 30       # each cycle sends roughly 170 events


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for %d" % pid)


class Driver:
    """Sends many pointer events per call and counts them."""

    def __init__(self, app, rng):
        self.app = app
        self.rng = rng
        self.events = 0
        self.expected_lines = 0

    def send(self, commands):
        self.events += len(commands)
        self.app.send(*commands)

    def spot(self):
        # Below the menu's area, so a later menu never opens over a stray point.
        return (self.rng.randrange(10, 690), self.rng.randrange(110, 490))

    def place_points(self, count):
        commands = []
        points = []
        for _ in range(count):
            x, y = self.spot()
            points.append((x, y))
            commands += [("move", x, y), ("press", 1), ("release", 1)]
        self.send(commands)
        return points

    def pick_and_drag(self, points, button):
        commands = []
        for x, y in self.rng.sample(points, min(5, len(points))):
            tx, ty = self.spot()
            commands += [("move", x + 1, y + 1), ("press", button)]
            commands += [("move", x + (tx - x) * k // 4, y + (ty - y) * k // 4) for k in range(1, 5)]
            commands += [("release", button), ("move", tx + 30, ty)]
        self.send(commands)

    def probe(self, moves):
        commands = []
        last = None
        for _ in range(moves):
            spot = self.spot()
            while spot == last:
                spot = self.spot()
            commands.append(("move",) + spot)
            last = spot
        self.send(commands)
        self.expected_lines += moves

    def cycle(self):
        points = self.place_points(self.rng.randrange(20, 40))
        self.pick_and_drag(points, 1)
        self.app.choose("hermite")
        self.events += 3
        self.pick_and_drag(points, 2)
        self.app.choose("barycentric")
        self.events += 3
        triangle = [(150, 150), (550, 200), (300, 450)]
        self.send([c for x, y in triangle for c in (("move", x, y), ("press", 1), ("release", 1))])
        self.probe(40)
        self.expected_lines += 1  # moving to where the menu opens is one more probing movement
        self.app.choose("clear")
        self.events += 3


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    cycles = int(sys.argv[2]) if len(sys.argv) > 2 else DEFAULT_CYCLES
    if harness.skip_when_tools_missing():
        return harness.SKIPPED

    harness.exit_on_signals()
    server = harness.XServer()
    app = harness.Spline(program, server)
    failures = []
    try:
        driver = Driver(app, random.Random(2026))
        driver.cycle()  # warm-up: every mode once
        wait_until(lambda: len(app.lines()) >= driver.expected_lines, "the warm-up's lines are printed")
        warm_rss = rss_kib(app.process.pid)
        warm_events = driver.events

        for _ in range(cycles):
            driver.cycle()
        wait_until(lambda: len(app.lines()) >= driver.expected_lines, "every probing movement is answered",
                   timeout=60)

        # Still responsive: a click is drawn at once.
        app.click(345, 300)
        app.wait_dot(345, 300, "after the long run a click still places a point")
        end_rss = rss_kib(app.process.pid)

        lines = app.lines()
        bad = [line for line in lines if not harness.LINE_FORMAT.match(line)]
        print("events: %d (warm-up %d); lines: %d expected %d; RSS after warm-up %d KiB, at the end %d KiB"
              % (driver.events, warm_events, len(lines), driver.expected_lines, warm_rss, end_rss))
        if not app.running():
            failures.append("the program is no longer running")
        if bad:
            failures.append("malformed output lines, e.g. %r" % bad[:3])
        if len(lines) != driver.expected_lines:
            failures.append("%d lines printed for %d probing movements" % (len(lines), driver.expected_lines))
        if end_rss - warm_rss > RSS_MARGIN_KIB:
            failures.append("resident memory grew by %d KiB (allowed %d)" % (end_rss - warm_rss, RSS_MARGIN_KIB))
        if not app.has_dot(345, 300, POINT):
            failures.append("the final click was not drawn")
    finally:
        app.stop()
        server.stop()
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
