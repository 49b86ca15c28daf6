// Curve families beside the program's own Hermite curve, for comparing them on the same
// points: Catmull-Rom with any knot exponent (centripetal 0.5, chordal 1), the uniform cubic
// B-spline and the natural cubic spline; and what the curvature comb and the length read off a
// curve. Each is a plain function: it reads no state and draws nothing. Every family comes as
// the same cubic pieces the program's curve is drawn from, so it is sampled and drawn exactly
// as that curve is. No family gives a NaN or an infinity for finite points, and points that
// coincide (a double click, a point dragged onto its neighbour) cost a piece of no length,
// never the rest of the curve.
#pragma once

#include "../app/app.h"
#include "../render/render.h"

// The pieces of a family other than FAMILY_HERMITE (the renderer's own), written into `out`
// (MAX_CURVE_SEGMENTS of room); returns how many: 0 for fewer than two points, or for
// FAMILY_HERMITE.
int family_segments(CurveFamily family, const Point2* points, int count, CubicSegment* out);

// The family's name as the program shows it ("centripetal Catmull-Rom", ...).
const char* family_name(CurveFamily family);

// Catmull-Rom through every point: piece i joins P(i) and P(i+1), over the knots of
// P(i-1) .. P(i+2) spaced by the distance between points raised to `alpha` (0 uniform,
// 0.5 centripetal, 1 chordal); the ends get phantom points P(-1) = 2 P0 - P1 and
// P(n) = 2 P(n-1) - P(n-2). count - 1 pieces.
int catmull_rom_segments(const Point2* points, int count, double alpha, CubicSegment* out);

// The uniform cubic B-spline of the points with the first and the last counted three times,
// so it starts at P0 and runs to P(n-1); it passes through (P(i-1) + 4 P(i) + P(i+1)) / 6,
// not through the inner points. count + 1 pieces.
int b_spline_segments(const Point2* points, int count, CubicSegment* out);

// The natural cubic spline: x and y each the C2 cubic spline through the points at
// parameters 0, 1, ..., n - 1 with zero second derivative at both ends. count - 1 pieces.
int natural_spline_segments(const Point2* points, int count, CubicSegment* out);

// ---- Curvature and length.

// The signed curvature of a piece at parameter t (positive where it turns counter-clockwise
// in a y-up frame), and the unit normal to its left; a piece that does not move there
// (a zero tangent) has curvature 0 and normal (0, 0).
struct Bend {
    double curvature;
    Point2 normal;
};
Bend segment_bend(const CubicSegment& segment, double t);

// A curvature comb: at every `stride`-th sample of the curve's strip (0, stride, 2 stride,
// ...) and at its last sample, a tooth from the sample along the normal, its length the
// curvature scaled so the longest tooth is `longest` pixels, on the outside of the bend (so
// the teeth change side where the curve inflects). Writes the teeth's feet and tips (room for
// MAX_CURVE_SAMPLES / stride + 2) and returns how many; a curve without any curvature (a
// straight one) has teeth of length 0.
int curvature_comb(const CubicSegment* segments, int pieces, int stride, double longest, Point2* feet,
                   Point2* tips);

// The length of a polyline through `count` vertices.
double polyline_length(const Point2* vertices, int count);
