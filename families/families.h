// Curve families beside the program's own Hermite curve, for comparing them on the same
// points: Catmull-Rom with any knot exponent (centripetal 0.5, chordal 1), the uniform cubic
// B-spline and the natural cubic spline. Each is a plain function of the points: it reads no
// state and draws nothing, and writes SAMPLES_PER_SEGMENT samples a segment, parameter 1 of a
// segment never sampled, as the program's curve does. No family gives a NaN or an infinity
// for finite points, and points that coincide (a double click, a point dragged onto its
// neighbour) cost a segment of no length, never the rest of the curve.
#pragma once

#include "../app/app.h"
#include "../render/render.h"

// The most samples a family writes for MAX_POINTS points (the B-spline has the most
// segments: one more than there are points).
constexpr int MAX_FAMILY_SAMPLES = (MAX_POINTS + 1) * SAMPLES_PER_SEGMENT;

// Catmull-Rom through every point, segment i over the knots of P(i-1) .. P(i+2), knots
// spaced by the distance between points raised to `alpha` (0 uniform, 0.5 centripetal,
// 1 chordal), evaluated by Barry and Goldman's pyramid; the ends get phantom points
// P(-1) = 2 P0 - P1 and P(n) = 2 P(n-1) - P(n-2). Returns the samples written: 0 for fewer
// than two points, SAMPLES_PER_SEGMENT * (count - 1) otherwise.
int catmull_rom_samples(const Point2* points, int count, double alpha, Point2* out);

// The uniform cubic B-spline of the points with the first and the last counted three times,
// so it starts at P0 and runs to P(n-1); it passes through (P(i-1) + 4 P(i) + P(i+1)) / 6,
// not through the inner points. Returns the samples written: 0 for fewer than two points,
// SAMPLES_PER_SEGMENT * (count + 1) otherwise.
int b_spline_samples(const Point2* points, int count, Point2* out);

// The natural cubic spline: x and y each the C2 cubic spline through the points at
// parameters 0, 1, ..., n - 1 with zero second derivative at both ends. Returns the samples
// written: 0 for fewer than two points, SAMPLES_PER_SEGMENT * (count - 1) otherwise.
int natural_spline_samples(const Point2* points, int count, Point2* out);
