// The overlays of the exploring keys, drawn on top of the frame, last, and only while
// switched on: the tangents the curve uses, the curve's samples, the curvature comb, the
// triangle's vertex numbers, extended edges and the cursor's weights, the legend of the curve
// families, the corner label (the family when it is not the Hermite curve, the tangent scale
// when it is not 1, the curve's length), and the help. Text uses the toolkit's bitmap font.
#include "internal.h"

#include "../app/app.h"
#include "../barycentric/barycentric.h"
#include "../families/families.h"
#include "../platform/gl.h"
#include "../render/render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

void* const FONT = GLUT_BITMAP_9_BY_15;
constexpr int CHAR_WIDTH = 9;            // pixels, the font is fixed-width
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
constexpr int HELP_CHAR_WIDTH = 8;
constexpr int HELP_LINE_HEIGHT = 13;
constexpr int HELP_GAP = HELP_LINE_HEIGHT / 2;  // pixels between the help's lines and the mode line
constexpr int TEXT_MAX = 128;
constexpr int TEXT_PANEL_PADDING = 3;    // pixels around a text on its own panel
constexpr int TEXT_ASCENT = LINE_HEIGHT - 2;  // pixels of a text above its baseline
constexpr int TEXT_DESCENT = 3;               // and below it
constexpr int MAX_TEXT_BOXES = 8;  // texts one frame can show: help, status, legend, corner, 3 labels, weights
constexpr double COMB_TOOTH = 40.0;      // pixels: the longest tooth of the curvature comb
constexpr int SWATCH_WIDTH = 24;         // pixels: a family's colour in the legend
constexpr int SWATCH_GAP = 8;            // pixels between the swatch and the name
constexpr char HELP_TOO_SMALL[] = "the window is too small for the help";

void set_colour(Colour c)
{
    glColor3f(c.r, c.g, c.b);
}

int text_width(const char* text)
{
    return CHAR_WIDTH * static_cast<int>(std::strlen(text));
}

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
    double x;  // baseline start
    double y;
};

Box g_claimed[MAX_TEXT_BOXES];  // the boxes placed in the frame being drawn
int g_claimed_count = 0;

Box text_box(double x, double y, const char* text, int padding)
{
    return Box{x - padding, y - TEXT_ASCENT - padding, x + text_width(text) + padding,
               y + TEXT_DESCENT + padding};
}

bool inside_window(const Box& b)
{
    return b.left >= 0.0 && b.top >= 0.0 && b.right <= static_cast<double>(g_window_width) &&
           b.bottom <= static_cast<double>(g_window_height);
}

bool overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool claim(const Box& box)
{
    if (!inside_window(box) || g_claimed_count == MAX_TEXT_BOXES) {
        return false;
    }
    for (int i = 0; i < g_claimed_count; ++i) {
        if (overlap(box, g_claimed[i])) {
            return false;
        }
    }
    g_claimed[g_claimed_count++] = box;
    return true;
}

// The first of the candidate baseline starts where the text's box is free.
Placed place_text(const char* text, int padding, const Point2* candidates, int count)
{
    for (int i = 0; i < count; ++i) {
        const double x = std::floor(candidates[i].x);
        const double y = std::floor(candidates[i].y);
        if (claim(text_box(x, y, text, padding))) {
            return Placed{true, x, y};
        }
    }
    return Placed{false, 0.0, 0.0};
}

// Places of a text beside a point, its baseline `first_dy` below the point (negative: above)
// and then `second_dy`: right of the point at both, then left of it at both.
void beside(Point2 p, double dx, double first_dy, double second_dy, const char* text, Point2 out[4])
{
    const double left = p.x - dx - text_width(text);
    out[0] = Point2{p.x + dx, p.y + first_dy};
    out[1] = Point2{p.x + dx, p.y + second_dy};
    out[2] = Point2{left, p.y + first_dy};
    out[3] = Point2{left, p.y + second_dy};
}

