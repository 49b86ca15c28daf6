// The curve families beside the Hermite rule, as cubic pieces in Hermite form: Catmull-Rom's
// tangents from its knots, the uniform cubic B-spline's pieces from its control points, the
// natural cubic spline's from a tridiagonal solve for its second derivatives.
#include "families.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// (b - a) / step, where a zero step (two points on one spot) contributes nothing: this is
// the limit the pyramidal evaluation takes, and it gives the piece next to a doubled point
// a zero tangent at that point rather than a division by zero.
Point2 rate(Point2 a, Point2 b, double step)
{
    return step == 0.0 ? Point2{0.0, 0.0} : times(minus(b, a), 1.0 / step);
}

Point2 point_or_phantom(const Point2* points, int count, int i)
{
    if (i < 0) {
        return minus(times(points[0], 2.0), points[1]);
    }
    if (i >= count) {
        return minus(times(points[count - 1], 2.0), points[count - 2]);
    }
    return points[i];
}

double knot_step(Point2 a, Point2 b, double alpha)
{
    return std::pow(std::hypot(b.x - a.x, b.y - a.y), alpha);
}

// The piece from p[1] to p[2] over knots d01, d12, d23 apart, the knots spaced as the points
// `at` lie (the same points, when the curve itself is wanted): the tangents of the non-uniform
// Catmull-Rom curve at its two ends, per unit knot, times the piece's own knot span so the
// piece's parameter runs from 0 to 1. With the knots fixed the piece is linear in p.
CubicSegment catmull_rom_piece(const Point2 p[4], const Point2 at[4], double alpha)
{
    const double d01 = knot_step(at[0], at[1], alpha);
    const double d12 = knot_step(at[1], at[2], alpha);
    const double d23 = knot_step(at[2], at[3], alpha);
    if (d12 == 0.0) {
        return CubicSegment{p[1], p[2], Point2{0.0, 0.0}, Point2{0.0, 0.0}};  // no length: a point
    }
    const Point2 chord = rate(p[1], p[2], d12);
    const Point2 m1 = plus(minus(rate(p[0], p[1], d01), rate(p[0], p[2], d01 + d12)), chord);
    const Point2 m2 = plus(minus(chord, rate(p[1], p[3], d12 + d23)), rate(p[2], p[3], d23));
    return CubicSegment{p[1], p[2], times(m1, d12), times(m2, d12)};
}

// Control point k of the B-spline: the points with the first and last counted three times.
Point2 b_spline_control(const Point2* points, int count, int k)
{
    const int i = k - 2;
    return points[i < 0 ? 0 : (i >= count ? count - 1 : i)];
}

// The uniform cubic B-spline piece of four control points, in Hermite form: it runs from
// (Q0 + 4 Q1 + Q2) / 6 to (Q1 + 4 Q2 + Q3) / 6 with tangents (Q2 - Q0) / 2 and (Q3 - Q1) / 2.
CubicSegment b_spline_piece(const Point2 q[4])
{
    return CubicSegment{times(plus(plus(q[0], times(q[1], 4.0)), q[2]), 1.0 / 6.0),
                        times(plus(plus(q[1], times(q[2], 4.0)), q[3]), 1.0 / 6.0),
                        times(minus(q[2], q[0]), 0.5), times(minus(q[3], q[1]), 0.5)};
}

}  // namespace

int catmull_rom_segments(const Point2* points, int count, double alpha, CubicSegment* out)
{
    return catmull_rom_segments_over(points, points, count, alpha, out);
}

int catmull_rom_segments_over(const Point2* values, const Point2* points, int count, double alpha, CubicSegment* out)
{
    for (int i = 0; i + 1 < count; ++i) {
        const Point2 p[4] = {point_or_phantom(values, count, i - 1), values[i], values[i + 1],
                             point_or_phantom(values, count, i + 2)};
        const Point2 at[4] = {point_or_phantom(points, count, i - 1), points[i], points[i + 1],
                              point_or_phantom(points, count, i + 2)};
        out[i] = catmull_rom_piece(p, at, alpha);
    }
    return count > 1 ? count - 1 : 0;
}

int b_spline_segments(const Point2* points, int count, CubicSegment* out)
{
    if (count < 2) {
        return 0;
    }
    const int pieces = count + 1;  // count + 4 control points, four to a piece
    for (int k = 0; k < pieces; ++k) {
        const Point2 q[4] = {b_spline_control(points, count, k), b_spline_control(points, count, k + 1),
                             b_spline_control(points, count, k + 2), b_spline_control(points, count, k + 3)};
        out[k] = b_spline_piece(q);
    }
    return pieces;
}

int closed_catmull_rom_segments_over(const Point2* values, const Point2* points, int count, double alpha,
                                     CubicSegment* out)
{
    if (count < 3) {
        return 0;
    }
    const auto round = [count](int i) { return ((i % count) + count) % count; };
    for (int i = 0; i < count; ++i) {
        const Point2 p[4] = {values[round(i - 1)], values[i], values[round(i + 1)], values[round(i + 2)]};
        const Point2 at[4] = {points[round(i - 1)], points[i], points[round(i + 1)], points[round(i + 2)]};
        out[i] = catmull_rom_piece(p, at, alpha);
    }
    return count;
}

