// The scene: one value made at the start of each frame from the drawing, the view, the
// interaction and the probe's place, holding everything the frame shows: the chosen family's
// pieces (and every family's with all families on), the samples, the comb and the joins, the
// probe's point with every weight and the weights' plot, the triangle's weights and areas, and
// every text and panel with the place the layout gave it. Whatever draws a frame (the window,
// the browser, the picture as SVG) reads the scene and works nothing out again; tests ask it
// what it holds.
#pragma once

#include "../curve/curve.h"
#include "../editor/editor.h"
#include "../platform/fonts.h"

#include <cstddef>

// ---- Text: the fonts' cells and the sizes every text is laid out with.
constexpr int CHAR_WIDTH = FONT_9_BY_15_METRICS.cell;  // pixels, the font is fixed-width
constexpr int LINE_HEIGHT = 17;                        // pixels between baselines
constexpr int TEXT_ASCENT = LINE_HEIGHT - 2;           // pixels of a text above its baseline
constexpr int TEXT_DESCENT = 3;                        // and below it
constexpr int TEXT_PANEL_PADDING = 3;                  // pixels around a text on its own panel
// The help is long, so it has the smaller 8 by 13 font, its lines 13 pixels apart.
constexpr int HELP_CHAR_WIDTH = FONT_8_BY_13_METRICS.cell;
constexpr int HELP_LINE_HEIGHT = FONT_8_BY_13_METRICS.size;
constexpr int HELP_GAP = HELP_LINE_HEIGHT / 2;  // pixels between the help's lines and the mode line
constexpr int HELP_COLUMN_GAP = 2;              // characters between a help line's keys and its text
constexpr int HELP_COLUMNS_MAX = 3;             // columns the help may take in a wide, short window
constexpr int TEXT_MAX = 128;
constexpr int WEIGHT_TEXT_MAX = 16;
constexpr int HELP_TEXT_MAX = 64;
constexpr int HELP_LINES_MAX = 80;

