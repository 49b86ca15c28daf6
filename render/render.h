// Rendering: one complete frame from the drawing and the view, and the curve drawn on it.
// The renderer only draws: it reads the editor's drawing and view and issues OpenGL calls,
// and changes nothing.
#pragma once

#include "../curve/curve.h"
#include "../editor/editor.h"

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

// Draws and presents one frame of the drawing as the view shows it.
void on_display();

// Something drawn over every frame, last, before it is presented: the exploring keys'
// overlays register here (none by default). It must leave nothing drawn while it has nothing
// to show.
using FrameOverlay = void (*)();
void set_frame_overlay(FrameOverlay overlay);

// Draws the curve through the control points as one line strip in the curve's colour, as the
// view chooses it: by default the piecewise cubic Hermite curve. With all families on the
// others come first, each as a strip in its own colour, so the chosen one is on top.
void draw_hermite_curve();
static_assert(sizeof FAMILY_COLOURS / sizeof FAMILY_COLOURS[0] == CURVE_FAMILIES, "a colour for each family");
