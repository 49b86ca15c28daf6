"""End-to-end tests: the real spline program in a real X server, driven by real pointer
events, checked by the pixels on screen and the lines on standard output.

Expected positions and lines come from the formulas below (the Hermite basis, barycentric
weights from signed areas), never from the program's own output.

    python3 tests/e2e/test_e2e.py PATH/TO/spline
"""

import html.parser
import json
import math
import os
import re
import select
import shutil
import subprocess
import tempfile
import time
import xml.etree.ElementTree
import sys
import unittest
from fractions import Fraction

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import curve_families  # noqa: E402
import facts  # noqa: E402
import harness  # noqa: E402
from harness import (CURVE, GREY, HIGHLIGHT, POINT, POLYGON, TRIANGLE_FILL,  # noqa: E402
                     TRIANGLE_VERTEX, E2EFailure, wait_until)

PROGRAM = None
SERVER = None
SAMPLES_PER_SEGMENT = facts.SAMPLES_PER_SEGMENT
WIDTH, HEIGHT = facts.WINDOW_SIZE


# ---- independent expectations

hermite_curve = curve_families.hermite


def barycentric_line(triangle, cursor):
    """The printed line for the cursor, from exact signed areas; "-0.00" reads as "0.00"."""
    def area(a, b, c):
        return Fraction((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]))
    whole = area(*triangle)
    a, b, c = triangle
    weights = [area(cursor, b, c) / whole, area(a, cursor, c) / whole, area(a, b, cursor) / whole]
    for w in weights:
        # A weight exactly between two printed values could round either way.
        if (w * 200).denominator == 1 and (w * 200).numerator % 2 == 1:
            raise ValueError("cursor %s gives a tie weight %s; pick another" % (cursor, w))
    # A weight that rounds to zero prints as "0.00", never "-0.00".
    return facts.line(0.0 if round(float(w), 2) == 0 else float(w) for w in weights)


def distance_to_segment(p, a, b):
    ax, ay, bx, by = a[0], a[1], b[0], b[1]
    length2 = (bx - ax) ** 2 + (by - ay) ** 2
    t = 0 if length2 == 0 else max(0, min(1, ((p[0] - ax) * (bx - ax) + (p[1] - ay) * (by - ay)) / length2))
    return math.hypot(p[0] - (ax + t * (bx - ax)), p[1] - (ay + t * (by - ay)))


def curve_only_samples(points, every=15, clearance=6, curve=None):
    """Curve vertices (of the Hermite curve, or of `curve`) far enough from the dots and the
    polygon that only the curve is there."""
    samples = []
    for k, p in enumerate(hermite_curve(points) if curve is None else curve):
        if k % every:
            continue
        if min(math.hypot(p[0] - q[0], p[1] - q[1]) for q in points) < 8 + clearance:
            continue
        if min(distance_to_segment(p, points[i], points[i + 1]) for i in range(len(points) - 1)) < clearance:
            continue
        if 3 <= p[0] < WIDTH - 3 and 3 <= p[1] < HEIGHT - 3:
            samples.append(p)
    return samples


