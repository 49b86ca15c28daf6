// Rendering: one complete frame from the editor state, and the Hermite curve drawn on it.
// The frame renderer also applies the mode to the data (see on_display).
#pragma once

#include "../app/app.h"

struct Colour {
    float r;
    float g;
    float b;
};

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

// Draws the piecewise cubic Hermite curve through the control points as one line strip, with
// the curve parameters in force.
void draw_hermite_curve();

// ---- The curve as a plain function of the points and its parameters: it reads no state and
// draws nothing, so the curve, its overlays, tests and benchmarks all compute it the same way.
struct CurveParams {
    double tangent_scale;  // every tangent is multiplied by it; 1 is the curve's own rule
};
constexpr CurveParams DEFAULT_CURVE = {1.0};
// The largest number of samples a curve through MAX_POINTS points has.
constexpr int MAX_CURVE_SAMPLES = (MAX_POINTS - 1) * SAMPLES_PER_SEGMENT;

// The tangent at point k (0 <= k < count): the full central difference inside, a one-sided
// difference at either end, times the tangent scale.
Point2 curve_tangent(const Point2* points, int count, int k, CurveParams params);
// Writes the SAMPLES_PER_SEGMENT samples of one segment (0 <= segment < count - 1), from
// point `segment` toward the next, parameter 1 never sampled.
void curve_segment(const Point2* points, int count, int segment, CurveParams params,
                   Point2 out[SAMPLES_PER_SEGMENT]);
// Writes the curve's samples in strip order, SAMPLES_PER_SEGMENT per segment (segment i runs
// from point i toward point i + 1, parameter 1 never sampled), into `out`, which holds
// MAX_CURVE_SAMPLES; returns how many: 0 for fewer than two points.
int curve_samples(const Point2* points, int count, CurveParams params, Point2* out);

// The parameters the drawn curve uses (DEFAULT_CURVE at start-up); the exploring keys change
// them, the renderer only reads them.
void set_curve_params(CurveParams params);
CurveParams curve_params();
