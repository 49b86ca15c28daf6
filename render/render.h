// Rendering: one complete frame from the editor state, and the Hermite curve drawn on it.
// The frame renderer also applies the mode to the data (see on_display).
#pragma once

#include "../app/app.h"

struct Colour {
    float r;
    float g;
    float b;
};

// The sizes of a frame's dots and of the square under the selected point, in pixels.
constexpr float DOT_SIZE = 10.0f;
constexpr double HIGHLIGHT_HALF_SIZE = 10.0;  // the square is 20 by 20 pixels

// Every colour a frame uses, in drawing order.
constexpr float BACKGROUND_GREY = 0.85f;                       // clear colour, all three channels
constexpr Colour HIGHLIGHT_COLOUR = {0.25f, 0.35f, 0.88f};      // square under the selected point
constexpr Colour CONTROL_POINT_COLOUR = {0.87f, 0.2f, 0.5f};    // control point dots
constexpr Colour CONTROL_POLYGON_COLOUR = {0.1f, 0.5f, 0.3f};   // line through the points
constexpr Colour TRIANGLE_VERTEX_COLOUR = {0.3f, 0.5f, 0.1f};   // triangle vertex dots
constexpr Colour TRIANGLE_FILL_COLOUR = {0.6f, 0.2f, 0.5f};     // the filled triangle
constexpr Colour CURVE_COLOUR = {0.88f, 0.13f, 0.38f};          // the Hermite curve
// The overlays of the exploring keys, drawn last and only while switched on; none of them
// is a colour of the frame above, and each reads on the grey background.
constexpr Colour TANGENT_COLOUR = {0.95f, 0.55f, 0.0f};         // tangent handles (orange)
constexpr Colour SAMPLE_COLOUR = {0.0f, 0.0f, 0.0f};            // curve sample dots (black)
constexpr Colour SEGMENT_START_COLOUR = {0.0f, 0.6f, 0.7f};     // first sample of a segment (teal)
constexpr Colour EDGE_LINE_COLOUR = {0.45f, 0.3f, 0.1f};        // triangle edges, extended (brown)
constexpr Colour OVERLAY_TEXT_COLOUR = {0.05f, 0.05f, 0.3f};    // labels, weights, the scale (navy)
constexpr Colour HELP_PANEL_COLOUR = {1.0f, 0.98f, 0.85f};      // behind the help text (cream)
constexpr Colour COMB_COLOUR = {0.2f, 0.2f, 0.2f};              // curvature comb (dark grey)
constexpr Colour HAND_TANGENT_COLOUR = {0.0f, 0.45f, 0.95f};    // a tangent set by hand (azure)
// Each curve family's own colour when all are drawn together (in CurveFamily's order); the
// chosen one is drawn over them in the curve's colour.
constexpr Colour FAMILY_COLOURS[] = {
    {0.55f, 0.0f, 0.0f},   // Hermite (dark red)
    {0.0f, 0.0f, 0.9f},    // centripetal Catmull-Rom (blue)
    {0.6f, 0.0f, 0.9f},    // chordal Catmull-Rom (violet)
    {0.75f, 0.6f, 0.0f},   // uniform B-spline (ochre)
    {0.0f, 0.75f, 0.0f},   // natural spline (green)
};

// Hermite curve samples per segment; parameter 1 itself is never sampled.
constexpr int SAMPLES_PER_SEGMENT = 150;

// Draws and presents one frame. Besides drawing it makes the data follow the mode (through
// the editor's editor_follow_mode): a control-point frame discards the triangle, a
// barycentric frame discards the control points, and a frame in MODE_CLEAR discards both and
// returns to MODE_NONE.
void on_display();

// Something drawn over every frame, last, before it is presented: the exploring keys'
// overlays register here (none by default). It must leave nothing drawn while it has nothing
// to show.
using FrameOverlay = void (*)();
void set_frame_overlay(FrameOverlay overlay);