// ---- Sizes of the marks and panels the layout keeps texts clear of.
constexpr int MARGIN = 10;               // from the window's edges
constexpr int LABEL_OFFSET = 8;          // vertex number, right of and above the vertex
constexpr int WEIGHTS_OFFSET_X = 14;     // weights text, right of and below the cursor
constexpr int WEIGHTS_OFFSET_Y = 24;
constexpr int JOIN_TEXT_MAX = 40;        // "corner (C2 in knots)" and its end, with room for any two names
constexpr int JOIN_LABEL_OFFSET = 7;     // what holds at a join, below and right of it
constexpr int THICK_LINE_SCALE = 2;     // how many times wider lines and dots are with thick lines
constexpr double DOT_HALF = 5.0;         // half a point's dot (10 by 10 pixels)
constexpr double DOT_REACH = 6.0;        // pixels around a point's or a vertex's dot kept clear
constexpr double HANDLE_END_REACH = 4.0; // around a tangent handle's end
constexpr int SWATCH_WIDTH = 24;         // pixels: a family's colour in the legend
constexpr int SWATCH_GAP = 8;            // pixels between the swatch and the name
constexpr double WEIGHT_DISC_RADIUS = 24.0;  // pixels: a weight of 1; the area follows the weight's size
constexpr double PROBE_MARKER_RADIUS = 6.0;
constexpr double OSCULATING_LIMIT = 2000.0;  // pixels: a larger osculating circle is not drawn
constexpr int OSCULATING_STEPS = 180;        // chords of the osculating circle, which can be large
constexpr double ARROW_HEAD = 8.0;           // pixels: the velocity's arrow head
constexpr double COMB_TOOTH = 40.0;      // pixels: the longest tooth of the curvature comb
constexpr int BASIS_IN_COLOUR = 8;       // points whose weight is plotted in full colour
constexpr int BASIS_PLOT_WIDTH = 240;    // pixels: u from the curve's start to its end
constexpr int BASIS_PLOT_STEP = 2;       // pixels between the plot's samples of u
constexpr int BASIS_PLOT_HEIGHT = 80;
constexpr int BASIS_PLOT_COLUMNS = BASIS_PLOT_WIDTH / BASIS_PLOT_STEP + 1;
constexpr double BASIS_PLOT_REACH = 1.0;  // the plot shows weights down to -1 and up to 2
constexpr int BASIS_PANEL_WIDTH = BASIS_PLOT_WIDTH + 2 * MARGIN + 2 * CHAR_WIDTH;  // room for "0" and "1"
// A row above the plot for the weights' sum, and one below for the pieces' numbers, in the
// help's smaller font, half a margin above and below them.
constexpr int BASIS_PANEL_HEIGHT = BASIS_PLOT_HEIGHT + MARGIN + 2 * HELP_LINE_HEIGHT;
constexpr int PLOT_LABEL_MAX = 12;        // a point's or a piece's number and its end
constexpr double PLOT_TICK = 4.0;         // pixels: the mark at each piece's start, below the plot
// The status line: a strip across the bottom of the window.
constexpr int STATUS_HEIGHT = TEXT_ASCENT + TEXT_DESCENT + 2 * TEXT_PANEL_PADDING;
constexpr int COMB_TEETH_MAX = MAX_CURVE_SAMPLES / SAMPLE_STRIDE + 2;
// Texts one frame can show: the panels, the labels of the triangle, of every point's weight
// and of every join of the curve.
constexpr int MAX_TEXT_BOXES = 512;
// What a panel says when no corner has room for it (it is left out).
constexpr char HELP_TOO_SMALL[] = "help: needs 300x200";
// Below its widest line the help is wrapped to the window, down to this size at least; a window
// smaller than that gets HELP_TOO_SMALL, which names it.
constexpr int HELP_SMALLEST_WIDTH = 300;
constexpr int HELP_SMALLEST_HEIGHT = 200;
// The length of `text` before the digits of `number` that end its first `end` characters, or -1
// where they do not end them.
constexpr int before_number(const char* text, int end, int number)
{
    do {
        if (end == 0 || text[end - 1] != '0' + number % 10) {
            return -1;
        }
        --end;
        number /= 10;
    } while (number > 0);
    return end;
}
// Whether `text` ends with "WIDTHxHEIGHT": the note names the very size the layout promises.
constexpr bool ends_with_size(const char* text, int width, int height)
{
    int end = 0;
    while (text[end] != '\0') {
        ++end;
    }
    end = before_number(text, end, height);
    return end > 0 && text[end - 1] == 'x' && before_number(text, end - 1, width) >= 0;
}
static_assert(ends_with_size(HELP_TOO_SMALL, HELP_SMALLEST_WIDTH, HELP_SMALLEST_HEIGHT),
              "the help's note names the smallest size the help is laid out in");
constexpr int HELP_WRAP_MIN_CHARACTERS = 16;  // a wrapped line's text beside its keys, at least
constexpr int HELP_WRAP_INDENT = 2;           // characters a text stands in under its keys
constexpr int HELP_ROWS_MAX = 640;            // pieces of text the help's panel holds
constexpr char LEGEND_NO_ROOM[] = "no room for the legend";
constexpr char BASIS_NO_ROOM[] = "no room for the weights' plot";
constexpr char TABLE_NO_ROOM[] = "no room for the families' weights";
constexpr char CAPTION_NO_ROOM[] = "no room for the caption";
// A lesson's caption as the fonts draw it, a byte a character (Latin-1; others become "?"),
// wrapped into rows on a panel at the top with "step 3 of 7" beside it (one row) or at its end.
constexpr int CAPTION_BYTES = 281;         // 280 characters and the end
constexpr int CAPTION_ROWS_MAX = 12;       // rows shown at most: a narrow window cuts the rest
constexpr int CAPTION_PADDING = 6;         // pixels round the caption's text on its panel
constexpr int CAPTION_STEP_GAP = 2;        // characters between a row and "step 3 of 7" on it
constexpr int TABLE_COLUMNS_MAX = 6;     // points in the families' table: those weighing most
constexpr int TABLE_NAME_WIDTH = 12;     // characters of a row's family name and its gap
constexpr int TABLE_COLUMN_WIDTH = 6;    // characters of a weight's column

// ---- Where a text or a panel goes.
struct Box {
    double left;
    double top;
    double right;
    double bottom;
};

struct Placed {
    bool shown;
    double x;  // a text's baseline start; a panel's top-left corner
    double y;
};

// The window's corners, in the order a panel tries them.
enum Corner { TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT };
constexpr int CORNERS = 4;

