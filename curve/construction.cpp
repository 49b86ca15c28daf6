// What makes the curve's point at a parameter: where the parameter falls, the weight each
// control point carries there (and what hand-set tangents add), and what holds where two cubic
// pieces meet. (The point nearest a place and the construction are the one form's: chain.cpp,
// rational.cpp.)
#include "curve.h"

#include <algorithm>
#include <cmath>

namespace {

// Two vectors count as equal, or as parallel, within this fraction of their sizes and of the
// size of the numbers they come from: far above rounding noise, far below what a pixel shows.
constexpr double SAME = 1e-9;

double length(Point2 v)
{
    return std::hypot(v.x, v.y);
}

// The sizes of the numbers a piece is made of, which set the size of its rounding noise.
double size_of(const CubicSegment& s)
{
    return length(s.p0) + length(s.p1) + length(s.t0) + length(s.t1);
}

bool same_vector(Point2 a, Point2 b, double size)
{
    return length(minus(a, b)) <= SAME * (length(a) + length(b) + size);
}

// The second derivative of a piece at its start and at its end, from its Hermite form.
Point2 start_acceleration(const CubicSegment& s)
{
    return plus(times(minus(s.p1, s.p0), 6.0), minus(times(s.t0, -4.0), times(s.t1, 2.0)));
}

Point2 end_acceleration(const CubicSegment& s)
{
    return plus(times(minus(s.p0, s.p1), 6.0), plus(times(s.t0, 2.0), times(s.t1, 4.0)));
}

}  // namespace

CurveParameter curve_parameter(double u, int pieces)
{
    if (pieces <= 0 || !(u > 0.0)) {
        return CurveParameter{0, 0.0};
    }
    if (u >= pieces) {
        return CurveParameter{pieces - 1, 1.0};
    }
    const int piece = static_cast<int>(std::floor(u));
    return CurveParameter{piece, u - piece};
}

bool curve_weights(ControlPolygon polygon, CurveChoice choice, double u, CurveWeights* out)
{
    if (choice.family == FAMILY_BEZIER || choice.family == FAMILY_NURBS) {
        // Every point's weight from the pieces' own basis: the rational basis R_j.
        CurvePiece pieces[MAX_CURVE_SEGMENTS];
        const int count = curve_pieces(polygon, choice, pieces);
        if (count == 0) {
            return false;
        }
        const CurveParameter at = curve_parameter(u, count);
        out->point = piece_point(pieces[at.piece], at.t);
        for (int j = 0; j < polygon.count; ++j) {
            out->of_point[j] = piece_weight_of(pieces[at.piece], j, polygon.count, at.t);
        }
        out->hand = Point2{0.0, 0.0};
        return true;
    }
    CubicSegment segments[MAX_CURVE_SEGMENTS];
    const int pieces = curve_segments(polygon, choice, segments);
    if (pieces == 0) {
        return false;
    }
    const CurveParameter at = curve_parameter(u, pieces);
    out->point = segment_point(segments[at.piece], at.t);
    CubicSegment weight[MAX_CURVE_SEGMENTS];
    for (int j = 0; j < polygon.count; ++j) {
        curve_weight_segments(polygon, choice, j, weight);
        out->of_point[j] = segment_point(weight[at.piece], at.t).x;
    }
    out->hand = hand_share(polygon, choice, at);
    return true;
}

Point2 hand_share(ControlPolygon polygon, CurveChoice choice, CurveParameter at)
{
    // Only the Hermite curve takes tangents from the hand: piece i's from points i and i + 1, a
    // loop's closing piece from the last point and the first.
    const int pieces = curve_piece_count(polygon.count, FAMILY_HERMITE, polygon.closed);
    if (choice.family != FAMILY_HERMITE || polygon.tangents == nullptr || at.piece < 0 || at.piece >= pieces) {
        return Point2{0.0, 0.0};
    }
    const HermiteBasis b = hermite_basis(at.t);
    const HandTangent& start = polygon.tangents[at.piece];
    const HandTangent& end = polygon.tangents[(at.piece + 1) % polygon.count];
    return plus(start.set ? times(start.tangent, b.h10) : Point2{0.0, 0.0},
                end.set ? times(end.tangent, b.h11) : Point2{0.0, 0.0});
}

Continuity join_continuity(const CubicSegment& before, const CubicSegment& after)
{
    return join_continuity_over(before, after, 1.0, 1.0);
}

Continuity join_continuity_over(const CubicSegment& before, const CubicSegment& after, double span_before,
                                double span_after)
{
    if (!(span_before > 0.0) || !(span_after > 0.0)) {
        span_before = 1.0;  // a piece of no span has no parameter of its own to speak of
        span_after = 1.0;
    }
    // The velocity at the end of the one and the start of the other, per unit of the parameter
    // (a piece's own parameter runs over 1; over its span in the knots), and the second
    // derivatives likewise.
    const Point2 v0 = times(before.t1, 1.0 / span_before);
    const Point2 v1 = times(after.t0, 1.0 / span_after);
    const double scale = std::max(1.0 / span_before, 1.0 / span_after);
    const double size = (size_of(before) + size_of(after)) * scale;
    if (same_vector(v0, Point2{0.0, 0.0}, size) || same_vector(v1, Point2{0.0, 0.0}, size)) {
        return JOIN_CORNER;
    }
    if (same_vector(v0, v1, size)) {
        const Point2 a0 = times(end_acceleration(before), 1.0 / (span_before * span_before));
        const Point2 a1 = times(start_acceleration(after), 1.0 / (span_after * span_after));
        return same_vector(a0, a1, 6.0 * size * scale) ? JOIN_C2 : JOIN_C1;
    }
    const bool parallel = std::fabs(cross(v0, v1)) <= SAME * length(v0) * length(v1);
    return parallel && v0.x * v1.x + v0.y * v1.y > 0.0 ? JOIN_G1 : JOIN_CORNER;
}

const char* continuity_name(Continuity continuity)
{
    switch (continuity) {
    case JOIN_C2: return "C2";
    case JOIN_C1: return "C1";
    case JOIN_G1: return "G1";
    case JOIN_CORNER: return "corner";
    }
    return "";
}