// Draws the curve through the control points as one line strip in the curve's colour, with the
// curve parameters in force: by default the piecewise cubic Hermite curve. With all_families
// the other families come first, each as a strip in its own colour, so the chosen one is on top.
void draw_hermite_curve();

// ---- The curve as a plain function of the points and its parameters: it reads no state and
// draws nothing, so the curve, its overlays, tests and benchmarks all compute it the same way.

// The curve drawn through the points: the program's own Hermite curve, or one of the
// families it can be compared with (the exploring keys choose; the Hermite curve is the
// default and the only one the tangent scale applies to).
enum CurveFamily {
    FAMILY_HERMITE,      // the program's own: tangents from the neighbours
    FAMILY_CENTRIPETAL,  // Catmull-Rom, knots spaced by the square root of the distance
    FAMILY_CHORDAL,      // Catmull-Rom, knots spaced by the distance
    FAMILY_B_SPLINE,     // uniform cubic B-spline, the end points counted three times
    FAMILY_NATURAL,      // natural cubic spline, zero second derivative at both ends
};
constexpr int CURVE_FAMILIES = 5;
static_assert(sizeof FAMILY_COLOURS / sizeof FAMILY_COLOURS[0] == CURVE_FAMILIES, "a colour for each family");

struct CurveParams {
    double tangent_scale;  // the Hermite curve's tangents are multiplied by it; 1 is its own rule
    CurveFamily family;    // the curve drawn
    bool all_families;     // draw every family beneath it, each in its own colour
    // Tangents set by hand, one entry per point, or nullptr: the Hermite curve uses a set one
    // as it is (unscaled) in place of its rule; the other families ignore them.
    const HandTangent* hand_tangents;
};
constexpr CurveParams DEFAULT_CURVE = {1.0, FAMILY_HERMITE, false, nullptr};

// Every family is a chain of cubic pieces; each piece in Hermite form, running from p0 (with
// tangent t0) to p1 (with tangent t1) as its parameter runs from 0 to 1.
struct CubicSegment {
    Point2 p0;
    Point2 p1;
    Point2 t0;
    Point2 t1;
};
// The most pieces a curve through MAX_POINTS points has (the B-spline has one more piece
// than there are points), and the most samples.
constexpr int MAX_CURVE_SEGMENTS = MAX_POINTS + 1;
constexpr int MAX_CURVE_SAMPLES = MAX_CURVE_SEGMENTS * SAMPLES_PER_SEGMENT;

// The Hermite curve's tangent at point k (0 <= k < count): the one set by hand, if any;
// otherwise the full central difference inside, a one-sided difference at either end, times
// the tangent scale.
Point2 curve_tangent(const Point2* points, int count, int k, CurveParams params);
// Writes the curve's pieces in order into `out`, which holds MAX_CURVE_SEGMENTS; returns how
// many: 0 for fewer than two points. The Hermite curve's piece i joins point i to point i + 1.
int curve_segments(const Point2* points, int count, CurveParams params, CubicSegment* out);
// The point of a piece at parameter t, and the SAMPLES_PER_SEGMENT samples of a piece at
// t = j / SAMPLES_PER_SEGMENT (parameter 1 never sampled), exactly as the curve is drawn.
Point2 segment_point(const CubicSegment& segment, double t);
void segment_samples(const CubicSegment& segment, Point2 out[SAMPLES_PER_SEGMENT]);
// Writes the curve's samples in strip order, SAMPLES_PER_SEGMENT per piece, into `out`,
// which holds MAX_CURVE_SAMPLES; returns how many: 0 for fewer than two points.
int curve_samples(const Point2* points, int count, CurveParams params, Point2* out);

// The parameters the drawn curve uses (DEFAULT_CURVE at start-up); the exploring keys change
// them, the renderer only reads them. curve_params() hands out the editor's hand-set tangents
// with them, whatever was set, so every curve computed from it is the one drawn.
void set_curve_params(CurveParams params);
CurveParams curve_params();