// One line of the help: the keys or mouse action, what it does, and for a key whose state can
// be on the word that says so ("(on)", "(chosen)") and whether it is on now.
struct HelpLine {
    const char* keys;
    char text[HELP_TEXT_MAX];
    const char* mark;  // nullptr for lines with no state
    bool marked;
};

// What the layer above the scene knows and hands in: the probe's place, what the hand has
// picked, and the texts of the status line and the help, which come from the key table.
struct SceneInputs {
    // What the frame shows: the drawing, the view it is shown with, the picked point (or -1),
    // the cursor (for the triangle's weights) and the window's size.
    Drawing drawing;
    View view;
    int selected;
    QueryPoint query;
    int width;
    int height;
    bool probe_on_curve;  // p on, the Hermite mode, two points or more
    double probe_u;       // the probe's parameter, within the curve
    bool probe_place_known;  // the pointer put the probe where it is, from probe_place
    Point2 probe_place;
    int handle_point;     // the tangent handle picked for a drag (-1: none), and its end
    int handle_side;
    int picked_vertex;    // the triangle vertex picked for a drag, or -1
    bool message;         // a write's message is shown on the status line
    char caption[CAPTION_BYTES];  // the lesson's step: its caption, and "step 3 of 7"; both empty: none
    char step_text[TEXT_MAX];
    char status[TEXT_MAX];   // the status line's text, shortened to the window; empty: none
    const char* help_title;
    const char* help_closing;
    char help_mode[TEXT_MAX];
    int help_count;
    HelpLine help[HELP_LINES_MAX];
};

struct SceneCurve {
    int count;
    bool closed;  // a loop: the last piece ends where the first begins
    CurvePiece pieces[MAX_CURVE_SEGMENTS];
};

// The help as laid out: its panel, the columns its lines take, and how many lines it shows (a
// window too small for every line shows the first ones and says how many more there are).
// One piece of the help's text as the layout placed it: which text (the title, a line's keys,
// its text or its mark, the note on lines left out, the mode or the closing line), the line
// (for the keys, the text and the mark), the characters from `from`, `length` of them, and the
// baseline start from the panel's top-left corner.
enum HelpPart { HELP_TITLE_PART, HELP_KEYS_PART, HELP_TEXT_PART, HELP_MARK_PART, HELP_MORE_PART, HELP_MODE_PART,
                HELP_CLOSING_PART };
struct HelpRow {
    HelpPart part;
    int line;
    int from;
    int length;
    double x;
    double y;
};

struct HelpLayout {
    Placed panel;
    int row_count;             // the pieces of text drawn on the panel
    HelpRow row[HELP_ROWS_MAX];
    bool wrapped;              // narrower than its widest line: each text wrapped to the window
    double width;
    double height;
    int columns;
    int rows;              // lines a column holds
    int shown;             // lines shown, from the first
    double column_width;   // pixels from one column's left to the next
    int keys_column;       // pixels from a line's left to its text
    char more[TEXT_MAX];   // the note on the lines left out; empty when every line is shown
    Placed note;           // where not even one line has room, the note saying so
};

// The probe on the curve: the point at u, every point's weight there, and the weights as
// functions of u for the plot.
// A number in the weights' plot: its text's left end and baseline, from the plot area's
// top-left corner.
struct PlotLabel {
    int number;  // the point's (from 1) or the piece's (from 1)
    double x;
    double y;
};

// With all the families drawn: each family's point nearest the pointer (or, when the keys moved
// the probe, nearest the chosen family's point at u), and every point's weight there.
struct FamilyPlace {
    bool shown;
    Point2 at;
    double u;
    double weights[MAX_POINTS];
};

