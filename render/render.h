// Rendering: one complete frame from the drawing and the view, and the curve drawn on it.
// The renderer makes the frame's scene, then only draws: it reads the scene and issues OpenGL
// calls, and changes nothing.
#pragma once

#include "../curve/curve.h"
#include "../editor/editor.h"
#include "../scene/scene.h"

#include <array>
#include <cstddef>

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
// Each curve family's own colour when all are drawn together (in CurveFamily's order), as the
// families' table has it.
constexpr std::array<Colour, CURVE_FAMILIES> family_colours()
{
    std::array<Colour, CURVE_FAMILIES> colours{};
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        colours[static_cast<size_t>(f)] = Colour{FAMILIES[f].colour.r, FAMILIES[f].colour.g, FAMILIES[f].colour.b};
    }
    return colours;
}
constexpr std::array<Colour, CURVE_FAMILIES> FAMILY_COLOURS = family_colours();
// The probe: its marker, de Casteljau's construction, the velocity, the osculating circle.
constexpr Colour PROBE_COLOUR = {0.0f, 0.0f, 0.0f};
constexpr Colour CONSTRUCTION_COLOUR = {0.35f, 0.35f, 0.5f};
// x: each piece's Bezier polygon (slate green), apart from the control polygon's green.
constexpr Colour BEZIER_PIECE_COLOUR = {0.3f, 0.45f, 0.45f};
constexpr Colour VELOCITY_COLOUR = {0.6f, 0.0f, 0.0f};
constexpr Colour OSCULATING_COLOUR = {0.5f, 0.5f, 0.5f};
// The points' weights in full colour (point j in colour j mod 8, so neighbours differ), and
// the rest faint.
constexpr Colour WEIGHT_COLOURS[] = {
    {0.0f, 0.447f, 0.698f}, {0.902f, 0.624f, 0.0f}, {0.0f, 0.62f, 0.451f}, {0.835f, 0.369f, 0.0f},
    {0.337f, 0.706f, 0.914f}, {0.8f, 0.475f, 0.655f}, {0.45f, 0.2f, 0.6f}, {0.6f, 0.55f, 0.1f},
};
constexpr int WEIGHT_COLOUR_COUNT = sizeof WEIGHT_COLOURS / sizeof WEIGHT_COLOURS[0];
constexpr Colour FAINT_COLOUR = {0.65f, 0.65f, 0.65f};
// The triangle's three areas, each in the colour of the vertex it faces.
constexpr Colour AREA_COLOURS[] = {
    {0.337f, 0.706f, 0.914f},  // facing vertex 1 (sky blue)
    {0.902f, 0.624f, 0.0f},    // facing vertex 2 (orange)
    {0.941f, 0.894f, 0.259f},  // facing vertex 3 (yellow)
};

// Draws and presents one frame of the drawing as the view shows it: makes the frame's scene
// from frame_inputs() first, then draws from it.
void on_display();
// What the window's frame is made of now: the editor's drawing, view, pick, cursor and window
// size, with what the layer above hands in.
SceneInputs frame_inputs();
// Draws a scene (cleared first, the layer's overlays last, flushed) without presenting it: into
// the window, or into a capture for a picture. Reads the scene alone.
void draw_scene(const Scene& scene);

// The scene of the frame being drawn, or of the last one drawn.
const Scene& frame_scene();

// Draws the curve of the scene as one line strip in the curve's colour: by default the
// piecewise cubic Hermite curve. With all families on the others come first, each as a strip
// in its own colour, so the chosen one is on top.
void draw_hermite_curve(const Scene& scene);
