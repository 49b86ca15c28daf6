// The curve's mathematics, in a room of its own: the plane point and its vector operations,
// the cubic piece, the program's Hermite rule and every other curve family as plain functions
// of a control polygon and the choices the user made; sampling, curvature, the comb and the
// length. No OpenGL, no toolkit, no global state: whoever draws, tests or measures a curve
// computes it here, the same way.
#pragma once

#include "families.h"
#include "pieces.h"
#include "rational.h"

// ---- The control polygon: what a curve is made of.


// A control point's tangent set by hand; unset, the curve takes the tangent from the point's
// neighbours.
struct HandTangent {
    bool set;
    Point2 tangent;
};
constexpr HandTangent NO_HAND_TANGENT = {false, {0.0, 0.0}};

// The points in order, each with its hand-set tangent (or none at all: `tangents` nullptr).
struct ControlPolygon {
    const Point2* points;
    const HandTangent* tangents;  // entry i belongs to points[i]; nullptr: none set by hand
    int count;
    bool closed = false;          // the last point joined to the first: a loop (from 3 points)
    // What the Bezier curve and the B-spline on knots take besides: each point's weight (nullptr:
    // all 1), the B-spline's degree and its knots (nullptr: the clamped uniform ones).
    const double* weights = nullptr;
    int degree = DEFAULT_DEGREE;
    const double* knots = nullptr;
};
// Whether the curve through the polygon is a loop: closed, with three points or more (two
// points make no loop; they are drawn open).
bool curve_closed(ControlPolygon polygon);

// ---- What the user chose to draw through the polygon.

enum CurveFamily {
    FAMILY_HERMITE,      // the program's own: tangents from the neighbours
    FAMILY_CENTRIPETAL,  // Catmull-Rom, knots spaced by the square root of the distance
    FAMILY_CHORDAL,      // Catmull-Rom, knots spaced by the distance
    FAMILY_B_SPLINE,     // uniform cubic B-spline, the end points counted three times
    FAMILY_NATURAL,      // natural cubic spline, zero second derivative at both ends
    FAMILY_BEZIER,       // the Bezier curve of the points (rational, with their weights)
    FAMILY_NURBS,        // the B-spline of the drawing's degree on its knots, with the weights
};
constexpr int CURVE_FAMILIES = 7;

struct CurveChoice {
    CurveFamily family;
    double tangent_scale;  // the Hermite rule's tangents are multiplied by it; 1 is the rule
};
constexpr CurveChoice DEFAULT_CURVE = {FAMILY_HERMITE, 1.0};

// A family's own colour, as red, green and blue from 0 to 1.
struct FamilyColour {
    float r;
    float g;
    float b;
};

// Every fact of a family, once, in CurveFamily's order: what the curve's mathematics, the keys,
// the help, the legend, the families' table, the page and the drawing's colours read.
struct FamilyFacts {
    const char* name;        // as the program shows it
    const char* short_name;  // where room is short (a row of the families' table)
    const char* key;         // the key that chooses it ("1" ...), which is also its number in a file
    const char* action;      // the key's action: the page's button, the tests' key names
    const char* help;        // the key's line of help
    double alpha;            // Catmull-Rom's knots spaced by the distance to this power (0: not Catmull-Rom)
    // Its colour when all are drawn together: the cubic families' from Okabe and Ito's set, the
    // Bezier curve's violet and the B-spline's brown beside them, all told apart by readers of
    // every kind of colour vision, and none of them the polygon's green; the chosen one is drawn
    // over them in the curve's colour.
    FamilyColour colour;
};
constexpr FamilyFacts FAMILIES[CURVE_FAMILIES] = {
    {"Hermite curve", "Hermite", "1", "hermite", "Hermite curve, the program's own", 0.0, {0.835f, 0.369f, 0.0f}},
    {"centripetal Catmull-Rom", "centripetal", "2", "centripetal", "centripetal Catmull-Rom, alpha 0.5", 0.5,
     {0.902f, 0.624f, 0.0f}},
    {"chordal Catmull-Rom", "chordal", "3", "chordal", "chordal Catmull-Rom, alpha 1", 1.0, {0.337f, 0.706f, 0.914f}},
    {"uniform B-spline", "B-spline", "4", "b-spline", "uniform cubic B-spline", 0.0, {0.0f, 0.0f, 0.0f}},
    {"natural spline", "natural", "5", "natural", "natural cubic spline", 0.0, {0.8f, 0.475f, 0.655f}},
    {"Bezier curve", "Bezier", "6", "bezier", "Bezier curve of the points, their weights", 0.0, {0.35f, 0.2f, 0.6f}},
    {"B-spline on knots", "on knots", "7", "nurbs", "B-spline of degree { }, its knots, weights", 0.0,
     {0.55f, 0.3f, 0.05f}},
};