void draw_text_in(void* font, double x, double y, const char* text)
{
    glRasterPos2i(static_cast<int>(x), static_cast<int>(y));
    for (const char* c = text; *c != '\0'; ++c) {
        glutBitmapCharacter(font, *c);
    }
}

void draw_text(double x, double y, const char* text)
{
    draw_text_in(FONT, x, y, text);
}

void draw_help_text(double x, double y, const char* text)
{
    draw_text_in(HELP_FONT, x, y, text);
}

int help_text_width(const char* text)
{
    return HELP_CHAR_WIDTH * static_cast<int>(std::strlen(text));
}

void filled_box(int left, int top, int right, int bottom)
{
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glEnd();
}

// Text on a small panel of its own, legible over the triangle's fill as over the grey.
void draw_text_on_panel(Placed at, const char* text)
{
    const Box box = text_box(at.x, at.y, text, TEXT_PANEL_PADDING);
    set_colour(HELP_PANEL_COLOUR);
    filled_box(static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.right),
               static_cast<int>(box.bottom));
    set_colour(OVERLAY_TEXT_COLOUR);
    draw_text(at.x, at.y, text);
}

Point2 along(Point2 p, Point2 t, double factor)
{
    return Point2{p.x + factor * t.x, p.y + factor * t.y};
}

// Both ends of the tangent handle at every join of the curve's pieces, in one batch of the
// given primitive: as GL_LINES the handles, as GL_POINTS the markers at their ends. Behind a
// join is the end of the piece before it, ahead of it the start of the piece after; at the
// curve's two ends the one handle there is mirrored. For the Hermite curve the joins are the
// points and each handle is P - T/3 to P + T/3.
void emit_handle_ends(GLenum primitive, const CubicSegment* pieces, int count)
{
    glBegin(primitive);
    for (int k = 0; k <= count; ++k) {
        const CubicSegment& before = pieces[k == 0 ? 0 : k - 1];
        const CubicSegment& after = pieces[k == count ? count - 1 : k];
        const Point2 a = k == 0 ? along(after.p0, after.t0, -1.0 / 3.0) : along(before.p1, before.t1, -1.0 / 3.0);
        const Point2 b = k == count ? along(before.p1, before.t1, 1.0 / 3.0) : along(after.p0, after.t0, 1.0 / 3.0);
        glVertex2d(a.x, a.y);
        glVertex2d(b.x, b.y);
    }
    glEnd();
}

// A square outline the size of a pick box around p: what a drag would take hold of.
void outline_pick_box(Point2 p)
{
    set_colour(HIGHLIGHT_COLOUR);
    glBegin(GL_LINE_LOOP);
    glVertex2d(p.x - PICK_HALF_SIZE, p.y - PICK_HALF_SIZE);
    glVertex2d(p.x - PICK_HALF_SIZE, p.y + PICK_HALF_SIZE);
    glVertex2d(p.x + PICK_HALF_SIZE, p.y + PICK_HALF_SIZE);
    glVertex2d(p.x + PICK_HALF_SIZE, p.y - PICK_HALF_SIZE);
    glEnd();
}

// The handles of the tangents set by hand, over the others in a colour of their own.
void draw_hand_set_tangents()
{
    if (curve_params().family != FAMILY_HERMITE) {
        return;  // the other families take no tangent from the hand
    }
    for (GLenum primitive : {GL_LINES, GL_POINTS}) {
        set_colour(HAND_TANGENT_COLOUR);
        glBegin(primitive);
        for (int k = 0; k < g_point_count; ++k) {
            if (g_hand_tangents[k].set) {
                const Point2 t = g_hand_tangents[k].tangent;
                const Point2 a = along(g_points[k], t, -1.0 / 3.0);
                const Point2 b = along(g_points[k], t, 1.0 / 3.0);
                glVertex2d(a.x, a.y);
                glVertex2d(b.x, b.y);
            }
        }
        glEnd();
    }
}

