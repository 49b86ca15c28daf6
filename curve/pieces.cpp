// One cubic piece and the polylines drawn from pieces: the point at a parameter, the samples,
// the velocity and the bend, the curvature comb, the length of a polyline and the place on a
// segment nearest a point. Every other file of the curve builds on these; they call nothing
// of the curve but each other.
#include "pieces.h"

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

double distance_to_segment(Point2 p, Point2 a, Point2 b)
{
    const Point2 nearest = along(a, minus(b, a), nearest_on_segment(p, a, b));
    return std::hypot(p.x - nearest.x, p.y - nearest.y);
}

double nearest_on_segment(Point2 p, Point2 a, Point2 b)
{
    const Point2 d = minus(b, a);
    const double length2 = d.x * d.x + d.y * d.y;
    return length2 == 0.0 ? 0.0 : std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2, 0.0, 1.0);
}

Point2 segment_point(const CubicSegment& segment, double t)
{
    return point_with_basis(segment, hermite_basis(t));
}

void segment_samples(const CubicSegment& segment, Point2 out[SAMPLES_PER_SEGMENT])
{
    for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
        out[j] = segment_sample(segment, j);
    }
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

void scale_comb(std::vector<double>* bends, double longest, int teeth, const Point2* feet, Point2* tips, bool* cut)
{
    // Every tooth scaled so one well up the range of the curvatures (not the sharpest one) has
    // the longest length; the teeth longer than that are cut to it and marked. A straight
    // curve has no curvature anywhere and its teeth stay at length 0.
    double scale = 0.0;
    if (!bends->empty()) {
        const size_t rank = std::min(bends->size() - 1, static_cast<size_t>(COMB_SCALE_RANK * bends->size()));
        std::nth_element(bends->begin(), bends->begin() + static_cast<std::ptrdiff_t>(rank), bends->end());
        scale = longest / (*bends)[rank];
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
}

double polyline_length(const Point2* vertices, int count)
{
    // The square root of the sum of squares, not hypot: window coordinates are far from where
    // squares overflow, and this runs for every sample of every frame.
    double length = 0.0;
    for (int i = 1; i < count; ++i) {
        const double dx = vertices[i].x - vertices[i - 1].x;
        const double dy = vertices[i].y - vertices[i - 1].y;
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}