// The family's name as the program shows it ("centripetal Catmull-Rom", ...), and its short name
// where room is short (a row of the families' table: "centripetal"); "" for no family.
const char* family_name(CurveFamily family);
const char* family_short_name(CurveFamily family);
// ---- The curve through a polygon.

// The Hermite curve's tangent at point k (0 <= k < count): the one set by hand, if any, as the
// hand left it; otherwise the full central difference inside, a one-sided difference at either
// end, times the tangent scale.
Point2 curve_tangent(ControlPolygon polygon, int k, CurveChoice choice);
// How many pieces the chosen family makes of `count` points, without working them out: 0 for
// fewer than two, one more than the points for the B-spline, one fewer for every other; as
// many as the points for a loop (closed, three points or more), one a side, whatever the family.
int curve_piece_count(int count, CurveFamily family, bool closed = false);
// Writes the chosen curve's pieces in order into `out`, which holds MAX_CURVE_SEGMENTS;
// returns how many: 0 for fewer than two points. The Hermite curve's piece i joins point i to
// point i + 1. Only the Hermite curve takes tangents from the hand or the scale.
int curve_segments(ControlPolygon polygon, CurveChoice choice, CubicSegment* out);
// The chosen curve in the one form every part of the program reads: its pieces as rational
// Bezier pieces, in order, into `out` (MAX_CURVE_SEGMENTS of room); how many. The cubic families'
// pieces are their cubic pieces with weights 1 and, for Catmull-Rom, their spans in the knots;
// the Bezier curve is one piece of degree count - 1 (with more than MAX_DEGREE + 1 points, a chain
// of pieces of degree MAX_DEGREE sharing their ends; a loop takes the first point again at its
// end); the B-spline on knots one piece a non-empty knot span, each with its basis.
int curve_pieces(ControlPolygon polygon, CurveChoice choice, CurvePiece* out);
// How many pieces curve_pieces makes.
int curve_piece_count(ControlPolygon polygon, CurveChoice choice);
// The B-spline on knots the polygon makes (its degree kept to what the points allow).
BSpline polygon_bspline(ControlPolygon polygon);
// Writes the curve's samples in strip order, SAMPLES_PER_SEGMENT per piece, into `out`,
// which holds MAX_CURVE_SAMPLES; returns how many: 0 for fewer than two points.
int curve_samples(ControlPolygon polygon, CurveChoice choice, Point2* out);

// ---- Why the curve is where it is: its parameter, every point's weight, the construction of
// a point and what holds where two pieces meet.

// The curve's parameter u runs from 0 at its start to the number of pieces at its end: piece
// floor(u) at t = u - floor(u), the end itself being the last piece at t = 1. Outside that
// range u is taken to the nearer end.
struct CurveParameter {
    int piece;
    double t;
};
CurveParameter curve_parameter(double u, int pieces);

// Every family's point is a sum of the control points times weights that sum to 1 (for
// Catmull-Rom with the knots as the points place them), plus what the Hermite curve's
// hand-set tangents add. The weight of point j along the whole curve, as a chain of pieces
// whose x is the weight (y is 0): the family's own pieces with point j at 1 and the others at
// 0. As many pieces as curve_segments gives; 0 for fewer than two points.
int curve_weight_segments(ControlPolygon polygon, CurveChoice choice, int j, CubicSegment* out);

struct CurveWeights {
    Point2 point;                 // the curve's point at u
    double of_point[MAX_POINTS];  // each control point's weight there, in point order
    Point2 hand;                  // what the hand-set tangents add to the weighted points
};
// The curve's point at u and what makes it; false, writing nothing, for fewer than two points.
bool curve_weights(ControlPolygon polygon, CurveChoice choice, double u, CurveWeights* out);
// What the hand-set tangents add to the weighted points at a place on the curve (the Hermite
// curve's alone; (0, 0) for every other family).
Point2 hand_share(ControlPolygon polygon, CurveChoice choice, CurveParameter at);

// What holds where one piece ends and the next begins: the second derivatives equal too (C2),
// the velocities equal (C1), only their directions (G1), or a corner (a direction changes, or
// either velocity is zero there and has none).
// In the curve's parameter u = piece + t, where every piece runs over 1:
enum Continuity { JOIN_CORNER, JOIN_G1, JOIN_C1, JOIN_C2 };
Continuity join_continuity(const CubicSegment& before, const CubicSegment& after);
// The same in a parameter where the pieces run over the given spans (the family's knots: a
// Catmull-Rom curve with its knots spaced by the points' distances is C1 there, though only
// G1 in u). A span of 0 (a piece of no length) gives what holds in u.
Continuity join_continuity_over(const CubicSegment& before, const CubicSegment& after, double span_before,
                                double span_after);
// The span of piece i in the family's own knots: the distance of its two points raised to the
// family's alpha for Catmull-Rom (0 where they coincide), 1 for the uniform families.
double curve_knot_span(ControlPolygon polygon, CurveChoice choice, int piece);
const char* continuity_name(Continuity continuity);  // "C2", "C1", "G1", "corner"