// At every join the tangents the curve uses, as the cubic's Bezier handles, with a marker
// at each end; those set by hand in their own colour, and the end a drag would take outlined.
void draw_tangents()
{
    static CubicSegment pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_segments(g_points, g_point_count, curve_params(), pieces);
    if (count == 0) {
        return;
    }
    set_colour(TANGENT_COLOUR);
    emit_handle_ends(GL_LINES, pieces, count);
    glPointSize(HANDLE_END_SIZE);
    emit_handle_ends(GL_POINTS, pieces, count);
    draw_hand_set_tangents();
    const HandleEnd picked = picked_handle_end();
    if (picked.point >= 0 && picked.point < g_point_count) {
        const Point2 t = curve_tangent(g_points, g_point_count, picked.point, curve_params());
        outline_pick_box(along(g_points[picked.point], t, picked.side / 3.0));
    }
}

// Every tenth vertex of the curve's strip as a dot (the samples are a pixel or two apart, so
// all of them would merge into a thick line), the strip's very last vertex, and each
// segment's first one marked: the uneven spacing shows the parametric speed, and the last
// dot stops short of the last point.
void draw_samples()
{
    static Point2 strip[MAX_CURVE_SAMPLES];  // the curve's own vertices, as the frame drew them
    const int n = curve_samples(g_points, g_point_count, curve_params(), strip);
    if (n == 0) {
        return;
    }
    glPointSize(SAMPLE_SIZE);
    set_colour(SAMPLE_COLOUR);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += SAMPLE_STRIDE) {
        glVertex2d(strip[i].x, strip[i].y);
    }
    glVertex2d(strip[n - 1].x, strip[n - 1].y);
    glEnd();
    glPointSize(SEGMENT_START_SIZE);
    set_colour(SEGMENT_START_COLOUR);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += SAMPLES_PER_SEGMENT) {
        glVertex2d(strip[i].x, strip[i].y);
    }
    glEnd();
}

// The curvature comb on the curve: a tooth at every tenth sample (those the samples overlay
// shows), the teeth's tips joined.
void draw_comb()
{
    static CubicSegment pieces[MAX_CURVE_SEGMENTS];
    static Point2 feet[MAX_CURVE_SAMPLES / SAMPLE_STRIDE + 2];
    static Point2 tips[MAX_CURVE_SAMPLES / SAMPLE_STRIDE + 2];
    const int count = curve_segments(g_points, g_point_count, curve_params(), pieces);
    const int teeth = curvature_comb(pieces, count, SAMPLE_STRIDE, COMB_TOOTH, feet, tips);
    if (teeth == 0) {
        return;
    }
    set_colour(COMB_COLOUR);
    glBegin(GL_LINES);
    for (int k = 0; k < teeth; ++k) {
        glVertex2d(feet[k].x, feet[k].y);
        glVertex2d(tips[k].x, tips[k].y);
    }
    glEnd();
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < teeth; ++k) {
        glVertex2d(tips[k].x, tips[k].y);
    }
    glEnd();
}

// The length of the curve as drawn: along its samples.
double drawn_length()
{
    static Point2 strip[MAX_CURVE_SAMPLES];
    return polyline_length(strip, curve_samples(g_points, g_point_count, curve_params(), strip));
}

// The three edges as lines across the whole window: on each line one weight is zero, and
// it changes sign across it.
void draw_edge_lines()
{
    // In doubles: the window's sizes may be anything up to the int range.
    const double reach = 2.0 * (static_cast<double>(g_window_width) + g_window_height);
    set_colour(EDGE_LINE_COLOUR);
    glBegin(GL_LINES);
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        const Point2 from = g_triangle[i];
        const Point2 to = g_triangle[(i + 1) % TRIANGLE_VERTICES];
        const Point2 d{to.x - from.x, to.y - from.y};
        const double length = std::hypot(d.x, d.y);
        if (length == 0.0) {
            continue;
        }
        const Point2 a = along(from, d, -reach / length);
        const Point2 b = along(from, d, 1.0 + reach / length);
        glVertex2d(a.x, a.y);
        glVertex2d(b.x, b.y);
    }
    glEnd();
}