class HandoutReader(html.parser.HTMLParser):
    """A handout's figures in order: each one's caption text and its inline SVG's text."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.figures = []
        self.in_caption = False

    def handle_starttag(self, tag, attrs):
        if tag == "figure":
            self.figures.append({"caption": "", "svgs": 0})
        elif tag == "figcaption":
            self.in_caption = True
        elif tag == "svg" and self.figures:
            self.figures[-1]["svgs"] += 1

    def handle_endtag(self, tag):
        if tag == "figcaption":
            self.in_caption = False

    def handle_data(self, data):
        if self.in_caption and self.figures:
            self.figures[-1]["caption"] += data


def handout_figures(text):
    """[(caption, dots)] for each figure of a handout, in order: the page parsed as HTML, each
    picture as XML, its dots (10 by 10 squares) counted."""
    reader = HandoutReader()
    reader.feed(text)
    pictures = re.findall(r"<svg .*?</svg>", text, re.S)
    if len(pictures) != len(reader.figures) or any(f["svgs"] != 1 for f in reader.figures):
        raise E2EFailure("the handout has %d pictures for %d figures" % (len(pictures), len(reader.figures)))
    out = []
    for figure, picture in zip(reader.figures, pictures):
        svg = xml.etree.ElementTree.fromstring(picture)
        dots = [r for r in svg.iter("{http://www.w3.org/2000/svg}rect")
                if r.get("width") == "10" and r.get("height") == "10"]
        out.append((figure["caption"], len(dots)))
    return out


class SplineTest(unittest.TestCase):
    """Each test gets a fresh program; standard output must hold nothing but barycentric lines."""

    def setUp(self):
        self.app = harness.Spline(PROGRAM, SERVER)

    def tearDown(self):
        try:
            for line in self.app.lines():
                self.assertRegex(line, harness.LINE_FORMAT,
                                 "standard output carries something other than a barycentric line")
        finally:
            self.app.stop()

    def restart(self, **options):
        self.app.stop()
        self.app = harness.Spline(PROGRAM, SERVER, **options)

    # ---- shared checks
    def assert_curve_through(self, points, what, curve=None, colour=CURVE, screen=None):
        """The curve (the Hermite curve, or the samples `curve`) is drawn in `colour` wherever
        nothing else is drawn over or under it."""
        samples = curve_only_samples(points, curve=curve)
        self.assertGreaterEqual(len(samples), 5, "test set-up: too few places to look at the curve")
        screen = screen or self.app.screen()
        missing = [(round(x), round(y)) for x, y in samples
                   if not self.app.any_of(x, y, 2, (colour,), screen)]
        if missing:
            self.fail("%s: the curve does not pass where its formula puts it, "
                      "for example near %s (%d of %d places)" % (what, missing[:3], len(missing), len(samples)))

    def wait_highlight(self, p, what):
        self.app.wait_colour(*harness.highlight_pixel(p), HIGHLIGHT, what)

    def enter_triangle(self, triangle):
        for vertex in triangle:
            self.app.click(*vertex)
        centroid = (sum(v[0] for v in triangle) / 3, sum(v[1] for v in triangle) / 3)
        self.app.wait_colour(round(centroid[0]), round(centroid[1]), TRIANGLE_FILL,
                             "the triangle is drawn filled after its third vertex")


class WindowTest(SplineTest):
    def test_window_opens_grey_with_its_title_size_and_place(self):
        x, y, width, height = self.app.geometry()
        self.assertEqual((width, height), facts.WINDOW_SIZE, "window size")
        self.assertEqual((x, y), facts.WINDOW_ORIGIN, "window position")
        screen = self.app.screen()
        not_grey = [(x, y) for x in range(0, WIDTH, 25) for y in range(0, HEIGHT, 25)
                    if not harness.close(self.app.colour(x, y, screen), GREY)]
        self.assertEqual(not_grey, [], "the first frame should be plain grey")
        self.assertTrue(self.app.running())

    def test_resize_keeps_points_at_their_pixels(self):
        self.app.click(100, 120)
        self.app.wait_dot(100, 120, "a click places a point")
        self.app.resize(900, 650)
        self.app.click(850, 600)
        self.app.wait_dot(850, 600, "after a resize to 900x650 a click near the new corner places a point there")
        self.assertTrue(self.app.has_dot(100, 120), "the first point moved when the window was resized")
        self.assertTrue(self.app.any_of(475, 360, 1, (POLYGON,)),
                        "the polygon does not join the points across the resized window")


class RoadOfATypicalRunTest(SplineTest):
    def test_the_whole_road(self):
        app = self.app
        points = [(100, 300), (250, 150), (400, 300), (550, 200)]
        # Place points: dots joined by the green polygon.
        for p in points:
            app.click(*p)
            app.wait_dot(*p, "a left click places a point under the cursor")
        self.assertTrue(app.any_of(175, 225, 1, (POLYGON,)), "no green polygon between the first two points")

        # Hover selects; a press there places nothing and drags the point instead.
        app.move(252, 148)
        self.wait_highlight(points[1], "hovering over a point highlights it")
        app.drag((252, 148), [(260, 160), (280, 180), (300, 200)])
        points[1] = (300, 200)
        app.wait_dot(300, 200, "the dragged point follows the cursor")
        self.assertEqual(app.dot_pixels(250, 150), 0, "the dragged point also stays at its old place")

        # Hermite: the curve through the points.
        app.choose("hermite")
        self.assert_curve_through(points, "after choosing the Hermite curve")

        # Barycentric: the points go, three clicks give a triangle, moving prints weights.
        app.choose("barycentric")
        wait_until(lambda: app.dot_pixels(100, 300) == 0, "choosing barycentric mode removes the control points")
        triangle = [(100, 150), (300, 150), (100, 350)]
        self.enter_triangle(triangle)
        app.move(150, 200)
        lines = app.wait_lines(1, "a mouse movement over the triangle prints its coordinates")
        self.assertEqual(lines[-1], "( 0.50 , 0.25 , 0.25 )")

        # Clear: grey, and clicks place points again once the mouse has moved.
        app.choose("clear")
        app.wait_colour(150, 200, GREY, "Clear wipes the triangle")
        for vertex in triangle:
            self.assertTrue(app.looks(*vertex, GREY), "a triangle vertex survives Clear")
        app.move(500, 400)
        app.click(500, 400)
        app.wait_dot(500, 400, "after Clear a click places a point again")


class PickingTest(SplineTest):
    P = (300, 250)

    def test_pick_box_edges(self):
        # The box reaches 10 pixels left, right and down, but only 9 up.
        cases = [((0, 0), True), ((0, -10), False), ((0, -9), True), ((0, 10), True), ((0, 11), False),
                 ((-10, 0), True), ((10, 0), True), ((-11, 0), False), ((11, 0), False),
                 ((10, 10), True), ((-10, -10), False)]
        for (dx, dy), hit in cases:
            with self.subTest(offset=(dx, dy)):
                self.restart()
                self.app.click(*self.P)
                self.app.wait_dot(*self.P, "a click places a point")
                cursor = (self.P[0] + dx, self.P[1] + dy)
                self.app.move(*cursor)
                if hit:
                    self.wait_highlight(self.P, "the cursor %+d, %+d pixels from a point picks it" % (dx, dy))
                else:
                    # Unpicked, the cursor's click places a new point right there.
                    self.app.click(*cursor)
                    far = (cursor[0] + 2 * dx // abs(dx or 1), cursor[1] + 2 * dy // abs(dy or 1))
                    self.app.wait_dot(*far, "the cursor %+d, %+d pixels from a point must not pick it, "
                                            "so a click there places a new point" % (dx, dy))
                    self.assertFalse(self.app.looks(*harness.highlight_pixel(self.P), HIGHLIGHT),
                                     "a point is highlighted that the cursor is outside of")

    def test_overlapping_boxes_pick_the_earlier_point(self):
        first, second = (200, 200), (212, 206)
        for p in (first, second):
            self.app.click(*p)
            self.app.wait_dot(*p, "a click places a point")
        self.app.move(300, 400)
        self.app.move(206, 203)
        self.app.wait_colour(191, 191, HIGHLIGHT, "in two overlapping pick boxes the earlier point is picked")
        self.assertFalse(self.app.looks(221, 215, HIGHLIGHT), "the later of two overlapping points is highlighted")

    def test_drag_with_left_and_middle_button(self):
        for button in (1, 2):
            with self.subTest(button=button):
                self.restart()
                self.app.click(200, 250)
                self.app.move(201, 251)
                self.wait_highlight((200, 250), "hovering picks the point")
                self.app.drag((201, 251), [(240, 260), (300, 280), (350, 300)], button=button)
                self.app.wait_dot(350, 300, "dragging with button %d moves the picked point" % button)
                self.assertEqual(self.app.dot_pixels(200, 250), 0, "the point is still at its old place")

    def test_drag_with_nothing_picked_moves_nothing(self):
        self.app.click(200, 250)
        self.app.wait_dot(200, 250, "a click places a point")
        self.app.move(400, 350)
        self.app.drag((400, 350), [(420, 360), (450, 380)], button=2)
        self.app.move(200, 250)
        self.wait_highlight((200, 250), "hovering picks the point")
        self.assertTrue(self.app.has_dot(200, 250), "a drag with nothing picked moved the point")
        self.assertFalse(self.app.any_of(450, 380, 3, (POINT,)), "a drag with nothing picked left a point behind")


class HermiteTest(SplineTest):
    def test_curve_follows_the_formula_and_a_dragged_point(self):
        points = [(80, 400), (200, 180), (350, 420), (480, 200), (640, 380)]
        for p in points:
            self.app.click(*p)
        self.app.wait_dot(*points[-1], "the last point is placed")
        self.app.choose("hermite")
        self.assert_curve_through(points, "with five points")

        self.app.move(351, 421)
        self.wait_highlight(points[2], "hovering picks the middle point")
        self.app.drag((351, 421), [(340, 380), (330, 300)])
        points[2] = (330, 300)
        self.app.wait_dot(330, 300, "the dragged point follows the cursor")
        self.assert_curve_through(points, "after dragging the middle point")


class BarycentricTest(SplineTest):
    def test_lines_for_several_triangles_and_cursors(self):
        cases = [
            ([(100, 150), (300, 150), (100, 350)],
             [(150, 200), (102, 152), (200, 150), (200, 250), (500, 150), (20, 450)]),
            ([(600, 450), (150, 400), (420, 120)],          # clockwise on screen
             [(390, 320), (420, 120), (375, 425), (50, 50)]),
            ([(250, 200), (251, 300), (450, 290)],
             [(300, 260), (250, 200), (600, 480)]),
        ]
        for triangle, cursors in cases:
            with self.subTest(triangle=triangle):
                self.restart()
                self.app.choose("barycentric")
                self.enter_triangle(triangle)
                for k, cursor in enumerate(cursors, start=1):
                    self.app.move(*cursor)
                    lines = self.app.wait_lines(k, "one line per movement")
                    self.assertEqual(len(lines), k, "more than one line for one movement")
                    self.assertEqual(lines[-1], barycentric_line(triangle, cursor),
                                     "wrong coordinates printed for the cursor at %s" % (cursor,))
                self.assertTrue(self.app.running(), "lines must appear while the program runs")

    def test_no_line_before_the_third_vertex_or_while_a_button_is_held(self):
        triangle = [(100, 150), (300, 150), (100, 350)]
        self.app.choose("barycentric")
        self.app.click(*triangle[0])
        self.app.click(*triangle[1])
        self.app.move(150, 160)
        self.app.move(160, 170)
        self.app.click(*triangle[2])
        self.app.wait_colour(150, 200, TRIANGLE_FILL, "the third click completes the triangle")
        self.assertEqual(self.app.lines(), [], "lines printed before the triangle was complete")

        self.app.move(150, 200)
        self.app.wait_lines(1, "a movement prints a line")
        self.app.press(1)
        self.app.move(160, 210)
        self.app.move(170, 220)
        self.app.release(1)
        self.app.move(140, 220)
        lines = self.app.wait_lines(2, "a movement after the release prints a line")
        self.assertEqual(len(lines), 2, "lines were printed while a button was held")
        self.assertEqual(lines[-1], barycentric_line(triangle, (140, 220)))


class DeliberateBehaviourTest(SplineTest):
    def test_a_hundred_and_first_click_places_nothing(self):
        grid = [(40 + 50 * (k % 10), 130 + 35 * (k // 10)) for k in range(100)]
        for p in grid:
            self.app.click(*p)
        self.app.wait_dot(*grid[-1], "the hundredth point is placed")
        self.app.click(640, 300)
        self.app.move(*grid[0])
        self.wait_highlight(grid[0], "hovering picks the first point")
        self.assertFalse(self.app.any_of(640, 300, 3, (POINT,)), "a 101st point was placed")
        self.assertTrue(self.app.running())

    def test_clear_drops_the_selection(self):
        self.app.click(200, 300)
        self.app.move(200, 300)
        self.wait_highlight((200, 300), "hovering picks the point")
        self.app.choose("clear")
        # The pointer still rests where the menu entry was: click there without moving.
        entry = (380 + harness.MENU_ENTRY_X_OFFSET, 20 + harness.MENU_ENTRY_OFFSET["clear"])
        self.app.send(("click", 1))
        self.app.wait_dot(*entry, "right after Clear a click places a point, whatever was picked before")
        self.assertTrue(self.app.looks(200, 300, GREY), "Clear left the old point")

    def test_selection_does_not_block_entering_the_triangle(self):
        self.app.click(200, 300)
        self.app.move(200, 300)
        self.wait_highlight((200, 300), "hovering picks the point")
        self.app.choose("barycentric")
        self.enter_triangle([(150, 200), (350, 200), (150, 400)])
        self.app.move(200, 250)
        self.app.wait_lines(1, "the triangle entered after a selection is probed")

    def test_degenerate_triangle_prints_nothing_and_the_program_goes_on(self):
        self.app.choose("barycentric")
        for _ in range(3):
            self.app.click(200, 250)
        self.app.wait_dot(200, 250, "the vertex dot is drawn", TRIANGLE_VERTEX)
        for cursor in [(210, 260), (100, 100), (200, 250)]:
            self.app.move(*cursor)
        self.app.choose("clear")
        self.app.wait_colour(200, 250, GREY, "Clear wipes the vertex")
        self.assertEqual(self.app.lines(), [], "a triangle with no area printed coordinates")
        self.assertTrue(self.app.running())


class HostileEnvironmentTest(SplineTest):
    """The program holds up when its streams are closed or go away, when the pointer moves
    while the menu is open, when a click follows a menu choice at once, and under a fast mouse."""

    TRIANGLE = [(100, 150), (300, 150), (100, 350)]

    def probe_then_clear(self, what):
        self.app.choose("barycentric")
        self.enter_triangle(self.TRIANGLE)
        for cursor in [(150, 200), (160, 210), (170, 220)]:
            self.app.move(*cursor)
        self.app.choose("clear")
        self.app.wait_colour(150, 200, GREY, "%s: Clear wipes the probed triangle" % what)
        self.app.move(500, 400)
        self.app.click(500, 400)
        self.app.wait_dot(500, 400, "%s: after probing and Clear a click places a point" % what)
        self.assertTrue(self.app.running(), "%s: the program ended" % what)

    def test_closed_standard_streams(self):
        for closed in [("stdout",), ("stdin",), ("stderr",), ("stdin", "stdout", "stderr")]:
            with self.subTest(closed=closed):
                self.restart(closed=closed)
                self.probe_then_clear("started with %s closed" % " and ".join(closed))

    def test_a_reader_that_goes_away_leaves_the_program_running(self):
        self.restart(stdout_pipe=True)
        self.app.choose("barycentric")
        self.enter_triangle(self.TRIANGLE)
        self.app.move(150, 200)
        pipe = self.app.process.stdout
        ready = select.select([pipe], [], [], harness.TIMEOUT)[0]
        self.assertTrue(ready, "no line came through the pipe")
        first = os.read(pipe.fileno(), 64).decode()
        self.assertEqual(first.splitlines()[0], "( 0.50 , 0.25 , 0.25 )")
        pipe.close()  # as `head -1` does after its line
        for cursor in [(160, 210), (170, 220), (180, 230)]:
            self.app.move(*cursor)
        self.probe_then_clear("after the reader of its output went away")

    def test_menu_closed_away_from_a_hovered_point_drops_the_selection(self):
        point = (200, 300)
        for how in ("dismissed", "chosen"):
            with self.subTest(menu=how):
                self.restart()
                self.app.click(*point)
                self.app.move(*point)
                self.wait_highlight(point, "hovering picks the point")
                entry = self.app.open_menu()
                spot = (500, 400) if how == "dismissed" else entry
                self.app.move(*spot)
                self.app.send(("click", 1))
                self.app._wait_menu(*entry, False, "the menu closes")
                # A click without moving: the point is no longer under the pointer.
                self.app.send(("click", 1))
                self.app.wait_dot(*spot, "a click where the menu was %s, without moving, places a point" % how)
                self.assertTrue(self.app.has_dot(*point), "the point that was hovered moved")

    def test_a_click_right_behind_a_menu_choice_counts(self):
        menu_at = (380, 20)
        clear_entry = (menu_at[0] + harness.MENU_ENTRY_X_OFFSET, menu_at[1] + harness.MENU_ENTRY_OFFSET["clear"])
        for attempt in range(4):
            with self.subTest(attempt=attempt):
                self.app.click(100, 450)
                self.app.wait_dot(100, 450, "a click places a point")
                self.app.move(*menu_at)
                self.app.open_menu()
                spot = (150 + 100 * attempt, 300)
                # The entry and the next click go out in one burst, as a quick hand sends them.
                self.app.send(("move", *clear_entry), ("click", 1), ("move", *spot), ("click", 1))
                self.app.wait_dot(*spot, "the click right after Clear places a point")
                self.app.click(650, 450)
                self.app.wait_dot(650, 450, "a later click is drawn")
                self.assertTrue(self.app.has_dot(*spot), "the click right after Clear was wiped by the reset")
                self.assertFalse(self.app.has_dot(100, 450), "Clear left the old point")
                self.app.choose("clear")

        menu_at = (200, 60)
        entry = (menu_at[0] + harness.MENU_ENTRY_X_OFFSET, menu_at[1] + harness.MENU_ENTRY_OFFSET["barycentric"])
        self.restart()
        self.app.click(*menu_at)
        self.app.move(*menu_at)
        self.wait_highlight(menu_at, "hovering picks the point the menu opens over")
        self.app.open_menu()
        burst = [("move", *entry), ("click", 1)]
        for x, y in self.TRIANGLE:
            burst += [("move", x, y), ("click", 1)]
        self.app.send(*burst)
        self.app.wait_colour(150, 200, TRIANGLE_FILL, "three clicks right behind the triangle entry enter the triangle")

    def test_a_fast_mouse_over_a_point_draws_a_handful_of_frames(self):
        self.restart(count_frames=True)
        points = [(40 + 20 * k, 200 + (k % 2) * 150) for k in range(30)]
        self.app.send(*[step for x, y in points for step in (("move", x, y), ("click", 1))])
        self.app.wait_dot(*points[-1], "the last point is placed")
        self.app.choose("hermite")
        target = points[10]
        self.app.move(target[0] + 1, target[1] + 1)
        self.wait_highlight(target, "hovering picks the point")
        before = self.app.frames()
        self.app.send(*[("move", target[0] + i % 7 - 3, target[1] + i % 5 - 2) for i in range(1000)])
        self.app.click(650, 100)
        self.app.wait_dot(650, 100, "the click after 1,000 hover events shows")
        drawn = self.app.frames() - before
        # The click's press and release draw two frames; the hovers over the picked point none.
        self.assertLessEqual(drawn, 5, "1,000 hover events inside one pick box drew %d frames" % drawn)
        self.assertTrue(self.app.looks(*harness.highlight_pixel(target), HIGHLIGHT) or
                        self.app.has_dot(*target), "the hovered point is gone")

    def test_closing_the_window_ends_the_program_normally(self):
        self.app.click(200, 300)
        self.app.click(300, 200)
        self.app.wait_dot(300, 200, "a click places a point")
        self.app.choose("hermite")
        self.app.choose("barycentric")
        self.enter_triangle(self.TRIANGLE)
        self.app.move(150, 200)
        self.app.wait_lines(1, "the probe prints a line")
        status = self.app.close_window()
        # In the sanitizer build LeakSanitizer checks the heap at this exit.
        self.assertEqual(status, 0, "closing the window: exit status %s, standard error: %s"
                         % (status, self.app.errors()))
        self.assertNotIn("Sanitizer", self.app.errors())


class HuntedFaultsTest(SplineTest):
    """Faults a hunt on the real program found, each mended; every test here failed before."""

    def place(self, points):
        for p in points:
            self.app.move(600, 460)
            self.app.click(*p)
        self.app.wait_dot(*points[-1], "the last point is placed")

    @unittest.skipUnless(facts.EXPLORE, "the exploring keys are not built in (SPLINE_EXPLORE=OFF)")
    def test_a_drag_cut_short_by_the_menu_is_kept_for_undo(self):
        points = [(150, 300), (250, 300), (350, 300)]
        self.place(points)
        self.app.move(*points[1])
        self.wait_highlight(points[1], "hovering picks point 2")
        self.app.press(1)
        for k in range(1, 5):
            self.app.move(250, 300 - 50 * k)
        self.app.wait_dot(250, 100, "the drag moves point 2")
        # The right button opens the menu while the left is still down; the menu takes the
        # left button's release.
        self.app.send(("press", 3), ("release", 3))
        entry = (250 + harness.MENU_ENTRY_X_OFFSET, 100 + harness.MENU_ENTRY_OFFSET["clear"])
        self.app._wait_menu(*entry, True, "the menu opens during the drag")
        self.app.release(1)
        self.app.send(("move", *entry), ("click", 1))
        self.app._wait_menu(*entry, False, "the menu closes after Clear")
        wait_until(lambda: self.app.dot_pixels(150, 300) == 0, "Clear wipes the points")
        self.app.move(500, 450)
        self.app.key("u")
        self.app.wait_dot(250, 100, "u gives the points back with point 2 where the drag left it")
        self.assertTrue(self.app.has_dot(150, 300) and self.app.has_dot(350, 300), "points 1 and 3 came back")
        self.assertEqual(self.app.dot_pixels(250, 300), 0, "point 2 came back at its place before the drag")

    @unittest.skipUnless(facts.EXPLORE, "the exploring keys are not built in (SPLINE_EXPLORE=OFF)")
    def test_undo_keeps_the_curve(self):
        points = [(100, 300), (220, 150), (340, 330), (460, 160), (580, 320)]
        self.place(points)
        self.app.choose("hermite")
        self.app.move(600, 460)
        self.assert_curve_through_soon(points, "the curve through five points")
        self.app.key("u")
        wait_until(lambda: self.app.dot_pixels(*points[-1]) == 0, "u takes the fifth point away")
        self.assert_curve_through_soon(points[:4], "after u the curve through the four points left")

    def assert_curve_through_soon(self, points, what):
        samples = curve_only_samples(points)
        wait_until(lambda: all(self.app.any_of(x, y, 2, (CURVE,)) for x, y in samples[:3]), what)
        self.assert_curve_through(points, what)

    def test_a_press_after_the_window_moved_under_the_pointer_drags_nothing_it_left(self):
        points = [(200, 300), (450, 300)]
        self.place(points)
        self.app.move(*points[0])
        self.wait_highlight(points[0], "hovering picks point 1")
        # The window moves 150 pixels right under the resting pointer: the pointer is now over
        # empty canvas at (50, 300), and no hover tells the program.
        self.app.move_window(harness.WINDOW_ORIGIN[0] + 150, harness.WINDOW_ORIGIN[1])
        self.app.press(1)
        for k in range(1, 4):
            self.app.move(50 + 20 * k, 300 + 30 * k)
        self.app.release(1)
        self.app.wait_dot(50, 300, "the press on empty canvas places a point where it is")
        self.assertTrue(self.app.has_dot(*points[0]), "point 1 was dragged from where the pointer had left it")
        self.assertEqual(self.app.dot_pixels(110, 390), 0, "a point was dragged to where the pointer went")

    def test_the_square_goes_when_the_pointer_leaves_the_point(self):
        self.place([(300, 250)])
        self.app.move(300, 250)
        self.wait_highlight((300, 250), "hovering picks the point")
        self.app.move(340, 250)
        self.app.wait_colour(*harness.highlight_pixel((300, 250)), GREY, "the square goes with the pick")
        self.assertTrue(self.app.has_dot(300, 250), "the point itself stays")

    def test_the_program_ends_when_its_window_is_destroyed(self):
        self.place([(300, 250)])
        self.app.destroy_window()
        status = self.app.wait_exit("the window was destroyed by another client")
        self.assertEqual(status, 0, "exit status %s, standard error: %s" % (status, self.app.errors()))
        self.assertEqual(self.app.errors().strip(), "", "the program said something on standard error")

    @unittest.skipUnless(facts.EXPLORE, "the exploring keys are not built in (SPLINE_EXPLORE=OFF)")
    def test_an_arrow_never_moves_a_point_outside_the_window_the_other_way(self):
        self.place([(330, 200), (100, 400)])
        self.app.resize(325, 300)
        wait_until(lambda: self.app.geometry()[2:] == (325, 300), "the window is 325 by 300")
        self.app.move(324, 200)
        self.app.wait_colour(*harness.highlight_pixel((330, 200)), HIGHLIGHT, "hovering at the edge picks the point")
        self.app.key("Right")
        self.app.resize(*harness.WINDOW_SIZE)
        self.app.move(600, 460)
        self.app.wait_dot(330, 200, "Right left the point where it was, outside the narrow window")
        self.assertFalse(self.app.has_dot(324, 200), "Right moved the point left, to the window's edge")

    @unittest.skipUnless(facts.EXPLORE, "the exploring keys are not built in (SPLINE_EXPLORE=OFF)")
    def test_shift_click_inserts_on_the_nearest_edge_where_edges_cross(self):
        # Edges 1 (points 1 to 2) and 3 (points 3 to 4) cross near (200, 200); the click lies on
        # edge 3 and 4.2 pixels from edge 1.
        self.place([(100, 100), (300, 300), (300, 100), (100, 300)])
        self.app.send(("move", 203, 197), ("key_down", "Shift_L"), ("click", 1), ("key_up", "Shift_L"))
        self.app.wait_dot(203, 197, "the inserted point is drawn")
        self.app.move(600, 460)
        for place in [(150, 150), (250, 250)]:
            self.assertTrue(self.app.any_of(*place, 1, (POLYGON,)),
                            "edge 1 still runs through %s: the point went onto edge 3" % (place,))

    def test_a_quick_chord_leaves_no_menu_window_over_the_canvas(self):
        self.place([(200, 300), (500, 120)])
        # The right press, a left click and the right release in one batch: the toolkit closes
        # its menu at the left press and yet shows its window; the program takes it away.
        self.app.send(("move", 22, 213), ("press", 3), ("click", 1), ("release", 3))
        inside = (100, 250)  # under where the menu's window would stay
        # A later click away from it is drawn once the toolkit has done the chord's work.
        self.app.click(600, 450)
        self.app.wait_dot(600, 450, "a click after the chord is drawn")
        wait_until(lambda: not self.app.menu_window_shown(), "the menu's window goes away after the chord")
        self.app.click(*inside)
        self.app.wait_dot(*inside, "a click where the menu's window stood places a point")
        self.app.choose("hermite")
        self.app.move(600, 460)
        wait_until(lambda: self.app.any_of(350, 210, 40, (CURVE,)), "the menu still works: the curve is drawn")

    def test_a_new_programs_first_menu_is_painted(self):
        # Without a window manager the toolkit drew a new program's first menu before the
        # server showed it, and it stayed black until the pointer crossed it.
        for run in range(3):
            with self.subTest(run=run):
                self.restart()
                self.app.move(300, 200)
                self.app.open_menu()
                self.wait_menu_painted((300, 200))

    def test_a_click_outside_the_window_ends_the_menu(self):
        # One right click, and two in one batch (a quick double click on the right button);
        # without a window manager the toolkit's menu never heard a click outside the window.
        for clicks in (1, 2):
            with self.subTest(right_clicks_in_one_batch=clicks):
                self.restart()
                self.app.send(("move", 300, 200), *[("click", 3)] * clicks)
                self.wait_menu_painted((300, 200))
                # The menu takes the pointer a moment after it opens (a busy machine may paint it
                # first): the click outside comes once it holds it, as a hand's would.
                wait_until(self.app.pointer_held, "the open menu holds the pointer")
                self.app.send(("move_screen", self.app.origin[0] // 2, self.app.origin[1] // 2), ("click", 1))
                wait_until(lambda: not self.app.menu_window_shown(), "a click outside the window ends the menu")
                self.app.click(600, 450)
                self.app.wait_dot(600, 450, "the next click in the window places a point")
                self.app.choose("hermite")
                self.app.click(300, 300)
                self.app.move(450, 460)
                wait_until(lambda: self.app.any_of(450, 375, 40, (CURVE,)), "the menu still works: the curve is drawn")

    def wait_menu_painted(self, opened_at):
        """Waits until the menu opened at `opened_at` shows its first entry painted: some of
        the toolkit's menu grey there, not the black of a window it has not drawn."""
        entry = (opened_at[0] + harness.MENU_ENTRY_X_OFFSET, opened_at[1] + harness.MENU_ENTRY_OFFSET["hermite"])
        try:
            wait_until(lambda: self.app.any_of(*entry, 6, (harness.MENU_GREY,)), "the menu is painted")
        except harness.E2EFailure:
            raise harness.E2EFailure("the menu is not painted: at %s the screen shows %s"
                                     % (entry, harness.describe(self.app.colour(*entry)))) from None

    def test_drags_across_the_window_edge_under_a_window_manager(self):
        # A server of its own, with a window manager (twm) framing the window: drags that
        # leave and enter the window go through the toolkit's XInput2 handling, whose
        # unfreed event data the sanitizer build must not report as the program's leak.
        if not harness.window_manager_available():
            self.skipTest("twm is not installed; scripts/install-deps.sh test installs it")
        server = harness.XServer()
        manager = harness.start_window_manager(server)
        app = None
        try:
            app = harness.Spline(PROGRAM, server, window_manager=True)
            app.click(640, 250)
            app.wait_dot(640, 250, "a click places a point under the window manager")
            app.move(640, 250)
            self.wait_highlight_of(app, (640, 250))
            app.press(1)
            for _ in range(10):
                app.send(*[("move", 640 + (120 if k % 2 else 0), 250) for k in range(40)])
            app.move(600, 250)
            app.release(1)
            app.wait_dot(600, 250, "the drag, out of the window and back 200 times, ends where it was released")
            status = app.close_window()
            self.assertEqual(status, 0, "closing the window: exit status %s, standard error: %s"
                             % (status, app.errors()))
        finally:
            if app is not None:
                app.stop()
            harness.terminate(manager)
            server.stop()

    def wait_highlight_of(self, app, p):
        app.wait_colour(*harness.highlight_pixel(p), HIGHLIGHT, "hovering picks the point")

    def test_a_window_too_large_to_present_shrinks_and_goes_on(self):
        self.app.move(200, 200)
        self.app.resize(32767, 32767)
        try:
            wait_until(lambda: self.app.geometry()[2:] == (32767, 30518),
                       "the window asks for the largest size it can present, 32767 by 30518")
        except Exception:
            self.fail("the program did not keep to a size it can present (running: %s): %s"
                      % (self.app.running(), self.app.errors()))
        # Frames of a billion pixels are slow to draw and send: back to the first size, where
        # a click shows the program went on.
        self.app.resize(*facts.WINDOW_SIZE)
        wait_until(lambda: self.app.geometry()[2:] == facts.WINDOW_SIZE, "the window is back to its first size")
        self.app.click(100, 120)
        self.app.wait_dot(100, 120, "after the resizes a click places a point", timeout=harness.TIMEOUT * 3)
        self.assertTrue(self.app.running())