struct ProbeScene {
    bool on;
    double u;
    CurveParameter at;
    Point2 marker;
    CurveWeights weights;
    bool in_colour[MAX_POINTS];  // the BASIS_IN_COLOUR largest weights' points
    double plot_lo;              // the plot's range of weights (0 and 1 always within it)
    double plot_hi;
    float plot[MAX_POINTS][BASIS_PLOT_COLUMNS];
    double sum;                  // of every point's weight at u: 1, whatever the family
    char sum_text[TEXT_MAX];     // "sum 1.00"
    // Each point's number on its weight's curve, at the curve's peak (those with colour first;
    // one that would cover another is left out), and every piece's number under its start
    // (every second, fifth, ... where they are too many for the width).
    int point_labels;
    PlotLabel point_label[MAX_POINTS];
    int piece_label_step;
    // A point that carries a weight too small for its disc to show round its dot gets a thin
    // ring just outside the dot instead.
    bool ringed[MAX_POINTS];
    // Families compared at the same place (all families on): every family's place, the chosen
    // one's being the probe's own, and the points that weigh most in any of them (in order).
    bool compared;
    FamilyPlace family_places[CURVE_FAMILIES];
    int columns;
    int column_points[TABLE_COLUMNS_MAX];
    // What makes the curve's point at u, level by level: de Casteljau's steps on the piece (de
    // Boor's on the control points for the B-spline on knots), level 0 the points it starts
    // from, each level one point fewer, the last the point; and the velocity and the bend there.
    int construction_degree;
    Point2 construction[MAX_ORDER][MAX_ORDER];
    // The plot's u axis: in pieces for every family but the B-spline on knots, whose axis runs in
    // its knots (uneven spans, uneven widths). Each piece's start and the probe's place as a
    // fraction of the plot's width, and the knot value at each start for its label.
    bool in_knots;
    double piece_at[MAX_CURVE_SEGMENTS + 1];
    double knot_at[MAX_CURVE_SEGMENTS + 1];
    double u_at;
    Point2 velocity;
    Bend bend;
};

// Every text of the frame and where it goes.
struct SceneTexts {
    HelpLayout help;
    bool status;                        // the status line, across the bottom
    Placed legend;                      // the families' legend, its panel's top-left corner
    double legend_width;
    double legend_height;
    char legend_lines[CURVE_FAMILIES][TEXT_MAX];
    Placed legend_note;
    Placed corner;                      // the corner label, lower left
    char corner_text[TEXT_MAX];
    Placed labels[TRIANGLE_VERTICES];   // the vertex numbers
    Placed weights;                     // the printed line beside the cursor
    char weights_text[TEXT_MAX];
    Placed probe_label;                 // "u = ..." beside the marker
    char probe_text[TEXT_MAX];
    Placed basis;                       // the weights' plot
    Placed basis_note;
    Placed weight_labels[MAX_POINTS];   // each point's weight beside its disc
    char weight_texts[MAX_POINTS][WEIGHT_TEXT_MAX];
    Placed area_labels[TRIANGLE_VERTICES];  // each area's share, inside it
    char area_texts[TRIANGLE_VERTICES][WEIGHT_TEXT_MAX];
    Placed caption;                     // the lesson's caption: its panel's top-left corner
    double caption_width;
    double caption_height;
    int caption_rows;
    char caption_row[CAPTION_ROWS_MAX][TEXT_MAX];
    int caption_step_row;               // the row "step 3 of 7" stands on (caption_rows: its own, last)
    Placed caption_note;
    Placed table;                       // the families' weights at their places: a panel
    Placed table_note;
    char table_lines[CURVE_FAMILIES + 1][TEXT_MAX];  // the points' numbers, then a row a family
    Placed rational_labels[MAX_POINTS];  // a point's own weight (NURBS) beside it, while it is not 1
    char rational_texts[MAX_POINTS][JOIN_TEXT_MAX];
    Placed join_labels[MAX_CURVE_SEGMENTS];
    char join_texts[MAX_CURVE_SEGMENTS][JOIN_TEXT_MAX];  // what holds at each join, in words
};

// The B-spline on knots' knots on a strip of their own (family 7, open, two points or more):
// each knot value a mark along it from the first knot to the last, a value that stands more
// than once with its multiplicity over it. The marks inside the range's ends can be dragged.
constexpr int KNOT_STRIP_WIDTH = 320;
constexpr int KNOT_STRIP_HEIGHT = 30;
constexpr int KNOT_STRIP_PAD = 12;  // from the panel's sides to the first and last knot
struct KnotStrip {
    bool shown;
    Placed at;  // the panel's top-left corner
    int degree;
    int points;
    int count;
    double value[MAX_KNOTS];
    double lo;
    double hi;
};

