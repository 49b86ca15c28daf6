// Between the overlay files of explore/: the sizes and fonts they share, where the texts of
// a frame go, and what each file draws.
#pragma once

#include "internal.h"

#include "../curve/curve.h"
#include "../platform/fonts.h"
#include "../platform/gl.h"
#include "../render/render.h"

#include <cstddef>

void* const FONT = GLUT_BITMAP_9_BY_15;
constexpr int CHAR_WIDTH = FONT_9_BY_15_METRICS.cell;  // pixels, the font is fixed-width
constexpr int LINE_HEIGHT = 17;          // pixels between baselines
constexpr float HANDLE_END_SIZE = 6.0f;  // marker at each end of a tangent handle
constexpr float SAMPLE_SIZE = 4.0f;      // curve sample dot
constexpr int SAMPLE_STRIDE = 10;        // every tenth sample: all 150 would merge into a line
constexpr float SEGMENT_START_SIZE = 7.0f;
constexpr int LABEL_OFFSET = 8;          // vertex number, right of and above the vertex
constexpr int WEIGHTS_OFFSET_X = 14;     // weights text, right of and below the cursor
constexpr int WEIGHTS_OFFSET_Y = 24;
constexpr int MARGIN = 10;               // from the window's edges
constexpr int HELP_COLUMN_GAP = 2;       // characters between the help's two columns
// The help is long, so it has the smaller 8 by 13 font, its lines 13 pixels apart.
void* const HELP_FONT = GLUT_BITMAP_8_BY_13;
constexpr int HELP_CHAR_WIDTH = FONT_8_BY_13_METRICS.cell;
constexpr int HELP_LINE_HEIGHT = FONT_8_BY_13_METRICS.size;
constexpr int HELP_GAP = HELP_LINE_HEIGHT / 2;  // pixels between the help's lines and the mode line
constexpr int TEXT_MAX = 128;
constexpr int TEXT_PANEL_PADDING = 3;    // pixels around a text on its own panel
constexpr int TEXT_ASCENT = LINE_HEIGHT - 2;  // pixels of a text above its baseline
constexpr int TEXT_DESCENT = 3;               // and below it
// Texts one frame can show: the panels, the labels of the triangle, of every point's weight
// and of every join of the curve.
constexpr int MAX_TEXT_BOXES = 256;
constexpr double COMB_TOOTH = 40.0;      // pixels: the longest tooth of the curvature comb
constexpr float COMB_CUT_SIZE = 5.0f;    // the mark on the tip of a tooth cut to that length
constexpr int JOIN_LABEL_OFFSET = 7;     // what holds at a join, below and right of it
constexpr int SWATCH_WIDTH = 24;         // pixels: a family's colour in the legend
constexpr int SWATCH_GAP = 8;            // pixels between the swatch and the name
constexpr char HELP_TOO_SMALL[] = "the window is too small for the help";
// A panel covers no control point, vertex or probe: where every corner would, it is left out.
constexpr char HELP_NO_ROOM[] = "the help would cover a point in every corner";
constexpr char LEGEND_NO_ROOM[] = "the legend would cover a point in every corner";
constexpr char BASIS_NO_ROOM[] = "the weights' plot would cover a point in every corner";
constexpr double MARK_REACH = 6.0;   // pixels around a point, a vertex or the probe a panel keeps clear
// ---- The probe.
constexpr double WEIGHT_DISC_RADIUS = 24.0;  // pixels: a weight of 1; the area follows the weight's size
constexpr double PROBE_MARKER_RADIUS = 6.0;
constexpr float CONSTRUCTION_POINT_SIZE = 6.0f;
constexpr double OSCULATING_LIMIT = 2000.0;  // pixels: a larger osculating circle is not drawn
constexpr int BASIS_IN_COLOUR = 8;           // points whose weight is plotted in full colour
constexpr int BASIS_PLOT_WIDTH = 240;        // pixels: u from the curve's start to its end
constexpr int BASIS_PLOT_STEP = 2;           // pixels between the plot's samples of u
constexpr int BASIS_PLOT_HEIGHT = 100;
constexpr double BASIS_PLOT_REACH = 1.0;     // the plot shows weights down to -1 and up to 2
constexpr int BASIS_PANEL_WIDTH = BASIS_PLOT_WIDTH + 2 * MARGIN + 2 * CHAR_WIDTH;  // room for "0" and "1"
constexpr int BASIS_PANEL_HEIGHT = BASIS_PLOT_HEIGHT + 2 * MARGIN;
constexpr int WEIGHT_TEXT_MAX = 16;
// ---- The status line: the mode, how much is entered, the pointer, and what to do next or
// why nothing happens.
constexpr int STATUS_HEIGHT = TEXT_ASCENT + TEXT_DESCENT + 2 * TEXT_PANEL_PADDING;  // the strip, pixels

// ---- Text layout. Every text an overlay shows first claims its box in the window, in order
// of priority (the help, the tangent scale, the vertex numbers, the weights): a text whose
// box would leave the window or overlap a text already placed tries its other places, and is
// left out whole when none is free, so no two texts ever overlap and none is cut.
struct Box {
    double left;
    double top;
    double right;
    double bottom;
};