@unittest.skipUnless(facts.EXPLORE, "the exploring keys are not built in (SPLINE_EXPLORE=OFF)")
class HoldsAroundTheMenuTest(SplineTest):
    """Drags and holds around the menu and the keys: the menu's opening ends every drag and
    hold, a press the toolkit keeps for itself drags as one change, and keys that change the
    data wait for the hand."""

    REST = (660, 470)
    FAR = (600, 120)          # empty canvas, far from every point and away from the menu

    def test_right_press_move_release_on_an_entry_chooses_it(self):
        # Each entry in turn, from a canvas with points on it; what each leads to shows it
        # was chosen, and a right click alone still leaves the menu open for a second click.
        points = [(100, 300), (250, 150), (400, 300)]
        for point in points:
            self.app.click(*point)
        self.app.choose_in_one_press("hermite")
        self.assert_curve_through(points, "after pressing, moving onto Hermite and releasing")

        self.app.choose_in_one_press("clear")
        wait_until(lambda: not self.app.has_dot(*points[1]), "Clear chosen in one press removes the points")

        self.app.choose_in_one_press("barycentric")
        self.enter_triangle([(100, 150), (300, 150), (100, 350)])
        self.app.move(150, 200)
        lines = self.app.wait_lines(1, "in the barycentric mode chosen in one press, a move prints")
        self.assertEqual(lines[-1], "( 0.50 , 0.25 , 0.25 )")

        self.app.move(500, 400)
        entry = self.app.open_menu()
        self.assertTrue(self.app.menu_window_shown(), "a right click without a move closed the menu")
        self.app.move(*entry)
        self.app.send(("click", 1))
        self.app._wait_menu(*entry, False, "the menu closes on the second click")

    def place(self, points):
        for p in points:
            self.app.move(*self.REST)
            self.app.click(*p)
        self.app.wait_dot(*points[-1], "the last point is placed")
        self.app.move(*self.REST)

    def open_menu_during_hold(self):
        """Presses the right button while the left is held, waits for the menu, releases both."""
        self.app.send(("press", 3), ("release", 3))
        x, y = self.app.pointer()
        entry = (x + harness.MENU_ENTRY_X_OFFSET, y + harness.MENU_ENTRY_OFFSET["hermite"])
        self.app._wait_menu(*entry, True, "the menu opens while the left button is held")
        self.app.release(1)
        return entry

    def press_away_and_move(self, entry):
        """Closes the menu with a left press on empty canvas far away, moves with it held, and
        lets go."""
        self.app.send(("move", *self.FAR), ("press", 1))
        self.app._wait_menu(*entry, False, "the press away closes the menu")
        self.app.send(*[("move", self.FAR[0] - 5 * k, self.FAR[1] + 7 * k) for k in range(1, 8)])
        self.app.send(("release", 1), ("move", *self.REST))

    def test_a_handle_drag_cut_short_by_the_menu_stops_there(self):
        points = [(150, 300), (350, 300), (550, 300)]
        self.place(points)
        self.app.choose("hermite")
        self.app.move(*self.REST)
        self.app.key_changing("t", "t shows the handles")
        before = self.app.picture()
        # Point 2's tangent is P3 - P1 = (400, 0): its end P + T/3 is at (483, 300).
        self.app.send(("move", 483, 300), ("press", 1), ("move", 483, 290), ("move", 483, 280))
        self.app.wait_picture(lambda picture: picture != before, "the handle drag bends the curve")
        entry = self.open_menu_during_hold()
        self.press_away_and_move(entry)
        self.app.key("u")
        self.app.wait_picture(lambda picture: picture == before,
                              "one undo gives back the curve before the handle drag: the drag ended "
                              "at the menu and the press after it changed nothing")

    def test_a_vertex_drag_cut_short_by_the_menu_stops_there(self):
        triangle = [(150, 380), (350, 200), (500, 420)]
        self.app.choose("barycentric")
        self.app.move(*self.REST)
        for vertex in triangle:
            self.app.click(*vertex)
        self.app.wait_colour(330, 330, TRIANGLE_FILL, "the triangle is filled")
        self.app.move(*self.REST)
        self.app.key_changing("b", "b shows the numbers")
        before = self.app.picture()
        self.app.send(("move", *triangle[1]), ("press", 1), ("move", 350, 190), ("move", 350, 180))
        self.app.wait_picture(lambda picture: picture != before, "the vertex drag moves the triangle")
        entry = self.open_menu_during_hold()
        self.press_away_and_move(entry)
        self.app.key("u")
        # Undo forgets the cursor's weights; a hover at the same place shows them again.
        self.app.send(("move", self.REST[0] - 10, self.REST[1]), ("move", *self.REST))
        self.app.wait_picture(lambda picture: picture == before,
                              "one undo gives back the triangle before the vertex drag")

    def test_the_press_that_closes_the_menu_drags_as_one_change(self):
        points = [(150, 300), (450, 150), (550, 300)]
        self.place(points)
        self.app.move(120, 420)
        entry = self.app.open_menu()
        # The press that closes the menu lands on point 2 and is held: the point follows the
        # hand (the menu's close picked it), and the whole drag is one change.
        self.app.send(("move", *points[1]), ("press", 1))
        self.app._wait_menu(*entry, False, "the press on the point closes the menu")
        self.app.send(*[("move", points[1][0] - 3 * k, points[1][1] + 4 * k) for k in range(1, 31)])
        moved = (points[1][0] - 90, points[1][1] + 120)
        self.app.send(("release", 1), ("move", *self.REST))
        self.app.wait_dot(*moved, "the held press drags the point")
        self.app.key("u")
        self.app.wait_dot(*points[1], "one undo puts the point back where the drag began")
        self.assertFalse(self.app.has_dot(*moved), "the dragged point stayed where the drag left it")

    def test_delete_during_a_handle_drag_waits_for_the_release(self):
        # Point 2's end P - T/3 lies on point 1, which the hover there picks as well.
        points = [(300, 300), (260, 270), (180, 210)]
        self.place(points)
        self.app.choose("hermite")
        self.app.move(*self.REST)
        self.app.key_changing("t", "t shows the handles")
        self.app.move(*points[0])
        self.wait_highlight(points[0], "the hover picks point 1")
        self.app.send(("press", 1), ("move", 310, 320))
        self.app.key("Delete")
        self.app.send(("move", 320, 340), ("release", 1), ("move", *self.REST))
        self.app.key_changing("t", "t takes the handles away")
        self.assertTrue(self.app.has_dot(*points[0]), "Delete during the handle drag removed point 1")
        self.assertTrue(self.app.has_dot(*points[2]), "Delete during the handle drag removed point 3")


