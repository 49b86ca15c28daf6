// The curve through a control polygon: the program's Hermite rule (each point's tangent from
// its neighbours, shared by the two pieces that meet there, so the curve is smooth in position
// and direction through every inner point), the choice between it and the other families
// (families.cpp), and sampling every piece at the same parameters.
#include "curve.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double CENTRIPETAL_ALPHA = FAMILIES[FAMILY_CENTRIPETAL].alpha;
constexpr double CHORDAL_ALPHA = FAMILIES[FAMILY_CHORDAL].alpha;

bool has_hand_tangent(ControlPolygon polygon, int k)
{
    return polygon.tangents != nullptr && polygon.tangents[k].set;
}

int hermite_segments(ControlPolygon polygon, CurveChoice choice, CubicSegment* out)
{
    const int count = polygon.count;
    // Each point's tangent is shared by the two pieces that meet there; a loop's last piece
    // runs from the last point back to the first.
    const int pieces = curve_piece_count(count, FAMILY_HERMITE, polygon.closed);
    Point2 tangent = count > 1 ? curve_tangent(polygon, 0, choice) : Point2{0.0, 0.0};
    for (int i = 0; i < pieces; ++i) {
        const int j = (i + 1) % count;
        const Point2 next = curve_tangent(polygon, j, choice);
        out[i] = CubicSegment{polygon.points[i], polygon.points[j], tangent, next};
        tangent = next;
    }
    return pieces;
}

// The polygon's points as values: point j at (1, 0), the others at 0.
void unit_values(int count, int j, Point2* values)
{
    for (int k = 0; k < count; ++k) {
        values[k] = Point2{k == j ? 1.0 : 0.0, 0.0};
    }
}

}  // namespace

const char* family_name(CurveFamily family)
{
    return family >= 0 && family < CURVE_FAMILIES ? FAMILIES[family].name : "";
}

const char* family_short_name(CurveFamily family)
{
    return family >= 0 && family < CURVE_FAMILIES ? FAMILIES[family].short_name : "";
}

bool curve_closed(ControlPolygon polygon)
{
    return polygon.closed && polygon.count >= 3;
}

Point2 curve_tangent(ControlPolygon polygon, int k, CurveChoice choice)
{
    if (has_hand_tangent(polygon, k)) {
        return polygon.tangents[k].tangent;  // as the hand set it, not scaled
    }
    const int n = polygon.count;
    // Round a loop every point has two neighbours; an open curve's ends have one.
    const bool loop = curve_closed(polygon);
    const int before = k == 0 ? (loop ? n - 1 : 0) : k - 1;
    const int after = k == n - 1 ? (loop ? 0 : n - 1) : k + 1;
    // Times 1, the curve's own rule, is exact.
    return times(minus(polygon.points[after], polygon.points[before]), choice.tangent_scale);
}

int curve_segments(ControlPolygon polygon, CurveChoice choice, CubicSegment* out)
{
    const Point2* points = polygon.points;
    const int count = polygon.count;
    if (curve_closed(polygon)) {
        switch (choice.family) {
        case FAMILY_HERMITE: return hermite_segments(polygon, choice, out);
        case FAMILY_CENTRIPETAL: return closed_catmull_rom_segments_over(points, points, count, CENTRIPETAL_ALPHA, out);
        case FAMILY_CHORDAL: return closed_catmull_rom_segments_over(points, points, count, CHORDAL_ALPHA, out);
        case FAMILY_B_SPLINE: return closed_b_spline_segments(points, count, out);
        case FAMILY_NATURAL: return periodic_spline_segments(points, count, out);
        case FAMILY_BEZIER:
        case FAMILY_NURBS: return 0;  // not cubic: curve_pieces makes their pieces
        }
        return 0;
    }
    switch (choice.family) {
    case FAMILY_HERMITE: return hermite_segments(polygon, choice, out);
    case FAMILY_CENTRIPETAL: return catmull_rom_segments(points, count, CENTRIPETAL_ALPHA, out);
    case FAMILY_CHORDAL: return catmull_rom_segments(points, count, CHORDAL_ALPHA, out);
    case FAMILY_B_SPLINE: return b_spline_segments(points, count, out);
    case FAMILY_NATURAL: return natural_spline_segments(points, count, out);
    case FAMILY_BEZIER:
    case FAMILY_NURBS: return 0;  // not cubic: curve_pieces makes their pieces
    }
    return 0;
}

double curve_knot_span(ControlPolygon polygon, CurveChoice choice, int piece)
{
    const bool catmull_rom = choice.family == FAMILY_CENTRIPETAL || choice.family == FAMILY_CHORDAL;
    const int pieces = curve_piece_count(polygon.count, choice.family, polygon.closed);
    if (!catmull_rom || piece < 0 || piece >= pieces) {
        return 1.0;
    }
    const double alpha = choice.family == FAMILY_CENTRIPETAL ? CENTRIPETAL_ALPHA : CHORDAL_ALPHA;
    const Point2 a = polygon.points[piece];
    const Point2 b = polygon.points[(piece + 1) % polygon.count];
    return std::pow(std::hypot(b.x - a.x, b.y - a.y), alpha);
}

