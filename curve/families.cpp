// The curve families beside the Hermite rule, as cubic pieces in Hermite form: Catmull-Rom's
// tangents from its knots, the uniform cubic B-spline's pieces from its control points, the
// natural cubic spline's from a tridiagonal solve for its second derivatives; and what the
// curvature comb and the length read off a curve.
#include "curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// The sine of the angle between a piece's first and second derivatives below which it counts
// as not bending: far above rounding noise, far below any bend a pixel could show.
constexpr double STRAIGHT = 1e-9;
// On a straight piece the second derivative is itself rounding noise, of the size of the
// numbers the piece is made of times a few units in the last place, and points any way: a
// bend below this many times those numbers is that noise, not a bend.
constexpr double NOISE = 1e-12;
// The comb's teeth are scaled by this fraction of the way up the curvatures of the teeth
// (from least to most curved), so one sharp bend does not shrink every other tooth to nothing;
// the few teeth above it are cut at the longest length.
constexpr double COMB_SCALE_RANK = 0.9;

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

// The first and second derivatives of a piece at t.
void derivatives(const CubicSegment& s, double t, Point2* first, Point2* second)
{
    const double t2 = t * t;
    // Derivatives of the Hermite basis h00, h10, h01, h11.
    const double d00 = 6.0 * t2 - 6.0 * t, d10 = 3.0 * t2 - 4.0 * t + 1.0;
    const double d01 = -6.0 * t2 + 6.0 * t, d11 = 3.0 * t2 - 2.0 * t;
    const double e00 = 12.0 * t - 6.0, e10 = 6.0 * t - 4.0, e01 = -12.0 * t + 6.0, e11 = 6.0 * t - 2.0;
    *first = Point2{d00 * s.p0.x + d10 * s.t0.x + d01 * s.p1.x + d11 * s.t1.x,
                    d00 * s.p0.y + d10 * s.t0.y + d01 * s.p1.y + d11 * s.t1.y};
    *second = Point2{e00 * s.p0.x + e10 * s.t0.x + e01 * s.p1.x + e11 * s.t1.x,
                     e00 * s.p0.y + e10 * s.t0.y + e01 * s.p1.y + e11 * s.t1.y};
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

Point2 segment_velocity(const CubicSegment& segment, double t)
{
    Point2 first{};
    Point2 second{};
    derivatives(segment, t, &first, &second);
    return first;
}

Bend segment_bend(const CubicSegment& segment, double t)
{
    Point2 first{};
    Point2 second{};
    derivatives(segment, t, &first, &second);
    const double speed = std::hypot(first.x, first.y);
    if (speed == 0.0) {
        return Bend{0.0, Point2{0.0, 0.0}};
    }
    const Point2 normal{-first.y / speed, first.x / speed};
    // On a straight stretch the two derivatives are parallel and the cross product is
    // rounding noise, which the comb's scaling would blow up to full-length teeth: below
    // STRAIGHT times the product of their lengths, or below the noise of the piece's own
    // numbers, it counts as no bend at all.
    const double turn = cross(first, second);
    const double size = std::hypot(segment.p0.x, segment.p0.y) + std::hypot(segment.p1.x, segment.p1.y) +
                        std::hypot(segment.t0.x, segment.t0.y) + std::hypot(segment.t1.x, segment.t1.y);
    if (std::fabs(turn) <= speed * (STRAIGHT * std::hypot(second.x, second.y) + NOISE * size)) {
        return Bend{0.0, normal};
    }
    return Bend{turn / (speed * speed * speed), normal};
}

int curvature_comb(const CubicSegment* segments, int pieces, int stride, double longest, Point2* feet,
                   Point2* tips, bool* cut)
{
    const int samples = pieces * SAMPLES_PER_SEGMENT;
    int teeth = 0;
    std::vector<double> bends;  // the teeth's curvatures where they bend, ranked to find the scale
    // First each tooth unscaled, kept in `tips`: away from the centre of curvature, which
    // lies along normal / curvature.
    auto add_tooth = [&](int sample) {
        const CubicSegment& piece = segments[sample / SAMPLES_PER_SEGMENT];
        const double t = static_cast<double>(sample % SAMPLES_PER_SEGMENT) / SAMPLES_PER_SEGMENT;
        const Bend bend = segment_bend(piece, t);
        feet[teeth] = segment_point(piece, t);
        tips[teeth] = times(bend.normal, -bend.curvature);
        if (bend.curvature != 0.0) {
            bends.push_back(std::fabs(bend.curvature));
        }
        ++teeth;
    };
    for (int i = 0; i < samples; i += stride) {
        add_tooth(i);
    }
    if (samples > 0 && (samples - 1) % stride != 0) {
        add_tooth(samples - 1);
    }
    // Then all scaled so a tooth well up the range of the curvatures (not the sharpest one) has
    // the longest length; the teeth longer than that are cut to it and marked. A straight
    // curve has no curvature anywhere and its teeth stay at length 0.
    double scale = 0.0;
    if (!bends.empty()) {
        const size_t rank = std::min(bends.size() - 1, static_cast<size_t>(COMB_SCALE_RANK * bends.size()));
        std::nth_element(bends.begin(), bends.begin() + static_cast<std::ptrdiff_t>(rank), bends.end());
        scale = longest / bends[rank];
    }
    for (int k = 0; k < teeth; ++k) {
        Point2 tooth = times(tips[k], scale);
        const double length = std::hypot(tooth.x, tooth.y);
        cut[k] = length > longest;
        if (cut[k]) {
            tooth = times(tooth, longest / length);
        }
        tips[k] = plus(feet[k], tooth);
    }
    return teeth;
}

double polyline_length(const Point2* vertices, int count)
{
    double length = 0.0;
    for (int i = 1; i < count; ++i) {
        length += std::hypot(vertices[i].x - vertices[i - 1].x, vertices[i].y - vertices[i - 1].y);
    }
    return length;
}
