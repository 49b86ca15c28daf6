"""Writes the README's pictures: the real program under Xvfb, driven as in the tests.

    python3 tests/e2e/screenshots.py PATH/TO/spline OUTPUT_DIR
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import curve_families  # noqa: E402
import facts  # noqa: E402
import harness  # noqa: E402
from harness import TRIANGLE_FILL  # noqa: E402

POINTS = [(90, 380), (200, 160), (340, 330), (470, 140), (610, 300)]
TRIANGLE = [(140, 120), (560, 180), (260, 440)]
CURSOR = (300, 250)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, outdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    missing = harness.tools_missing()
    if missing:
        print("cannot take screenshots: %s not installed (scripts/install-deps.sh test)" % ", ".join(missing))
        return 1
    os.makedirs(outdir, exist_ok=True)
    harness.exit_on_signals()
    server = harness.XServer()
    app = harness.Spline(program, server)
    try:
        app.save_png(os.path.join(outdir, "start.png"))
        # The help on the empty canvas: it covers no point, so it stands in the upper left.
        app.move(650, 470)
        app.key_changing("h", "the help is drawn")
        app.save_png(os.path.join(outdir, "help.png"))
        app.key("h")
        app.wait_picture(lambda picture: not app.any_of(20, 20, 2, (facts.COLOURS["help_panel"],)), "the help is gone")

        for p in POINTS:
            app.click(*p)
        app.wait_dot(*POINTS[-1], "the last point is placed")
        app.move(POINTS[2][0] + 2, POINTS[2][1] - 2)
        app.wait_colour(*harness.highlight_pixel(POINTS[2]), harness.HIGHLIGHT, "the point is picked")
        app.save_png(os.path.join(outdir, "points.png"))

        app.choose("hermite", at=(380, 20))
        app.move(650, 470)
        # The curve leaves the second point's dot upward-right; wait until it is drawn.
        harness.wait_until(lambda: app.any_of(POINTS[1][0] + 20, POINTS[1][1], 6, (harness.CURVE,)),
                           "the curve is drawn")
        app.save_png(os.path.join(outdir, "hermite.png"))

        # The exploring keys' overlays, each switched on alone and off again.
        for keys, name in [(["t"], "tangents.png"), (["s"], "samples.png"),
                           (["bracketleft", "bracketleft", "t"], "catmull-rom.png"),
                           (["a"], "families.png"), (["k"], "comb.png")]:
            before = app.picture()
            for key in keys:
                app.key_changing(key, "the overlay is drawn")
            app.save_png(os.path.join(outdir, name))
            app.key("Escape")
            app.wait_picture(lambda picture: picture == before, "the overlay is gone")

        # The probe on the same place of centripetal Catmull-Rom (local: four points carry it)
        # and of the natural spline (global: every point pulls).
        before = app.picture()
        middle = curve_families.FAMILIES["centripetal"](POINTS)[2 * facts.SAMPLES_PER_SEGMENT + 75]
        probe_at = (round(middle[0]), round(middle[1]))  # half-way along the third piece
        for keys, name in [(["2", "p"], "probe-catmull-rom.png"), (["5", "p"], "probe-natural.png")]:
            for key in keys:
                app.key_changing(key, "the curve or the probe is drawn")
            app.move(*probe_at)
            harness.wait_until(lambda: app.any_of(*probe_at, 15, (facts.COLOURS["probe"],)), "the probe follows")
            app.save_png(os.path.join(outdir, name))
            app.move(660, 470)
            app.key("Escape")
            app.wait_picture(lambda picture: picture == before, "the probe is gone")

        # A tangent set by hand, then the status line.
        before = app.picture()
        app.key_changing("t", "the handles are drawn")
        app.drag((430, 323), [(420, 300), (400, 250)])
        app.move(660, 470)
        harness.wait_until(lambda: app.any_of(400, 250, 3, (facts.COLOURS["hand_tangent"],)),
                           "the hand-set handle is drawn")
        app.save_png(os.path.join(outdir, "hand-tangent.png"))
        app.key("u")
        app.key("t")
        app.wait_picture(lambda picture: picture == before, "the tangent is back to the rule's")
        app.key_changing("i", "the status line is drawn")
        app.save_png(os.path.join(outdir, "status.png"))
        app.key("i")
        app.wait_picture(lambda picture: picture == before, "the status line is gone")

        app.choose("barycentric")
        for vertex in TRIANGLE:
            app.click(*vertex)
        app.wait_colour(320, 250, TRIANGLE_FILL, "the triangle is filled")
        app.move(*CURSOR)
        line = app.wait_lines(1, "the probe prints a line")[-1]
        app.save_png(os.path.join(outdir, "barycentric.png"))
        before = app.picture()
        app.key("b")
        app.wait_picture(lambda picture: picture != before, "the barycentric overlay is drawn")
        app.save_png(os.path.join(outdir, "barycentric-overlay.png"))
        app.key("b")
        app.wait_picture(lambda picture: picture == before, "the barycentric overlay is gone")
        app.key_changing("p", "the areas are drawn")
        app.save_png(os.path.join(outdir, "areas.png"))
        print("cursor at %s printed: %s" % (CURSOR, line))
    finally:
        app.stop()
        server.stop()
    print("screenshots written to %s" % outdir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