// ---- The help's content and size.
const char* mode_in_words()
{
    switch (g_mode) {
    case MODE_HERMITE: return "Hermite curve";
    case MODE_BARYCENTRIC: return "barycentric coordinates";
    case MODE_CLEAR: return "clearing";
    default: return "placing points, no curve";
    }
}

// ---- The status line: the mode, how much is entered, the pointer, and what to do next or
// why nothing happens.
constexpr int STATUS_HEIGHT = TEXT_ASCENT + TEXT_DESCENT + 2 * TEXT_PANEL_PADDING;  // the strip, pixels

const char* status_mode()
{
    switch (g_mode) {
    case MODE_HERMITE: return "Hermite";
    case MODE_BARYCENTRIC: return "triangle";
    case MODE_CLEAR: return "clearing";
    default: return "points";
    }
}

bool triangle_has_area()
{
    const QueryPoint centroid{(g_triangle[0].x + g_triangle[1].x + g_triangle[2].x) / 3.0,
                              (g_triangle[0].y + g_triangle[1].y + g_triangle[2].y) / 3.0, 1.0};
    double weights[TRIANGLE_VERTICES];
    return barycentric_weights(g_triangle, centroid, weights) != 0;
}

const char* status_prompt()
{
    if (g_mode == MODE_BARYCENTRIC) {
        if (g_triangle_count < TRIANGLE_VERTICES) {
            return "click 3 vertices of a triangle";
        }
        if (!triangle_has_area()) {
            return "the triangle has no area: no weights";
        }
        return overlay_state().barycentric ? "drag a vertex to move it" : "move the mouse to see the weights";
    }
    if (click_refused()) {
        return "100 of 100 points: no more can be placed";
    }
    if (handles_draggable()) {
        return "drag a handle end to set a tangent";
    }
    return g_point_count > 1 ? "Shift+click on an edge inserts" : "click to place points";
}

void status_text(char* out, size_t size)
{
    char count[TEXT_MAX] = "";
    if (g_mode == MODE_BARYCENTRIC) {
        std::snprintf(count, sizeof count, "  %d of %d vertices", g_triangle_count, TRIANGLE_VERTICES);
    } else if (!click_refused()) {  // the refusal says how many itself
        std::snprintf(count, sizeof count, "  %d of %d points", g_point_count, MAX_POINTS);
    }
    char pointer[TEXT_MAX] = "";
    Point2 at{};
    if (pointer_place(&at)) {
        std::snprintf(pointer, sizeof pointer, "  (%.0f, %.0f)", at.x, at.y);
    }
    std::snprintf(out, size, "%s%s%s  %s", status_mode(), count, pointer, status_prompt());
}

const char* const HELP_TITLE = "Spline: mouse, menu and keys (h or F1 closes this)";
const char* const HELP_CLOSING = "Closing the window ends the program; nothing is saved.";

struct HelpPanel {
    char mode[TEXT_MAX];  // the mode in words and how much is entered
    int keys_column;      // pixels from the text's left to the second column
    Box box;              // the panel, top-left in the window's corner
};

HelpPanel help_panel()
{
    HelpPanel help{};
    if (g_mode == MODE_BARYCENTRIC) {
        std::snprintf(help.mode, sizeof help.mode, "Mode: %s, %d of %d triangle vertices", mode_in_words(),
                      g_triangle_count, TRIANGLE_VERTICES);
    } else {
        std::snprintf(help.mode, sizeof help.mode, "Mode: %s, %d of %d points", mode_in_words(), g_point_count,
                      MAX_POINTS);
    }
    int keys_width = 0;
    for (int i = 0; i < help_line_count(); ++i) {
        keys_width = std::max(keys_width, help_text_width(help_line(i).keys));
    }
    help.keys_column = keys_width + HELP_CHAR_WIDTH * HELP_COLUMN_GAP;
    int width = std::max(help_text_width(HELP_TITLE), std::max(help_text_width(help.mode), help_text_width(HELP_CLOSING)));
    for (int i = 0; i < help_line_count(); ++i) {
        const HelpLine line = help_line(i);
        // Room for the mark on every line that can carry one, so the panel keeps its size.
        const int mark = line.mark != nullptr ? HELP_CHAR_WIDTH + help_text_width(line.mark) : 0;
        width = std::max(width, help.keys_column + help_text_width(line.text) + mark);
    }
    const int lines = help_line_count() + 3;  // title, the lines, mode, closing; and a half-line gap
    help.box = Box{MARGIN, MARGIN, MARGIN + width + 2.0 * MARGIN,
                   MARGIN + lines * HELP_LINE_HEIGHT + HELP_GAP + MARGIN + 0.0};
    return help;
}

