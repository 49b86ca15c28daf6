// The curve families beside the Hermite rule, one function each (families.cpp): points in,
// cubic pieces out. The rest of the program reaches them through curve_segments (curve.h).
#pragma once

#include "pieces.h"

// ---- The families, one function each (points in, pieces out: MAX_CURVE_SEGMENTS of room).
// No family gives a NaN or an infinity for finite points, and points that coincide (a double
// click, a point dragged onto its neighbour) cost a piece of no length, never the rest.

// Catmull-Rom through every point: piece i joins P(i) and P(i+1), over the knots of
// P(i-1) .. P(i+2) spaced by the distance between points raised to `alpha` (0 uniform,
// 0.5 centripetal, 1 chordal); the ends get phantom points P(-1) = 2 P0 - P1 and
// P(n) = 2 P(n-1) - P(n-2). count - 1 pieces.
int catmull_rom_segments(const Point2* points, int count, double alpha, CubicSegment* out);
// The same pieces with `values` in the points' places over the knots the points make: with
// the knots fixed the curve is linear in what it passes through, so one value at 1 and the
// others at 0 give that point's weight along the curve.
int catmull_rom_segments_over(const Point2* values, const Point2* points, int count, double alpha, CubicSegment* out);

// The uniform cubic B-spline of the points with the first and the last counted three times,
// so it starts at P0 and runs to P(n-1); it passes through (P(i-1) + 4 P(i) + P(i+1)) / 6,
// not through the inner points. count + 1 pieces.
int b_spline_segments(const Point2* points, int count, CubicSegment* out);

// The natural cubic spline: x and y each the C2 cubic spline through the points at
// parameters 0, 1, ..., n - 1 with zero second derivative at both ends. count - 1 pieces.
int natural_spline_segments(const Point2* points, int count, CubicSegment* out);

// ---- The same families round a loop (count of three or more; count pieces, piece i from
// point i to point i + 1, the last from the last point back to the first). The neighbours of
// a point are taken round the loop, so no phantom points and no ends.

// Catmull-Rom round the loop: piece i over P(i-1) .. P(i+2), indices taken round.
int closed_catmull_rom_segments_over(const Point2* values, const Point2* points, int count, double alpha,
                                     CubicSegment* out);
// The periodic uniform cubic B-spline: piece i over P(i-1) .. P(i+2), no point counted twice.
int closed_b_spline_segments(const Point2* points, int count, CubicSegment* out);
// The periodic cubic spline: C2 everywhere, the closing join included (the cyclic system of the
// second derivatives solved exactly).
int periodic_spline_segments(const Point2* points, int count, CubicSegment* out);
