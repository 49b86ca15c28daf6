"""The scene the benchmarks of the real program draw: 100 control points spread over the
window, the same on every run (a fixed seed), placed by clicks, the curve chosen and the first
point picked by hovering."""

import random

import facts
import harness

SEED = 1


def hundred_points():
    """MAX_POINTS points, each at least 20 pixels inside the window's sides and below its top
    fifth, where the menu opens."""
    width, height = facts.WINDOW_SIZE
    rng = random.Random(SEED)
    return [(rng.randrange(20, width - 20), rng.randrange(120, height - 20)) for _ in range(facts.MAX_POINTS)]


def place_and_pick(app):
    """Places the points, chooses the Hermite curve and picks the first point; returns the points."""
    points = hundred_points()
    app.send(*[step for x, y in points for step in (("move", x, y), ("click", 1))])
    app.choose("hermite")
    app.move(*points[0])
    app.wait_colour(*harness.highlight_pixel(points[0]), harness.HIGHLIGHT, "the first point is picked")
    return points