int curve_piece_count(int count, CurveFamily family, bool closed)
{
    if (count < 2) {
        return 0;
    }
    if (closed && count >= 3) {
        return count;
    }
    return family == FAMILY_B_SPLINE ? count + 1 : count - 1;
}

int curve_weight_segments(ControlPolygon polygon, CurveChoice choice, int j, CubicSegment* out)
{
    const int count = polygon.count;
    Point2 values[MAX_POINTS];
    unit_values(count, j, values);
    switch (choice.family) {
    case FAMILY_HERMITE: {
        // A hand-set tangent is no point's: it weighs nothing here and is added on its own.
        HandTangent held[MAX_POINTS];
        for (int k = 0; k < count; ++k) {
            held[k] = has_hand_tangent(polygon, k) ? HandTangent{true, Point2{0.0, 0.0}} : NO_HAND_TANGENT;
        }
        return hermite_segments(ControlPolygon{values, held, count, polygon.closed}, choice, out);
    }
    case FAMILY_CENTRIPETAL:
    case FAMILY_CHORDAL: {
        const double alpha = choice.family == FAMILY_CENTRIPETAL ? CENTRIPETAL_ALPHA : CHORDAL_ALPHA;
        return curve_closed(polygon) ? closed_catmull_rom_segments_over(values, polygon.points, count, alpha, out)
                                     : catmull_rom_segments_over(values, polygon.points, count, alpha, out);
    }
    case FAMILY_B_SPLINE:
        return curve_closed(polygon) ? closed_b_spline_segments(values, count, out) : b_spline_segments(values, count, out);
    case FAMILY_NATURAL:
        return curve_closed(polygon) ? periodic_spline_segments(values, count, out) : natural_spline_segments(values, count, out);
    case FAMILY_BEZIER:
    case FAMILY_NURBS: return 0;  // their weights come from their pieces' basis (curve_weights)
    }
    return 0;
}

int curve_samples(ControlPolygon polygon, CurveChoice choice, Point2* out)
{
    CurvePiece pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_pieces(polygon, choice, pieces);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
            out[i * SAMPLES_PER_SEGMENT + j] = piece_sample(pieces[i], j);
        }
    }
    return count * SAMPLES_PER_SEGMENT;
}

namespace {

// The Bezier curve's pieces: points first .. first + degree of the polygon (a loop's first
// point again at its end), each piece at most MAX_DEGREE, sharing its ends with its neighbours.
int bezier_pieces(ControlPolygon polygon, CurvePiece* out)
{
    const int count = polygon.count;
    if (count < 2) {
        return 0;
    }
    const bool loop = curve_closed(polygon);
    const int last = loop ? count : count - 1;  // the index of the chain's last point (a loop's is point 0)
    int pieces = 0;
    for (int first = 0; first < last; first += MAX_DEGREE) {
        CurvePiece& piece = out[pieces++];
        piece = CurvePiece{};
        piece.degree = std::min(MAX_DEGREE, last - first);
        piece.span = 1.0;
        piece.first = first;
        piece.count = piece.degree + 1;
        piece.wraps = loop;
        for (int k = 0; k <= piece.degree; ++k) {
            const int j = (first + k) % count;
            const double w = polygon.weights != nullptr ? polygon.weights[j] : 1.0;
            piece.points[k] = polygon.points[j];
            piece.weights[k] = w;
            piece.basis[k][k] = w;
            piece.rational = piece.rational || w != 1.0;
        }
    }
    return pieces;
}

}  // namespace

BSpline polygon_bspline(ControlPolygon polygon)
{
    return BSpline{polygon.points, polygon.weights, polygon.count, polygon.degree, polygon.knots,
                   curve_closed(polygon)};
}

int curve_pieces(ControlPolygon polygon, CurveChoice choice, CurvePiece* out)
{
    if (choice.family == FAMILY_BEZIER) {
        return bezier_pieces(polygon, out);
    }
    if (choice.family == FAMILY_NURBS) {
        return bspline_pieces(polygon_bspline(polygon), out);
    }
    CubicSegment segments[MAX_CURVE_SEGMENTS];
    const int pieces = curve_segments(polygon, choice, segments);
    for (int i = 0; i < pieces; ++i) {
        out[i] = cubic_piece(segments[i]);
        out[i].span = curve_knot_span(polygon, choice, i);
    }
    return pieces;
}

int curve_piece_count(ControlPolygon polygon, CurveChoice choice)
{
    if (polygon.count < 2) {
        return 0;
    }
    if (choice.family == FAMILY_BEZIER) {
        const int last = curve_closed(polygon) ? polygon.count : polygon.count - 1;
        return (last + MAX_DEGREE - 1) / MAX_DEGREE;
    }
    if (choice.family == FAMILY_NURBS) {
        double knots[MAX_KNOTS + 1];
        return bspline_piece_knots(polygon_bspline(polygon), knots) - 1;
    }
    return curve_piece_count(polygon.count, choice.family, polygon.closed);
}