@unittest.skipUnless(facts.EXPLORE, "the exploring keys are not built in (SPLINE_EXPLORE=OFF)")
class ExploringKeysTest(SplineTest):
    """The keys in the real window: each overlay shows, and switching it off gives back the
    exact picture; Delete, undo and redo; nothing but barycentric lines on standard output."""

    POINTS = [(90, 380), (200, 160), (340, 330), (470, 140), (610, 300)]
    TRIANGLE = [(140, 120), (560, 180), (260, 440)]
    REST = (660, 470)  # where the pointer waits: over the window, on no point

    def place_points(self):
        for p in self.POINTS:
            self.app.click(*p)
        self.app.wait_dot(*self.POINTS[-1], "the last point is placed")
        self.app.move(*self.REST)

    def toggle_and_back(self, on_keys, off_keys, what, shows):
        """Presses `on_keys`, one at a time, each changing the picture, and `shows(screen)`
        must hold; then `off_keys`: the picture must be exactly what it was before."""
        before = self.app.picture()
        for name in on_keys:
            self.app.key_changing(name, "%s: %s changes the picture" % (what, name))
        wait_until(lambda: shows(self.app.screen()), "%s shows its overlay" % what)
        for name in off_keys[:-1]:
            self.app.key_changing(name, "%s: %s changes the picture" % (what, name))
        self.app.key(off_keys[-1])
        self.app.wait_picture(lambda picture: picture == before,
                              "%s pressed again gives back exactly the picture before" % what)

    def near(self, x, y, colour, radius=2):
        return lambda screen: self.app.any_of(x, y, radius, (colour,), screen)

    def test_each_overlay_shows_and_goes_without_a_trace(self):
        self.place_points()
        self.app.choose("hermite")
        self.app.move(*self.REST)
        wait_until(lambda: self.app.any_of(200, 160, 12, (CURVE,)), "the curve is drawn")
        # Point 1's tangent is P2 - P0 = (250, -50): its handle ends a third of it away.
        handle_end = (200 + 250 / 3, 160 - 50 / 3)
        self.toggle_and_back(["t"], ["t"], "t", self.near(*handle_end, harness.TANGENT))
        # The first sample after a segment start lies on the curve; sample dots are black.
        self.toggle_and_back(["s"], ["s"], "s", lambda screen: self.app.any_of(150, 270, 40, (harness.SAMPLE,), screen))
        self.toggle_and_back(["h"], ["h"], "h", self.near(30, 30, harness.HELP_PANEL))
        self.toggle_and_back(["F1"], ["F1"], "F1", self.near(30, 30, harness.HELP_PANEL))
        self.toggle_and_back(["bracketleft", "bracketleft"], ["bracketright", "bracketright"], "[ twice",
                             lambda screen: self.app.any_of(20, 485, 10, (harness.OVERLAY_TEXT,), screen))
        self.toggle_and_back(["t", "s", "h", "bracketright"], ["Escape"], "every overlay on, then Escape,",
                             self.near(30, 30, harness.HELP_PANEL))

        self.app.choose("barycentric")
        self.app.move(*self.REST)
        self.enter_triangle(self.TRIANGLE)
        self.app.move(320, 250)
        self.app.wait_lines(1, "the probe prints a line")
        # Vertex 1's label stands right of and above the vertex; the weights text beside the cursor.
        self.toggle_and_back(["b"], ["b"], "b", lambda screen: (
            self.app.any_of(self.TRIANGLE[0][0] + 11, self.TRIANGLE[0][1] - 13, 6, (harness.OVERLAY_TEXT,), screen) and
            self.app.any_of(380, 270, 30, (harness.OVERLAY_TEXT,), screen)))

    def test_thick_lines_double_every_line_and_dot_and_go_without_a_trace(self):
        self.place_points()
        self.app.choose("hermite")
        self.app.move(*self.REST)
        wait_until(lambda: self.app.any_of(200, 160, 12, (CURVE,)), "the curve is drawn")
        # Round the middle of the polygon's first edge, away from the dots and the curve: how
        # many of its pixels show; and how many of a dot's 20 by 20 square show its colour.
        a, b = self.POINTS[0], self.POINTS[1]
        middle = ((a[0] + b[0]) // 2, (a[1] + b[1]) // 2)

        def polygon_pixels(screen):
            return sum(harness.close(self.app.colour(middle[0] + dx, middle[1] + dy, screen), POLYGON)
                       for dx in range(-5, 6) for dy in range(-5, 6))

        def dot_pixels(screen):
            p = self.POINTS[2]
            return sum(harness.close(self.app.colour(p[0] + dx, p[1] + dy, screen), POINT)
                       for dx in range(-10, 10) for dy in range(-10, 10))

        thin = self.app.screen()
        thin_line, thin_dot = polygon_pixels(thin), dot_pixels(thin)
        self.assertGreater(thin_line, 0, "test set-up: the polygon passes the place looked at")
        self.assertLessEqual(thin_dot, 100, "a dot is 10 by 10 pixels")
        self.toggle_and_back(["w"], ["w"], "w", lambda screen: (
            polygon_pixels(screen) >= 1.7 * thin_line and dot_pixels(screen) >= 200))

    def test_delete_and_undo_and_redo(self):
        self.place_points()
        victim = self.POINTS[2]
        self.app.move(*victim)
        self.wait_highlight(victim, "hovering picks the point")
        # Undo brings the point back under the resting pointer, picked as a hover there picks it.
        untouched = self.app.picture()
        self.app.key("Delete")
        wait_until(lambda: self.app.dot_pixels(*victim) == 0, "Delete removes the picked point")
        # The polygon closes up: points 1 and 3 are now joined directly.
        middle = ((self.POINTS[1][0] + self.POINTS[3][0]) // 2, (self.POINTS[1][1] + self.POINTS[3][1]) // 2)
        wait_until(lambda: self.app.any_of(*middle, 1, (POLYGON,)), "the polygon closes up over the deleted point")
        self.app.key("ctrl+z")
        self.app.wait_picture(lambda picture: picture == untouched,
                              "Ctrl+Z brings the point back at the same pixels")
        self.app.key("r")
        wait_until(lambda: self.app.dot_pixels(*victim) == 0, "r deletes it again")
        self.app.key("u")
        self.app.wait_picture(lambda picture: picture == untouched, "u brings it back again, picked")
        self.app.key("Delete")
        wait_until(lambda: self.app.dot_pixels(*victim) == 0, "Delete after undo removes it without a move first")

    def test_undo_after_clear_brings_every_point_back(self):
        self.place_points()
        self.app.choose("hermite")
        self.app.move(*self.REST)
        wait_until(lambda: self.app.any_of(200, 160, 12, (CURVE,)), "the curve is drawn")
        before_clear = self.app.picture()
        self.app.choose("clear")
        self.app.move(*self.REST)
        wait_until(lambda: all(self.app.dot_pixels(*p) == 0 for p in self.POINTS), "Clear wipes the points")
        self.app.key("u")
        self.app.wait_picture(lambda picture: picture == before_clear,
                              "u after Clear brings back every point and the curve")

    def test_only_barycentric_lines_with_every_overlay_on(self):
        self.app.move(*self.REST)
        self.app.key("t", "s", "bracketleft")
        self.app.choose("barycentric")
        self.enter_triangle(self.TRIANGLE)
        self.app.key("h", "b")
        cursors = [(320, 250), (330, 260), (100, 400), (600, 100)]
        for k, cursor in enumerate(cursors, start=1):
            self.app.move(*cursor)
            lines = self.app.wait_lines(k, "one line per movement with every overlay on")
            self.assertEqual(lines[-1], barycentric_line(self.TRIANGLE, cursor))
        self.app.key("u", "r", "Delete", "Escape")
        self.app.move(325, 255)
        lines = self.app.wait_lines(len(cursors) + 1, "a movement after more keys prints a line")
        self.assertEqual(len(lines), len(cursors) + 1, "the keys printed something")

@unittest.skipUnless(facts.EXPLORE, "the exploring keys are not built in (SPLINE_EXPLORE=OFF)")
class CurveFamiliesTest(SplineTest):
    """Keys 1 to 7, a and k in the real window: each family is drawn where its formula (worked
    out here) puts it, 1 gives back the program's own picture, a and k come and go without a
    trace, and points on one spot cost no family its curve."""

    POINTS = [(90, 380), (200, 160), (340, 330), (470, 140), (610, 300)]
    REST = (660, 470)  # where the pointer waits: over the window, on no point

    def draw_curve(self, points):
        for p in points:
            self.app.click(*p)
        self.app.wait_dot(*points[-1], "the last point is placed")
        self.app.choose("hermite")
        self.app.move(*self.REST)
        self.app.wait_picture(lambda picture: self.app.any_of(*curve_only_samples(points)[2], 2, (CURVE,)),
                              "the curve is drawn")

    def family_key(self, family):
        return facts.KEYS[family][0]

    def test_each_family_is_drawn_where_its_formula_puts_it(self):
        self.draw_curve(self.POINTS)
        own = self.app.picture()
        hermite = hermite_curve(self.POINTS)
        for family, formula in curve_families.FAMILIES.items():
            expected = formula(self.POINTS)
            # The check must tell the family from the Hermite curve: somewhere they are far apart.
            apart = max(min(math.dist(p, q) for q in hermite[::5]) for p in expected[::15])
            self.assertGreater(apart, 8, "test set-up: %s lies on the Hermite curve" % family)
            self.app.key_changing(self.family_key(family), "%s changes the picture" % family)
            self.app.wait_picture(lambda picture: all(
                self.app.any_of(x, y, 2, (CURVE,)) for x, y in curve_only_samples(self.POINTS, curve=expected)[:3]),
                "%s is drawn" % family)
            self.assert_curve_through(self.POINTS, family, curve=expected)
        self.app.key(self.family_key("hermite"))
        self.app.wait_picture(lambda picture: picture == own, "1 gives back exactly the program's own picture")

    def test_with_the_probe_every_family_is_marked_at_its_place_nearest_the_pointer(self):
        self.draw_curve(self.POINTS)
        self.app.move(300, 250)
        self.app.key_changing("a", "a draws every family")
        self.app.key_changing("p", "p shows the probe")
        pointer = (302, 248)
        self.app.move(*pointer)
        cream = facts.COLOURS["help_panel"]
        for family, formula in curve_families.FAMILIES.items():
            if family == "hermite":
                continue  # the chosen one carries the probe's own marker
            # The family's point nearest the pointer, from its samples worked out here (the
            # marker's disc has a radius of 6: its ring shows the family's colour, its centre cream).
            samples = formula(self.POINTS)
            dense = [(a[0] + (b[0] - a[0]) * k / 8, a[1] + (b[1] - a[1]) * k / 8)
                     for a, b in zip(samples, samples[1:]) for k in range(8)]
            nearest = min(dense, key=lambda q: math.dist(q, pointer))
            colour = facts.COLOURS["family_" + family.replace("-", "_")]
            what = "%s's marker at its point nearest the pointer, %s" % (family, (round(nearest[0]), round(nearest[1])))
            try:
                wait_until(lambda: self.app.any_of(*nearest, 1, (cream,)) and self.app.any_of(*nearest, 6, (colour,)), what)
            except E2EFailure:
                raise E2EFailure("%s: the screen shows %s there" % (what, harness.describe(self.app.colour(*nearest)))) from None

    def test_c_closes_the_polygon_and_every_curve_round_the_loop(self):
        self.draw_curve(self.POINTS)
        own = self.app.picture()
        self.app.key_changing("c", "c closes the polygon and the curve")
        # The polygon's closing edge, from the last point back to the first, half-way along.
        first, last = self.POINTS[0], self.POINTS[-1]
        middle = ((first[0] + last[0]) / 2, (first[1] + last[1]) / 2)
        wait_until(lambda: self.app.any_of(*middle, 2, (POLYGON,)), "the polygon's closing edge is drawn")
        for family, formula in curve_families.CLOSED_FAMILIES.items():
            if family != "hermite":
                self.app.key_changing(self.family_key(family), "%s changes the picture" % family)
            expected = formula(self.POINTS)
            # The closing piece's samples, away from the dots and the closing edge.
            closing = [p for p in expected[-curve_families.S:][::10]
                       if min(math.dist(p, q) for q in self.POINTS) > 14 and
                       distance_to_segment(p, last, first) > 6]
            self.assertGreater(len(closing), 3, "test set-up: %s's closing piece is hidden" % family)
            try:
                wait_until(lambda: all(self.app.any_of(*p, 2, (CURVE,)) for p in closing), "%s closes its loop" % family)
            except E2EFailure:
                raise E2EFailure("%s's closing piece is not drawn where its formula puts it: missing near %s" % (
                    family, [(round(p[0]), round(p[1])) for p in closing if not self.app.any_of(*p, 2, (CURVE,))][:3])) from None
        self.app.key(self.family_key("hermite"))
        self.app.key("c")
        self.app.wait_picture(lambda picture: picture == own, "c again, and 1, give back the open picture exactly")

    def test_all_families_and_the_comb_come_and_go_without_a_trace(self):
        self.draw_curve(self.POINTS)
        own = self.app.picture()
        self.app.key_changing("a", "a changes the picture")
        screen = self.app.screen()
        # The others beneath the chosen Hermite curve, each in its own colour where only it runs;
        # the legend's panel in the upper right.
        hermite = hermite_curve(self.POINTS)
        for family, formula in curve_families.FAMILIES.items():
            expected = [p for p in formula(self.POINTS) if min(math.dist(p, q) for q in hermite[::3]) > 6]
            colour = facts.COLOURS["family_" + family.replace("-", "_")]
            shown = [p for p in expected[::10] if self.app.any_of(*p, 2, (colour,), screen)]
            self.assertGreater(len(shown), len(expected[::10]) // 2,
                               "%s is not drawn in its colour where it runs (%d of %d places)"
                               % (family, len(shown), len(expected[::10])))
        self.assert_curve_through(self.POINTS, "the chosen curve on top", screen=screen)
        # The legend of seven families is too tall for the upper right above the fourth point: it
        # takes the lower right, its next corner.
        self.assertTrue(any(self.app.any_of(WIDTH - 20, y, 3, (harness.HELP_PANEL,), screen) for y in (20, HEIGHT - 30)),
                        "the legend's panel on the right")
        self.app.key("a")
        self.app.wait_picture(lambda picture: picture == own, "a pressed again gives back the picture")

        self.app.key_changing("k", "k changes the picture")
        self.assertTrue(self.app.any_of(20, HEIGHT - 15, 10, (harness.OVERLAY_TEXT,)), "the length in the corner")
        comb = facts.COLOURS["comb"]
        # The teeth stand off the curve: the comb's colour where the curve bends most.
        self.assertTrue(any(self.app.any_of(x, y, 40, (comb,)) for x, y in self.POINTS[1:-1]), "the comb is drawn")
        self.app.key("k")
        self.app.wait_picture(lambda picture: picture == own, "k pressed again gives back the picture")

    def test_the_bezier_curve_and_the_b_spline_on_knots_follow_their_formulas(self):
        # 6 the Bezier curve of the five points (Bernstein), 7 the cubic B-spline on clamped
        # uniform knots and { its degree 2 (Cox-de Boor), each worked out here.
        def bernstein_curve(points, samples=300):
            n = len(points) - 1
            return [tuple(sum(math.comb(n, k) * t ** k * (1 - t) ** (n - k) * points[k][a] for k in range(n + 1))
                          for a in range(2)) for t in (j / samples for j in range(samples + 1))]

        def b_spline_curve(points, degree, samples=300):
            n = len(points)
            knots = [min(max(i - degree, 0), n - degree) for i in range(n + degree + 1)]

            def basis(i, p, x):
                if p == 0:
                    last = knots[i + 1] == knots[-1] and x == knots[-1] and knots[i] < knots[i + 1]
                    return 1.0 if knots[i] <= x < knots[i + 1] or last else 0.0
                value = 0.0
                if knots[i + p] > knots[i]:
                    value += (x - knots[i]) / (knots[i + p] - knots[i]) * basis(i, p - 1, x)
                if knots[i + p + 1] > knots[i + 1]:
                    value += (knots[i + p + 1] - x) / (knots[i + p + 1] - knots[i + 1]) * basis(i + 1, p - 1, x)
                return value
            end = n - degree
            return [tuple(sum(basis(j, degree, x) * points[j][a] for j in range(n)) for a in range(2))
                    for x in (end * s / samples for s in range(samples + 1))]

        self.draw_curve(self.POINTS)
        hermite = hermite_curve(self.POINTS)
        for key, expected, what in ((facts.KEYS["bezier"][0], bernstein_curve(self.POINTS), "the Bezier curve"),
                                    (facts.KEYS["nurbs"][0], b_spline_curve(self.POINTS, 3), "the cubic B-spline"),
                                    (facts.KEYS["degree down"][0], b_spline_curve(self.POINTS, 2), "degree 2")):
            self.app.key_changing(key, "%s changes the picture" % what)
            far = [p for p in expected[::10] if min(math.dist(p, q) for q in hermite[::3]) > 6
                   and min(math.dist(p, q) for q in self.POINTS) > 12 and p[1] < HEIGHT - 60]
            self.assertGreater(len(far), 3, "test set-up: %s lies on the Hermite curve" % what)
            self.app.wait_picture(lambda picture: all(self.app.any_of(x, y, 2, (CURVE,)) for x, y in far[:6]),
                                  "%s is drawn where its formula puts it" % what)

    def test_a_double_click_costs_no_family_its_curve(self):
        # The third point clicked twice on one spot: two points there, a segment of no length.
        points = self.POINTS[:3] + [self.POINTS[2]] + self.POINTS[3:]
        for p in self.POINTS[:2]:
            self.app.click(*p)
        self.app.send(("move", *self.POINTS[2]), ("click", 1), ("click", 1))
        for p in self.POINTS[3:]:
            self.app.click(*p)
        self.app.wait_dot(*points[-1], "the last point is placed")
        self.app.choose("hermite")
        self.app.move(*self.REST)
        self.app.wait_picture(lambda picture: self.app.any_of(*curve_only_samples(points)[-1], 2, (CURVE,)),
                              "the curve is drawn to the end")
        for family, formula in curve_families.FAMILIES.items():
            expected = formula(points)
            self.app.key_changing(self.family_key(family), "%s changes the picture" % family)
            last = curve_only_samples(points, curve=expected)[-1]
            self.app.wait_picture(lambda picture: self.app.any_of(*last, 2, (CURVE,)),
                                  "%s is drawn to its last segment" % family)
            self.assert_curve_through(points, family + " through a doubled point", curve=expected)


@unittest.skipUnless(facts.EXPLORE, "the exploring keys are not built in (SPLINE_EXPLORE=OFF)")
class HandOnTheCurveTest(SplineTest):
    """The drags and keys that change what the curve is made of, in the real window."""

    POINTS = [(90, 380), (200, 160), (340, 330), (470, 140), (610, 300)]
    TRIANGLE = [(140, 120), (560, 180), (260, 440)]
    REST = (660, 470)

    def place_points(self):
        for p in self.POINTS:
            self.app.click(*p)
        self.app.wait_dot(*self.POINTS[-1], "the last point is placed")
        self.app.move(*self.REST)

    def test_a_dragged_handle_end_bends_the_curve_as_the_hermite_rule_with_that_tangent(self):
        self.place_points()
        self.app.choose("hermite")
        self.app.move(*self.REST)
        self.app.wait_picture(lambda picture: self.app.any_of(*curve_only_samples(self.POINTS)[2], 2, (CURVE,)),
                              "the curve is drawn")
        self.app.key_changing("t", "t shows the handles")
        before = self.app.picture()
        # Point 2's tangent is P3 - P1 = (270, -20): its end P + T/3 is at (430, 323.3).
        p = self.POINTS[2]
        to = (400, 250)
        self.app.drag((430, 323), [(420, 300), to])
        tangent = (3 * (to[0] - p[0]), 3 * (to[1] - p[1]))
        expected = hermite_curve(self.POINTS, {2: tangent})
        apart = max(min(math.dist(a, b) for b in hermite_curve(self.POINTS)[::3]) for a in expected[::15])
        self.assertGreater(apart, 15, "test set-up: the hand's tangent changes too little")
        self.app.move(*self.REST)
        probes = curve_only_samples(self.POINTS, curve=expected)
        self.app.wait_picture(lambda picture: all(self.app.any_of(x, y, 2, (CURVE,)) for x, y in probes[:5]),
                              "the curve follows the hand's tangent")
        self.assert_curve_through(self.POINTS, "the curve with a hand-set tangent", curve=expected)
        hand = facts.COLOURS["hand_tangent"]
        self.assertTrue(self.app.any_of(*to, 3, (hand,)), "the hand-set handle in its own colour")
        self.app.key("u")
        self.app.wait_picture(lambda picture: picture == before, "undo gives back the rule's tangent and curve")

    def test_shift_click_inserts_a_point_on_an_edge(self):
        self.place_points()
        # 5 pixels off the edge from point 1 to point 2, toward its outer side.
        new = (274, 242)
        self.app.send(("move", *new), ("key_down", "Shift_L"), ("click", 1), ("key_up", "Shift_L"))
        self.app.wait_dot(*new, "the inserted point is drawn")
        self.app.move(*self.REST)
        screen = self.app.screen()
        # The polygon runs from point 1 through the new point: 15 pixels along that edge, 4
        # pixels off the old edge, it is drawn.
        self.assertTrue(self.app.any_of(264, 231, 1, (POLYGON,), screen), "the polygon runs through the new point")
        # A plain click would have joined the new point to the last one: no such edge.
        last = self.POINTS[-1]
        middle = ((last[0] + new[0]) / 2, (last[1] + new[1]) / 2)
        self.assertFalse(self.app.any_of(*middle, 3, (POLYGON,), screen), "an edge from the last point to the new one")

    def test_the_arrows_move_the_picked_dot(self):
        self.place_points()
        p = self.POINTS[2]
        self.app.move(*p)
        self.wait_highlight(p, "the point is picked")
        self.app.key("Right")
        self.app.key("shift+Down")
        self.app.wait_dot(p[0] + 1, p[1] + 10, "the dot moved one pixel right and ten down")
        self.assertFalse(self.app.has_dot(*p), "the dot left its old place")

    def test_dragging_a_vertex_with_b_on_moves_the_fill_and_prints_only_after(self):
        self.app.choose("barycentric")
        self.app.move(*self.REST)
        self.enter_triangle(self.TRIANGLE)
        self.app.key_changing("b", "b shows the numbers")
        vertex = self.TRIANGLE[1]
        self.app.move(*vertex)
        before = len(self.app.wait_lines(1, "the hover over the vertex prints"))
        moved = (620, 300)
        new = [self.TRIANGLE[0], moved, self.TRIANGLE[2]]
        # A place inside the new triangle, outside the old one, near the moved vertex.
        inside = (0.8 * moved[0] + 0.1 * new[0][0] + 0.1 * new[2][0], 0.8 * moved[1] + 0.1 * new[0][1] + 0.1 * new[2][1])
        self.app.send(("press", 1), ("move", 590, 240), ("move", *moved))
        self.app.wait_colour(round(inside[0]), round(inside[1]), TRIANGLE_FILL, "the fill follows the vertex")
        self.app.release(1)
        self.assertEqual(len(self.app.lines()), before, "a line was printed while the button was held")
        cursor = (330, 260)
        self.app.move(*cursor)
        lines = self.app.wait_lines(before + 1, "the next movement prints")
        self.assertEqual(lines[-1], barycentric_line(new, cursor))

    def test_the_status_line_comes_and_goes_without_a_trace(self):
        self.place_points()
        before = self.app.picture()
        self.app.key_changing("i", "i shows the status line")
        self.assertTrue(self.app.any_of(WIDTH // 2, HEIGHT - 3, 1, (harness.HELP_PANEL,)), "the status line's strip")
        self.app.key("i")
        self.app.wait_picture(lambda picture: picture == before, "i pressed again gives back the picture")


class ProbeTest(SplineTest):
    """p: a marker on the curve at the parameter of the place nearest the pointer, with the
    weights the points carry there; on the triangle, its three areas tinted."""
    POINTS = [(60, 300), (160, 120), (320, 340), (360, 200), (470, 150), (620, 310)]
    REST = (650, 470)
    PROBE = facts.COLOURS["probe"]
    CREAM = facts.COLOURS["help_panel"]
    TEXT = facts.COLOURS["overlay_text"]

    def draw_curve(self):
        for p in self.POINTS:
            self.app.click(*p)
        self.app.wait_dot(*self.POINTS[-1], "the last point is placed")
        self.app.choose("hermite")
        self.app.move(*self.REST)
        self.app.wait_picture(lambda picture: self.app.any_of(*curve_only_samples(self.POINTS)[-1], 2, (CURVE,)),
                              "the curve is drawn")

    def wait_marker(self, at, what):
        """The marker: a black ring around a cream centre, at `at`."""
        self.app.wait_picture(lambda picture: self.app.any_of(*at, 1, (self.CREAM,))
                              and self.app.any_of(*at, 6, (self.PROBE,)), what)

    def test_the_marker_stands_on_the_curve_nearest_the_pointer(self):
        self.draw_curve()
        own = self.app.picture()
        self.app.key_changing("p", "p shows the probe")
        curve = hermite_curve(self.POINTS)
        for pointer in [(250, 200), (420, 300), (560, 190), (100, 250)]:
            self.app.move(*pointer)
            nearest = min(curve, key=lambda q: math.dist(q, pointer))
            self.wait_marker(nearest, "the marker at the curve's point nearest %s" % (pointer,))
        self.app.move(*self.REST)
        self.app.key("p")
        self.app.wait_picture(lambda picture: picture == own, "p again gives back the picture")

    def test_g_and_a_number_put_the_probe_at_that_u(self):
        self.draw_curve()
        curve = hermite_curve(self.POINTS)
        per_piece = len(curve) // (len(self.POINTS) - 1)
        # u = 2.5: piece 3 at t = 0.5, from the Hermite basis worked out here.
        self.app.keys(["g", "2", "period", "5", "Return"], unbound=True)
        self.wait_marker(curve[2 * per_piece + per_piece // 2], "the marker at u = 2.5")
        placed = self.app.picture()
        # Out of the curve: refused, the marker stays where it was.
        self.app.keys(["g", "9", "Return"], unbound=True)
        wait_until(lambda: self.app.any_of(20, 485, 12, (self.TEXT,)), "the refusal is shown on the status line")
        self.assertTrue(self.app.any_of(*curve[2 * per_piece + per_piece // 2], 6, (self.PROBE,)), "the marker stayed")
        self.app.key("Escape")  # the message goes with the next key, and every overlay with Escape
        self.app.wait_picture(lambda picture: picture != placed, "Escape takes the probe away")

    def test_a_window_destroyed_while_frames_are_presented_ends_with_status_0(self):
        # Right after Ctrl+S in the triangle mode a frame is being presented (the message), and
        # with the probe moving 25 frames a second are: the window goes while one is, in most
        # rounds, and the program must end as a close ends it.
        triangle = [(140, 120), (560, 180), (260, 440)]
        directory = tempfile.mkdtemp(prefix="spline-destroyed-")
        self.addCleanup(shutil.rmtree, directory, True)
        for round in range(8):
            with self.subTest(round=round):
                self.app.stop()
                self.app = harness.Spline(PROGRAM, SERVER, cwd=directory)
                if round % 2 == 0:
                    self.app.choose("barycentric")
                    self.enter_triangle(triangle)
                    self.app.move(300, 250)
                    self.app.key("ctrl+s")
                else:
                    self.draw_curve()
                    self.app.key_changing("p", "p shows the probe")
                    self.app.key("space")
                    time.sleep(0.1)
                self.app.destroy_window()
                status = self.app.wait_exit("the window was destroyed while frames were presented")
                self.assertEqual(status, 0, "exit status %s, standard error: %s" % (status, self.app.errors()))
                self.assertNotIn("X Error", self.app.errors(), "the X error reached standard error")

    def test_discs_on_the_points_that_carry_weight(self):
        self.draw_curve()
        self.app.key_changing(self.family_key("centripetal"), "2 draws centripetal Catmull-Rom")
        self.app.key_changing("p", "p shows the probe")
        # The pointer on the middle of piece 3, from point 3 to point 4.
        middle = curve_families.FAMILIES["centripetal"](self.POINTS)[2 * SAMPLES_PER_SEGMENT + 75]
        self.app.move(round(middle[0]), round(middle[1]))
        self.wait_marker(middle, "the marker on piece 3")
        screen = self.app.screen()
        for j in (2, 3):
            self.assertTrue(self.app.any_of(*self.POINTS[j], 12, (facts.WEIGHT_COLOURS[j],), screen),
                            "point %d carries a weight: its disc" % (j + 1))
        first = self.POINTS[0]
        self.assertFalse(self.app.any_of(*first, 20, (facts.WEIGHT_COLOURS[0],), screen),
                         "Catmull-Rom is local: the first point carries no weight on piece 3")
        self.assertFalse(self.app.any_of(first[0] + 25, first[1], 22, (self.TEXT,), screen),
                         "no weight written beside the first point")
        self.app.key_changing(self.family_key("natural"), "5 draws the natural spline")
        self.app.wait_picture(lambda picture: self.app.any_of(first[0] + 25, first[1], 22, (self.TEXT,)),
                              "the natural spline is global: the first point's weight is written beside it")

    def test_the_triangles_three_areas(self):
        triangle = [(140, 120), (560, 180), (260, 440)]
        cursor = (300, 250)
        self.app.choose("barycentric")
        self.enter_triangle(triangle)
        self.app.move(*cursor)
        lines = self.app.wait_lines(1, "a movement prints a line")
        own = self.app.picture()
        self.app.key_changing("p", "p shows the areas")
        for i in range(3):
            others = [v for k, v in enumerate(triangle) if k != i]
            # Near the edge the area stands on, away from its centre where its share is written.
            inside = (0.1 * cursor[0] + 0.6 * others[0][0] + 0.3 * others[1][0],
                      0.1 * cursor[1] + 0.6 * others[0][1] + 0.3 * others[1][1])
            self.assertTrue(self.app.any_of(*inside, 1, (facts.COLOURS["area_%d" % (i + 1)],)),
                            "the area facing vertex %d is tinted in its colour" % (i + 1))
        self.assertEqual(self.app.lines(), lines, "p prints nothing")
        self.app.key("p")
        self.app.wait_picture(lambda picture: picture == own, "p again gives back the picture")
        self.assertEqual(self.app.lines()[-1], barycentric_line(triangle, cursor))

    def family_key(self, family):
        return facts.KEYS[family][0]


class DrawingFileTest(SplineTest):
    """spline FILE opens a drawing; Ctrl+S keeps it, Ctrl+E its picture as SVG; a file that is
    not a drawing ends the program with status 2 and one line saying why, before any window."""
    POINTS = [(90, 380), (200, 160), (340, 330), (470, 140), (610, 300)]
    REST = (650, 470)

    def setUp(self):
        super().setUp()
        self.directory = tempfile.mkdtemp(prefix="spline-files-")

    def tearDown(self):
        super().tearDown()
        shutil.rmtree(self.directory, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.directory, name)

    def open_file(self, name):
        self.app.stop()
        self.app = harness.Spline(PROGRAM, SERVER, args=[name], cwd=self.directory)

    def draw_curve_in_the_directory(self):
        """The program run in the test's directory, its points placed and the curve chosen."""
        self.app.stop()
        self.app = harness.Spline(PROGRAM, SERVER, cwd=self.directory)
        for p in self.POINTS:
            self.app.click(*p)
        self.app.wait_dot(*self.POINTS[-1], "the last point is placed")
        self.app.choose("hermite")
        self.app.move(*self.REST)

    def test_a_hand_written_file_opens_to_the_picture_its_points_make(self):
        points = ", ".join("[%d, %d]" % p for p in self.POINTS)
        with open(self.path("lesson.json"), "w") as f:
            f.write('{"format": "spline-drawing", "version": 1, "mode": "hermite",\n'
                    ' "points": [%s], "tangents": [], "triangle": []}\n' % points)
        self.open_file("lesson.json")
        for p in self.POINTS:
            self.app.wait_dot(*p, "the file's point at %s is drawn" % (p,))
        self.app.move(*self.REST)
        self.assert_curve_through(self.POINTS, "the curve through the file's points")

    def test_saving_and_opening_again_gives_the_identical_picture_and_lines(self):
        self.draw_curve_in_the_directory()
        self.app.key_changing("t", "t shows the tangents")
        saved = self.app.picture()
        self.app.key_changing("ctrl+s", "Ctrl+S says where the drawing went")
        self.assertTrue(os.path.exists(self.path("spline-1.json")), "Ctrl+S wrote spline-1.json")
        self.assertIn("drawing saved to spline-1.json", self.app.errors())
        self.open_file("spline-1.json")
        self.app.move(*self.REST)
        self.app.wait_picture(lambda picture: picture == saved, "the drawing opened again is the picture saved")

        # The triangle: the same lines for the same places after opening it again.
        self.app.choose("barycentric")
        triangle = [(140, 120), (560, 180), (260, 440)]
        self.enter_triangle(triangle)
        cursors = [(300, 250), (500, 400), (150, 130)]
        for k, cursor in enumerate(cursors, start=1):
            self.app.move(*cursor)
            self.app.wait_lines(k, "a line for each place")
        before = self.app.lines()
        self.app.key_changing("ctrl+s", "Ctrl+S saves the triangle to the drawing's file")
        self.open_file("spline-1.json")
        for k, cursor in enumerate(cursors, start=1):
            self.app.move(*cursor)
            self.app.wait_lines(k, "a line for each place")
        self.assertEqual(self.app.lines(), before, "the same lines for the same places")

    def wait_no_dot(self, p, what):
        wait_until(lambda: not self.app.has_dot(*p), what)

    def test_a_lesson_steps_keeps_each_steps_edits_undoes_within_it_saves_and_hands_out(self):
        steps = [[(100, 300), (250, 150)], [(100, 300), (250, 150), (400, 300)], [(120, 420), (600, 120)]]
        lesson = {"format": "spline-drawing", "version": 2, "title": "Three steps", "step": 1,
                  "steps": [{"caption": "Step %d" % (k + 1), "mode": "hermite", "points": [list(p) for p in points]}
                            for k, points in enumerate(steps)]}
        with open(self.path("lesson.json"), "w") as f:
            json.dump(lesson, f)
        self.open_file("lesson.json")
        self.app.move(*self.REST)
        self.app.wait_dot(250, 150, "step 1's points are drawn")
        self.assertFalse(self.app.has_dot(400, 300), "and not step 2's")
        self.app.key("Next")
        self.app.wait_dot(400, 300, "Page Down shows step 2")
        # An edit in step 2, undone there; step 1 and step 2 keep their own points.
        self.app.click(550, 400)
        self.app.wait_dot(550, 400, "a point placed in step 2")
        self.app.move(*self.REST)
        self.app.key("ctrl+z")
        self.wait_no_dot((550, 400), "Ctrl+Z takes it back")
        self.app.click(500, 200)
        self.app.wait_dot(500, 200, "another point placed in step 2")
        self.app.move(*self.REST)
        self.app.key("Prior")
        self.wait_no_dot((400, 300), "Page Up shows step 1 again")
        self.app.key("ctrl+z")
        self.app.key("Next")
        self.app.wait_dot(500, 200, "step 2 kept its point: stepping is no change to undo, undo in step 1 none of 2's")
        self.app.key("Next")
        self.app.wait_dot(600, 120, "step 3")
        # A new step, a copy of step 3, deleted again with Ctrl+Shift+Delete and brought back by undo.
        self.app.key("ctrl+n")
        self.app.click(300, 100)
        self.app.wait_dot(300, 100, "a point in the new step 4")
        self.app.move(*self.REST)
        self.app.key("ctrl+shift+Delete")
        self.wait_no_dot((300, 100), "the step is deleted")
        self.app.key("ctrl+z")
        self.app.wait_dot(300, 100, "undo brings the deleted step back")
        self.app.key("Prior")
        self.wait_no_dot((300, 100), "step 3 again")
        self.app.key_changing("ctrl+s", "Ctrl+S saves the whole lesson")
        with open(self.path("lesson.json")) as f:
            saved = json.load(f)
        self.assertEqual(saved["step"], 3)
        self.assertEqual([s["caption"] for s in saved["steps"]], ["Step 1", "Step 2", "Step 3", "Step 3"])
        self.assertEqual([len(s["points"]) for s in saved["steps"]], [2, 4, 2, 3])
        self.app.key_changing("ctrl+p", "Ctrl+P says where the handout went")
        self.assertIn("handout written to lesson.html", self.app.errors())
        with open(self.path("lesson.html"), encoding="utf-8") as f:
            figures = handout_figures(f.read())
        self.assertEqual([caption for caption, _ in figures],
                         ["Step %d of 4Step %d" % (k, min(k, 3)) for k in range(1, 5)])
        self.assertEqual([dots for _, dots in figures], [2, 4, 2, 3], "each step's picture has its own dots")

    def test_the_window_is_named_after_the_drawings_file(self):
        self.assertEqual(self.app.title(), "Spline", "without a file the window is Spline")
        self.draw_curve_in_the_directory()
        self.assertEqual(self.app.title(), "Spline", "still without a file")
        self.app.key_changing("ctrl+s", "Ctrl+S says where the drawing went")
        self.wait_title("spline-1.json - Spline", "after Ctrl+S the window is named after the new file")
        os.makedirs(self.path("lessons"))
        shutil.copy(self.path("spline-1.json"), self.path("lessons/first.json"))
        self.open_file("lessons/first.json")
        self.wait_title("first.json - Spline", "a file opened names the window, without its folders")

    def test_a_file_that_does_not_exist_yet_opens_empty_and_ctrl_s_creates_it(self):
        self.open_file("week3.json")
        self.wait_title("week3.json - Spline", "the window is named after the file to be")
        self.assertFalse(os.path.exists(self.path("week3.json")), "nothing is written before Ctrl+S")
        for p in self.POINTS[:3]:
            self.app.click(*p)
        self.app.wait_dot(*self.POINTS[2], "the points placed in the new drawing")
        self.app.choose("hermite")
        self.app.move(*self.REST)
        self.app.key_changing("ctrl+s", "Ctrl+S says where the drawing went")
        wait_until(lambda: os.path.exists(self.path("week3.json")), "Ctrl+S creates week3.json")
        wait_until(lambda: '"points"' in open(self.path("week3.json")).read(), "week3.json holds the drawing")
        with open(self.path("week3.json")) as f:
            saved = json.load(f)
        self.assertEqual([tuple(p) for p in saved["points"]], self.POINTS[:3])
        self.assertEqual(sorted(os.listdir(self.directory)), ["week3.json"], "no spline-N.json beside it")

    def type_words(self, words):
        self.app.keys(["space" if c == " " else c for c in words], unbound=True)

    def test_the_caption_and_the_title_are_typed_in_the_window_and_saved(self):
        self.open_file("week3.json")
        for p in self.POINTS[:3]:
            self.app.click(*p)
        self.app.wait_dot(*self.POINTS[2], "the points placed")
        self.app.move(*self.REST)
        self.app.key_changing("ctrl+k", "Ctrl+K shows the caption's typing on the status line")
        self.type_words("three points")
        self.app.keys(["Return"], unbound=True)
        before = self.app.picture()
        self.app.key("ctrl+t")
        wait_until(lambda: self.app.picture() != before, "Ctrl+T shows the title's typing")
        self.type_words("week three")
        self.app.keys(["Return"], unbound=True)
        self.app.key("ctrl+s")
        def saved():
            try:
                with open(self.path("week3.json")) as f:
                    return json.load(f)
            except (OSError, ValueError):
                return None
        wait_until(lambda: saved() is not None, "Ctrl+S writes week3.json")
        lesson = saved()
        self.assertEqual(lesson.get("title"), "week three", lesson)
        self.assertEqual(lesson["steps"][0].get("caption"), "three points", lesson)

    def wait_title(self, title, what):
        try:
            wait_until(lambda: self.app.title() == title, what)
        except E2EFailure:
            raise E2EFailure("%s: the window is titled %r" % (what, self.app.title())) from None

    def test_saving_follows_no_planted_link_and_keeps_the_files_mode_and_link(self):
        points = ", ".join("[%d, %d]" % p for p in self.POINTS[:3])
        drawing = '{"format": "spline-drawing", "version": 1, "mode": "hermite", "points": [%s]}\n' % points
        for name in ("private.json", "real.json"):
            with open(self.path(name), "w") as f:
                f.write(drawing)
        os.chmod(self.path("private.json"), 0o600)
        with open(self.path("victim.txt"), "w") as f:
            f.write("the victim's own words\n")
        os.symlink("victim.txt", self.path("private.json.part"))
        os.symlink("real.json", self.path("link.json"))

        self.open_file("private.json")
        self.app.wait_dot(*self.POINTS[0], "the file's first point is drawn")
        self.app.move(*self.REST)
        self.app.key_changing("ctrl+s", "Ctrl+S says where the drawing went")
        harness.wait_until(lambda: "drawing saved to private.json" in self.app.errors(), "Ctrl+S saved private.json")
        with open(self.path("victim.txt")) as f:
            self.assertEqual(f.read(), "the victim's own words\n", "the planted link's target is untouched")
        self.assertFalse(os.path.islink(self.path("private.json")), "the drawing's file is not a link")
        self.assertEqual(os.stat(self.path("private.json")).st_mode & 0o777, 0o600, "a private drawing stays private")

        self.open_file("link.json")
        self.app.wait_dot(*self.POINTS[0], "the linked file's first point is drawn")
        self.app.click(*self.POINTS[3])
        self.app.wait_dot(*self.POINTS[3], "a fourth point is placed")
        self.app.move(*self.REST)
        self.app.key_changing("ctrl+s", "Ctrl+S says where the drawing went")
        harness.wait_until(lambda: "drawing saved to link.json" in self.app.errors(), "Ctrl+S saved link.json")
        self.assertTrue(os.path.islink(self.path("link.json")), "the link is still a link")
        with open(self.path("real.json")) as f:
            saved = f.read()
        self.assertIn("[%d,%d]" % self.POINTS[3], saved.replace(" ", ""), "the link's target holds the new point")

    def test_the_pictures_svg_lands_where_the_window_draws(self):
        self.draw_curve_in_the_directory()
        self.assert_curve_through(self.POINTS, "the curve is drawn")
        self.app.key_changing("ctrl+e", "Ctrl+E says where the picture went")
        svg = self.path("spline-1.svg")
        self.assertTrue(os.path.exists(svg), "Ctrl+E wrote spline-1.svg")
        root = xml.etree.ElementTree.parse(svg).getroot()
        self.assertEqual((root.get("width"), root.get("height")), (str(WIDTH), str(HEIGHT)))
        png = self.path("picture.png")
        subprocess.run(["rsvg-convert", svg, "-o", png], check=True, timeout=60)
        image = Image.open(png).convert("RGB")

        def near(x, y, colour, radius=2):
            return any(all(abs(a - b) <= 40 for a, b in zip(image.getpixel((px, py)), colour))
                       for px in range(round(x) - radius, round(x) + radius + 1)
                       for py in range(round(y) - radius, round(y) + radius + 1)
                       if 0 <= px < WIDTH and 0 <= py < HEIGHT)
        for p in self.POINTS:
            self.assertTrue(near(*p, POINT, 1), "the dot at %s is in the picture" % (p,))
        samples = curve_only_samples(self.POINTS)
        missing = [s for s in samples if not near(*s, CURVE)]
        self.assertEqual(missing, [], "the curve in the picture where the window draws it")

    def test_the_command_line_is_answered_with_or_without_a_display(self):
        with open(self.path("lesson.json"), "w") as f:
            f.write('{"format": "spline-drawing", "version": 1, "mode": "spiral"}')
        no_display = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        for environment, where in ((no_display, "without a display"), (None, "with a display")):
            with self.subTest(where):
                run = subprocess.run([PROGRAM, "--help"], cwd=self.directory, capture_output=True, text=True,
                                     timeout=30, env=environment)
                self.assertEqual(run.returncode, 0)
                self.assertTrue(run.stdout.startswith("usage: "), run.stdout)
                self.assertEqual(run.stderr, "")
                run = subprocess.run([PROGRAM, "--version"], cwd=self.directory, capture_output=True, text=True,
                                     timeout=30, env=environment)
                self.assertEqual(run.returncode, 0)
                self.assertRegex(run.stdout, r"^spline \d+\.\d+\.\d+\n$")
                for arguments, said in ((["lesson.json"], "spline: lesson.json: \"mode\" is \"spiral\""),
                                        (["--", "lesson.json"], "spline: lesson.json: \"mode\" is \"spiral\""),
                                        (["--", "-nowhere/a.json"], "spline: -nowhere/a.json: no such folder: -nowhere")):
                    run = subprocess.run([PROGRAM] + arguments, cwd=self.directory, capture_output=True, text=True,
                                         timeout=30, env=environment)
                    self.assertEqual(run.returncode, 2, arguments)
                    self.assertEqual(run.stdout, "")
                    self.assertTrue(run.stderr.startswith(said), run.stderr)
                    self.assertEqual(run.stderr.count("\n"), 1, run.stderr)

    def test_a_file_with_keys_this_version_does_not_know_opens_with_the_notice(self):
        points = ", ".join("[%d, %d]" % p for p in self.POINTS[:3])
        files = {
            "drawing.json": ('{"format": "spline-drawing", "version": 1, "mode": "hermite", '
                             '"pionts": [], "points": [%s]}' % points, '"pionts"'),
            "lesson.json": ('{"format": "spline-drawing", "version": 2, "steps": [{"mode": "hermite", '
                            '"points": [%s], "captoin": "Three points"}]}' % points, '"captoin"'),
        }
        for name, (text, key) in files.items():
            with self.subTest(file=name):
                with open(self.path(name), "w") as f:
                    f.write(text)
                self.open_file(name)
                for p in self.POINTS[:3]:
                    self.app.wait_dot(*p, "the file's point at %s is drawn" % (p,))
                self.app.move(*self.REST)
                self.assert_curve_through(self.POINTS[:3], "the curve through the file's points")
                harness.wait_until(lambda: key in self.app.errors(), "the notice names %s" % key)
                self.assertTrue(self.app.running(), "the program ended: " + self.app.errors())
                self.assertNotIn("ERROR", self.app.errors())
                self.assertEqual(self.app.errors().count("\n"), 1, self.app.errors())

    def test_a_file_that_is_not_a_drawing_ends_the_program_with_status_2(self):
        cases = {
            "no-folder/missing.json": None,
            "empty.json": "",
            "truncated.json": '{"format": "spline-drawing", "version": 1, "mode": "hermite", "points": [[1, 2]',
            "format.json": '{"format": "a picture", "version": 1, "mode": "none"}',
            "version.json": '{"format": "spline-drawing", "version": 7, "mode": "none"}',
            "mode.json": '{"format": "spline-drawing", "version": 1, "mode": "barycentric", "points": [[1, 2]]}',
            "evil\n\x1b[2Jspline: opened fine.json": "not a drawing",
        }
        for name, text in cases.items():
            if text is not None:
                with open(self.path(name), "w") as f:
                    f.write(text)
        cases["directory"] = None
        os.mkdir(self.path("directory"))
        for name in cases:
            with self.subTest(file=name):
                run = subprocess.run([PROGRAM, name], cwd=self.directory, capture_output=True, text=True, timeout=30,
                                     env=dict(os.environ, DISPLAY=SERVER.display))
                self.assertEqual(run.returncode, 2, run.stderr)
                lines = run.stderr.splitlines()
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertNotIn("\x1b", run.stderr, "an escape sequence reached the terminal")
                shown = '"%s"' % name.replace("\n", "\\u000a").replace("\x1b", "\\u001b") if "\n" in name else name
                self.assertTrue(lines[0].startswith("spline: %s: " % shown), lines[0])
                self.assertEqual(run.stdout, "")
        truncated = subprocess.run([PROGRAM, "truncated.json"], cwd=self.directory, capture_output=True, text=True,
                                   timeout=30, env=dict(os.environ, DISPLAY=SERVER.display))
        self.assertIn("line 1, column", truncated.stderr, "a JSON error says where")


def main():
    global PROGRAM, SERVER
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    if harness.skip_when_tools_missing():
        return harness.SKIPPED
    harness.exit_on_signals()
    SERVER = harness.XServer()
    try:
        result = unittest.main(exit=False, verbosity=2).result
    finally:
        SERVER.stop()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