int closed_b_spline_segments(const Point2* points, int count, CubicSegment* out)
{
    if (count < 3) {
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        const Point2 q[4] = {points[(i + count - 1) % count], points[i], points[(i + 1) % count], points[(i + 2) % count]};
        out[i] = b_spline_piece(q);
    }
    return count;
}

int periodic_spline_segments(const Point2* points, int count, CubicSegment* out)
{
    if (count < 3) {
        return 0;
    }
    // m[i-1] + 4 m[i] + m[i+1] = 6 (P[i+1] - 2 P[i] + P[i-1]), indices round the loop: a cyclic
    // tridiagonal system, solved as a tridiagonal one corrected by a rank-one term (Sherman and
    // Morrison). With the corners taken out, the diagonal becomes 4 - gamma at the first row and
    // 4 - 1 / gamma at the last (gamma = -4), still strictly dominant.
    const int n = count;
    const double gamma = -4.0;
    double diagonal[MAX_POINTS];
    for (int i = 0; i < n; ++i) {
        diagonal[i] = 4.0;
    }
    diagonal[0] -= gamma;
    diagonal[n - 1] -= 1.0 / gamma;
    // Solves the tridiagonal system (1 off the diagonal) for a right side, by the Thomas algorithm.
    const auto solve = [n, &diagonal](const Point2* right, Point2* x) {
        double d[MAX_POINTS];
        Point2 r[MAX_POINTS];
        d[0] = diagonal[0];
        r[0] = right[0];
        for (int i = 1; i < n; ++i) {
            const double factor = 1.0 / d[i - 1];
            d[i] = diagonal[i] - factor;
            r[i] = minus(right[i], times(r[i - 1], factor));
        }
        x[n - 1] = times(r[n - 1], 1.0 / d[n - 1]);
        for (int i = n - 2; i >= 0; --i) {
            x[i] = times(minus(r[i], x[i + 1]), 1.0 / d[i]);
        }
    };
    Point2 right[MAX_POINTS];
    for (int i = 0; i < n; ++i) {
        const Point2 before = points[(i + n - 1) % n];
        const Point2 after = points[(i + 1) % n];
        right[i] = times(plus(minus(after, times(points[i], 2.0)), before), 6.0);
    }
    Point2 x[MAX_POINTS];
    solve(right, x);
    // The correction's vector: gamma at the first row, 1 at the last (the corner's value), the
    // same in x and y.
    Point2 u[MAX_POINTS];
    for (int i = 0; i < n; ++i) {
        u[i] = Point2{0.0, 0.0};
    }
    u[0] = Point2{gamma, gamma};
    u[n - 1] = Point2{1.0, 1.0};
    Point2 z[MAX_POINTS];
    solve(u, z);
    Point2 m[MAX_POINTS];
    const double fx = (x[0].x + x[n - 1].x / gamma) / (1.0 + z[0].x + z[n - 1].x / gamma);
    const double fy = (x[0].y + x[n - 1].y / gamma) / (1.0 + z[0].y + z[n - 1].y / gamma);
    for (int i = 0; i < n; ++i) {
        m[i] = Point2{x[i].x - fx * z[i].x, x[i].y - fy * z[i].y};
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Point2 chord = minus(points[j], points[i]);
        out[i] = CubicSegment{points[i], points[j], minus(chord, times(plus(times(m[i], 2.0), m[j]), 1.0 / 6.0)),
                              plus(chord, times(plus(m[i], times(m[j], 2.0)), 1.0 / 6.0))};
    }
    return n;
}

int natural_spline_segments(const Point2* points, int count, CubicSegment* out)
{
    if (count < 2) {
        return 0;
    }
    // Second derivatives m[0..n-1], m[0] = m[n-1] = 0, from
    // m[i-1] + 4 m[i] + m[i+1] = 6 (P[i+1] - 2 P[i] + P[i-1]) by the Thomas algorithm; the
    // system is strictly diagonally dominant, so no pivot is ever small.
    Point2 m[MAX_POINTS] = {};
    double diagonal[MAX_POINTS] = {};
    Point2 right[MAX_POINTS] = {};
    for (int i = 1; i + 1 < count; ++i) {
        const double above = i > 1 ? 1.0 / diagonal[i - 1] : 0.0;
        diagonal[i] = 4.0 - above;
        const Point2 r = times(plus(minus(points[i + 1], times(points[i], 2.0)), points[i - 1]), 6.0);
        right[i] = minus(r, times(right[i - 1], above));
    }
    for (int i = count - 2; i >= 1; --i) {
        m[i] = times(minus(right[i], m[i + 1]), 1.0 / diagonal[i]);
    }
    // Piece i as a cubic Hermite piece: its end tangents are the chord corrected by the
    // second derivatives at its two ends.
    for (int i = 0; i + 1 < count; ++i) {
        const Point2 chord = minus(points[i + 1], points[i]);
        out[i] = CubicSegment{points[i], points[i + 1], minus(chord, times(plus(times(m[i], 2.0), m[i + 1]), 1.0 / 6.0)),
                              plus(chord, times(plus(m[i], times(m[i + 1], 2.0)), 1.0 / 6.0))};
    }
    return count - 1;
}
