// Rendering: one complete frame from the editor state, and the Hermite curve drawn on it.
// The frame renderer also applies the mode to the data (see on_display).
#pragma once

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

// Hermite curve samples per segment; parameter 1 itself is never sampled.
constexpr int SAMPLES_PER_SEGMENT = 150;

// Draws and presents one frame. Besides drawing it makes the data follow the mode: a
// control-point frame discards the triangle, a barycentric frame discards the control
// points, and a frame in MODE_CLEAR discards both and returns to MODE_NONE.
void on_display();

// Makes the data follow the mode now, exactly as the next frame would, without drawing: the
// button handler calls it first, so a click never works on data that a mode just chosen
// from the menu is about to discard.
void apply_mode_to_data();

// Draws the piecewise cubic Hermite curve through the control points as one line strip.
void draw_hermite_curve();