// ---- Where each text of this frame goes, worked out before anything is drawn.
struct TextLayout {
    bool help;                          // the help panel fits and is shown
    Placed help_note;                   // or, when it does not, the note saying so
    Placed legend;                      // the families' legend, its panel's top-left corner
    Placed corner;                      // the corner label, lower left
    char corner_text[TEXT_MAX];
    bool status;                        // the status line is shown, across the bottom
    char status_text[TEXT_MAX];
    Placed labels[TRIANGLE_VERTICES];   // the vertex numbers
    Placed weights;                     // the weights beside the cursor
    char weights_text[TEXT_MAX];
};

// The corner label in the control-point modes: the family drawn when it is not the
// Hermite curve, or else the tangent scale when it is not 1; and with the comb on, the
// curve's length. Empty when there is nothing to say.
void corner_label(const OverlayState& on, char* out, size_t size)
{
    out[0] = '\0';
    if (g_mode == MODE_BARYCENTRIC) {
        return;
    }
    const CurveParams curve = curve_params();
    const char* name = nullptr;
    char scale[TEXT_MAX] = "";
    if (curve.family != FAMILY_HERMITE) {
        name = g_mode == MODE_HERMITE ? family_name(curve.family) : nullptr;
    } else if (curve.tangent_scale != 1.0) {
        std::snprintf(scale, sizeof scale, "tangent scale %g", curve.tangent_scale);
        name = scale;
    }
    if (on.comb && g_mode == MODE_HERMITE && g_point_count > 1) {
        std::snprintf(out, size, "%s%slength %.1f px", name != nullptr ? name : "", name != nullptr ? ", " : "",
                      drawn_length());
    } else if (name != nullptr) {
        std::snprintf(out, size, "%s", name);
    }
}

// The legend of the families: one line each, a swatch of its colour (the chosen one's in the
// curve's colour, as it is drawn) and its name.
constexpr int LEGEND_LINES = CURVE_FAMILIES;
char g_legend[CURVE_FAMILIES][TEXT_MAX];

Box legend_box(Point2 corner)
{
    int width = 0;
    for (const char* line : g_legend) {
        width = std::max(width, text_width(line));
    }
    return Box{corner.x, corner.y, corner.x + 2.0 * MARGIN + SWATCH_WIDTH + SWATCH_GAP + width,
               corner.y + 2.0 * MARGIN + LEGEND_LINES * LINE_HEIGHT - (LINE_HEIGHT - TEXT_ASCENT - TEXT_DESCENT)};
}

Placed place_legend()
{
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        const CurveFamily family = static_cast<CurveFamily>(f);
        std::snprintf(g_legend[f], sizeof g_legend[f], "%d %s%s", f + 1, family_name(family),
                      family == curve_params().family ? " (chosen)" : "");
    }
    // Upper right first, then lower right.
    const Box top = legend_box(Point2{0.0, 0.0});
    const double width = top.right - top.left;
    const double height = top.bottom - top.top;
    const double x = std::floor(g_window_width - MARGIN - width);
    const Point2 corners[] = {{x, MARGIN}, {x, std::floor(g_window_height - MARGIN - height)}};
    for (const Point2& corner : corners) {
        if (claim(legend_box(corner))) {
            return Placed{true, corner.x, corner.y};
        }
    }
    return Placed{false, 0.0, 0.0};
}