struct Scene {
    // What the frame was made from.
    int mode;
    View view;
    int width;
    int height;
    bool overlays;  // an overlay is on or a message shown: the layer above draws
    int line_scale; // 1, or THICK_LINE_SCALE with thick lines
    SceneInputs in;
    // The curve: the chosen family's pieces, and with all families on every family's.
    SceneCurve curve;
    bool families_drawn;
    SceneCurve families[CURVE_FAMILIES];
    // The curve's strip, with the samples or the comb on.
    int sample_count;
    Point2 samples[MAX_CURVE_SAMPLES];
    // The comb: its teeth, and the curve's length along the strip.
    int teeth;
    Point2 comb_feet[COMB_TEETH_MAX];
    Point2 comb_tips[COMB_TEETH_MAX];
    bool comb_cut[COMB_TEETH_MAX];
    double length;
    // What holds at each join of the curve's pieces.
    int joins;
    Continuity join_kinds[MAX_CURVE_SEGMENTS];
    // With the tangents on: both ends of the handle at every join of the pieces (behind and
    // ahead of it, in pairs), the ends of the tangents set by hand (in pairs, for the Hermite
    // curve), and the handle end a drag would take, outlined.
    int handle_end_count;
    Point2 handle_ends[2 * (MAX_CURVE_SEGMENTS + 1)];
    int hand_end_count;
    Point2 hand_ends[2 * MAX_POINTS];
    bool handle_picked;
    Point2 handle_end;
    ProbeScene probe;
    KnotStrip knot_strip;
    // The triangle: whether it has area, the cursor's weights, and with the probe the areas.
    bool triangle_area;
    bool cursor_weights;
    double weights[TRIANGLE_VERTICES];
    bool areas;
    // Where every text goes.
    SceneTexts texts;
};

// Makes the frame's scene into `out` from `in` alone (the drawing, the view, the window and what
// the layer above hands in): the mathematics first, then one layout pass over every text and
// panel. It reads nothing else and changes nothing but *out (and a cache of the weights' curves
// keyed on the polygon they are made from).
void build_scene(const SceneInputs& in, Scene* out);
// The inputs of a frame of `drawing`, shown with `view` in a window of width by height, with
// nothing picked and nothing handed in by a layer above.
SceneInputs plain_scene_inputs(const Drawing& drawing, const View& view, int width, int height);
// The drawing's points as the curve functions take them.
ControlPolygon scene_polygon(const Drawing& drawing);

// A text's width in the frame's font, and in the help's.
int text_width(const char* text);
int help_text_width(const char* text);
// A text's box: its baseline start, padded by `padding` pixels all round.
Box text_box(double x, double y, const char* text, int padding);
// Whether two boxes share any area.
bool boxes_overlap(const Box& a, const Box& b);
// The help's panel, its first line's baseline, and each column's lines.
Box help_box(const HelpLayout& help);
// The whole text a piece of the help is cut from (its characters from row.from, row.length of
// them, are drawn).
const char* help_row_text(const Scene& s, const HelpRow& row);
// The legend's panel, from its top-left corner.
Box legend_box(const SceneTexts& texts);
// The caption's panel, from its top-left corner; a row's baseline start inside it, and where
// "step 3 of 7" starts on its row (caption_step_row).
Box caption_box(const SceneTexts& texts);
Point2 caption_row_place(const SceneTexts& texts, int row);
double caption_step_x(const SceneTexts& texts, const char* step_text);
// The weights' plot's drawing area inside its panel.
Box plot_area(Placed panel);
// An arrow as the probe draws it (the velocity, what a hand-set tangent adds): its shaft and the
// two strokes of its head, each from `to`; none where from and to are one place.
struct Arrow {
    bool shown;
    Point2 from;
    Point2 to;
    Point2 head[2];
};
Arrow arrow_of(Point2 from, Point2 to);
// The families' table: its size as laid out (a line for the points' numbers, one a family).
double table_width(const ProbeScene& p);
double table_height();
// Where a knot value stands along the strip, in window pixels, and the value at a place.
double knot_strip_x(const KnotStrip& strip, double value);
double knot_strip_value(const KnotStrip& strip, double x);
// A weight in two decimals, one that rounds to zero written 0.00.
void weight_text(double w, char* out, size_t size);
// The radius of the disc that shows a weight: its area follows the weight's size.
double weight_disc_radius(double w);
// The thin ring round a dot whose weight is not zero but whose disc would not show outside it.
double weight_ring_radius(int line_scale);
bool weight_ringed(double w, int line_scale);