struct Placed {
    bool shown;
    double x;  // baseline start (a panel's: its top-left corner)
    double y;
};

// The window's corners, in the order a panel tries them.
enum Corner { TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT };
constexpr int CORNERS = 4;
constexpr Corner HELP_CORNERS[CORNERS] = {TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT};
constexpr Corner LEGEND_CORNERS[CORNERS] = {TOP_RIGHT, BOTTOM_RIGHT, TOP_LEFT, BOTTOM_LEFT};
constexpr Corner BASIS_CORNERS[CORNERS] = {BOTTOM_RIGHT, TOP_RIGHT, BOTTOM_LEFT, TOP_LEFT};

struct HelpPanel {
    char mode[TEXT_MAX];  // the mode in words and how much is entered
    int keys_column;      // pixels from the text's left to the second column
    double width;         // the panel's size
    double height;
};

// ---- Where each text of this frame goes, worked out before anything is drawn.
struct TextLayout {
    Placed help;                        // the help panel's top-left corner, when it is shown
    Placed help_note;                   // or, when it is not, the note saying why
    const char* help_note_text;
    Placed legend;                      // the families' legend, its panel's top-left corner
    Placed legend_note;                 // or the note saying it has no room
    Placed corner;                      // the corner label, lower left
    char corner_text[TEXT_MAX];
    bool status;                        // the status line is shown, across the bottom
    char status_text[TEXT_MAX];
    Placed labels[TRIANGLE_VERTICES];   // the vertex numbers
    Placed weights;                     // the weights beside the cursor
    char weights_text[TEXT_MAX];
    // The probe on the curve: whether it is shown, its label, the weights' plot and the
    // weights beside their points.
    bool probe;
    Placed probe_label;
    char probe_text[TEXT_MAX];
    Placed basis;
    Placed basis_note;
    Placed weight_labels[MAX_POINTS];
    char weight_texts[MAX_POINTS][WEIGHT_TEXT_MAX];
    // The probe on the triangle: whether the areas are shown, their shares, each beside its area.
    bool areas;
    double area_weights[TRIANGLE_VERTICES];
    Placed area_labels[TRIANGLE_VERTICES];
    char area_texts[TRIANGLE_VERTICES][WEIGHT_TEXT_MAX];
    // With the comb: what holds at each join of the curve.
    int joins;
    Placed join_labels[MAX_CURVE_SEGMENTS];
    Continuity join_kinds[MAX_CURVE_SEGMENTS];
};

// ---- overlays.cpp: where every text and panel of a frame goes, for the view given.
TextLayout lay_out_texts(const View& on);

// ---- text.cpp
void set_colour(Colour c);
int text_width(const char* text);
int help_text_width(const char* text);
// Forgets the boxes claimed, for a new frame.
void clear_claims();
// Claims a box for a text: false, claiming nothing, when it leaves the window or overlaps a
// box claimed before.
bool claim(const Box& box);
// The first of the candidate baseline starts where the text's box is free.
Placed place_text(const char* text, int padding, const Point2* candidates, int count);
// Places of a text beside a point: right of it at both heights, then left of it at both.
void beside(Point2 p, double dx, double first_dy, double second_dy, const char* text, Point2 out[4]);
void draw_text(double x, double y, const char* text);
void draw_help_text(double x, double y, const char* text);
void filled_box(int left, int top, int right, int bottom);
void draw_text_on_panel(Placed at, const char* text);
// Whether a box covers a control point (in the modes that have them), a triangle vertex (in
// the triangle mode) or the probe's marker.
bool covers_marks(const Box& box);
// Claims a panel of this size in the first of the corners where it fits, covers no mark and
// overlaps nothing placed before; its top-left corner, or not shown.
Placed place_panel(double width, double height, const Corner* order, int count);
// A short note on a panel of its own, in the first corner where it has room (it may stand over
// a point); its baseline start.
Placed place_note(const char* text);
void outline_pick_box(Point2 p);

// ---- curve_overlays.cpp
void draw_tangents();
void draw_samples();
void draw_comb();
void lay_out_joins(TextLayout* layout);
void draw_joins(const TextLayout& layout);
double drawn_length();

// ---- triangle_overlay.cpp
bool triangle_has_area();
void lay_out_triangle_texts(TextLayout* layout);
void draw_barycentric_labels(const TextLayout& layout);
void draw_picked_vertex();

// ---- probe_overlay.cpp
// Works out the probe for the frame being drawn, once, before its texts and panels are placed.
void prepare_probe();
// Where the probe's marker is in this frame: false when the probe is not on the curve.
bool probe_marker(Point2* at);
void lay_out_probe(TextLayout* layout);
void draw_probe(const TextLayout& layout);

// ---- panels.cpp
// The status line, shortened to `room` pixels where it can be (the pointer's place, then the
// count, left out).
void status_text(char* out, size_t size, int room);
HelpPanel help_panel();
Box help_box(const TextLayout& layout);
void corner_label(const View& on, char* out, size_t size);
Placed place_legend();
void draw_status_line(const TextLayout& layout);
void draw_corner_label(const TextLayout& layout);
void draw_legend(const TextLayout& layout);
void draw_help(const TextLayout& layout);