TextLayout lay_out_texts(const OverlayState& on)
{
    TextLayout layout{};
    g_claimed_count = 0;
    if (on.help) {
        layout.help = claim(help_panel().box);
        if (!layout.help) {
            const Point2 corner{MARGIN + TEXT_PANEL_PADDING, MARGIN + TEXT_PANEL_PADDING + TEXT_ASCENT};
            layout.help_note = place_text(HELP_TOO_SMALL, TEXT_PANEL_PADDING, &corner, 1);
        }
    }
    if (on.status) {
        // Across the bottom of the window, when the text has room in it.
        status_text(layout.status_text, sizeof layout.status_text);
        const double top = static_cast<double>(g_window_height) - STATUS_HEIGHT;
        layout.status = MARGIN + text_width(layout.status_text) <= g_window_width &&
                        claim(Box{0.0, top, static_cast<double>(g_window_width), static_cast<double>(g_window_height)});
    }
    if (curve_params().all_families && g_mode == MODE_HERMITE) {
        layout.legend = place_legend();
    }
    corner_label(on, layout.corner_text, sizeof layout.corner_text);
    if (layout.corner_text[0] != '\0') {
        // Lower left, or just above the status line.
        const double bottom = static_cast<double>(g_window_height) - MARGIN;
        const Point2 corners[] = {{MARGIN, bottom}, {MARGIN, bottom - STATUS_HEIGHT}};
        layout.corner = place_text(layout.corner_text, 0, corners, 2);
    }
    if (!on.barycentric || g_mode != MODE_BARYCENTRIC) {
        return layout;
    }
    for (int i = 0; i < g_triangle_count; ++i) {
        const char label[2] = {static_cast<char>('1' + i), '\0'};
        Point2 places[4];
        // Right of and above the vertex first, then below it.
        beside(g_triangle[i], LABEL_OFFSET, -LABEL_OFFSET, LABEL_OFFSET + TEXT_ASCENT, label, places);
        layout.labels[i] = place_text(label, 0, places, 4);
    }
    double weights[TRIANGLE_VERTICES];
    if (g_triangle_count == TRIANGLE_VERTICES && g_query.w == 1.0 &&
        barycentric_weights(g_triangle, g_query, weights)) {
        barycentric_line(weights, layout.weights_text, sizeof layout.weights_text);
        layout.weights_text[std::strcspn(layout.weights_text, "\n")] = '\0';
        Point2 places[4];
        const Point2 cursor{g_query.x, g_query.y};
        // Right of and below the cursor first, clear of the pointer's arrow, then above it.
        beside(cursor, WEIGHTS_OFFSET_X, WEIGHTS_OFFSET_Y, -WEIGHTS_OFFSET_X, layout.weights_text, places);
        layout.weights = place_text(layout.weights_text, TEXT_PANEL_PADDING, places, 4);
    }
    return layout;
}

// Vertex numbers in the order of the printed weights; once the triangle is complete, its
// edges extended and, beside the cursor, the same three numbers as the printed line.
void draw_barycentric_labels(const TextLayout& layout)
{
    if (g_triangle_count == TRIANGLE_VERTICES) {
        draw_edge_lines();
    }
    set_colour(OVERLAY_TEXT_COLOUR);
    for (int i = 0; i < g_triangle_count; ++i) {
        if (layout.labels[i].shown) {
            const char label[2] = {static_cast<char>('1' + i), '\0'};
            draw_text(layout.labels[i].x, layout.labels[i].y, label);
        }
    }
    if (layout.weights.shown) {
        draw_text_on_panel(layout.weights, layout.weights_text);
    }
}

void draw_status_line(const TextLayout& layout)
{
    if (!layout.status) {
        return;
    }
    set_colour(HELP_PANEL_COLOUR);
    filled_box(0, g_window_height - STATUS_HEIGHT, g_window_width, g_window_height);
    set_colour(OVERLAY_TEXT_COLOUR);
    draw_text(MARGIN, g_window_height - TEXT_DESCENT - TEXT_PANEL_PADDING, layout.status_text);
}

// The triangle vertex a drag would take hold of, outlined.
void draw_picked_vertex()
{
    const int vertex = picked_vertex();
    if (vertex >= 0) {
        outline_pick_box(g_triangle[vertex]);
    }
}

void draw_corner_label(const TextLayout& layout)
{
    if (layout.corner.shown) {
        set_colour(OVERLAY_TEXT_COLOUR);
        draw_text(layout.corner.x, layout.corner.y, layout.corner_text);
    }
}

void draw_legend(const TextLayout& layout)
{
    if (!layout.legend.shown) {
        return;
    }
    const Box box = legend_box(Point2{layout.legend.x, layout.legend.y});
    set_colour(HELP_PANEL_COLOUR);
    filled_box(static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.right),
               static_cast<int>(box.bottom));
    const double left = box.left + MARGIN;
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        const double baseline = box.top + MARGIN + TEXT_ASCENT + f * LINE_HEIGHT;
        const int middle = static_cast<int>(baseline) - TEXT_ASCENT / 2;
        set_colour(f == curve_params().family ? CURVE_COLOUR : FAMILY_COLOURS[f]);
        filled_box(static_cast<int>(left), middle - 2, static_cast<int>(left) + SWATCH_WIDTH, middle + 2);
        set_colour(OVERLAY_TEXT_COLOUR);
        draw_text(left + SWATCH_WIDTH + SWATCH_GAP, baseline, g_legend[f]);
    }
}

void draw_help(const TextLayout& layout)
{
    if (!layout.help) {
        if (layout.help_note.shown) {
            draw_text_on_panel(layout.help_note, HELP_TOO_SMALL);
        }
        return;
    }
    const HelpPanel help = help_panel();
    set_colour(HELP_PANEL_COLOUR);
    filled_box(static_cast<int>(help.box.left), static_cast<int>(help.box.top), static_cast<int>(help.box.right),
               static_cast<int>(help.box.bottom));

    set_colour(OVERLAY_TEXT_COLOUR);
    const double left = help.box.left + MARGIN;
    double y = help.box.top + HELP_LINE_HEIGHT;
    draw_help_text(left, y, HELP_TITLE);
    for (int i = 0; i < help_line_count(); ++i) {
        y += HELP_LINE_HEIGHT;
        const HelpLine line = help_line(i);
        draw_help_text(left, y, line.keys);
        draw_help_text(left + help.keys_column, y, line.text);
        if (line.marked) {
            draw_help_text(left + help.keys_column + help_text_width(line.text) + HELP_CHAR_WIDTH, y, line.mark);
        }
    }
    y += HELP_LINE_HEIGHT + HELP_GAP;
    draw_help_text(left, y, help.mode);
    y += HELP_LINE_HEIGHT;
    draw_help_text(left, y, HELP_CLOSING);
}

}  // namespace

void draw_overlays()
{
    const OverlayState on = overlay_state();
    const CurveParams curve = curve_params();
    const bool curve_changed = curve.tangent_scale != 1.0 || curve.family != FAMILY_HERMITE || curve.all_families;
    if (!on.help && !on.tangents && !on.samples && !on.barycentric && !on.comb && !on.status && !curve_changed) {
        return;
    }
    const TextLayout layout = lay_out_texts(on);
    if (on.samples && g_mode == MODE_HERMITE) {
        draw_samples();
    }
    if (on.comb && g_mode == MODE_HERMITE) {
        draw_comb();
    }
    if (on.tangents && g_mode != MODE_BARYCENTRIC) {
        draw_tangents();
    }
    if (on.barycentric && g_mode == MODE_BARYCENTRIC) {
        draw_barycentric_labels(layout);
        draw_picked_vertex();
    }
    draw_legend(layout);
    draw_status_line(layout);
    draw_corner_label(layout);
    if (on.help) {
        draw_help(layout);
    }
}
