// The one layout of a frame's texts and panels: what is placed, and in which order. It first
// notes every mark a text must leave visible (the control points or the triangle's vertices, the
// weights' discs, the probe's marker, the tangent handles' ends), then places the texts by
// priority: the status line and the help (asked for, so they stand where they always stand;
// help_layout.cpp), the caption, the line beside the cursor and the probe's "u =", the weights,
// the vertex numbers and the areas' shares, then the corner label, the joins, the legend, the
// plot and the families' table. Where each goes is the placer's (placer.cpp): a text tries its
// usual places beside its anchor, then places further round it, and is left out only when none
// is free of the window's edges, every mark and every text placed before it.
#include "internal.h"
#include "placer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// ---- The marks.

// The tangent handles' ends, as the scene holds them.
void add_handle_ends(const Scene& s)
{
    const double reach = HANDLE_END_REACH * s.line_scale;
    for (int k = 0; k < s.handle_end_count; ++k) {
        add_dot(s.handle_ends[k], reach);
    }
    for (int k = 0; k < s.hand_end_count; ++k) {
        add_dot(s.hand_ends[k], reach);
    }
}

constexpr double PI = 3.14159265358979323846;

// Chords along each piece of the curve between every few of the samples the frame draws: close
// enough to it (a pixel or so at the bends a drawing has) for a text to keep clear of the curve
// itself.
constexpr int SAMPLES_PER_STROKE = 6;
constexpr int STROKES_PER_PIECE = SAMPLES_PER_SEGMENT / SAMPLES_PER_STROKE;
static_assert(SAMPLES_PER_SEGMENT % SAMPLES_PER_STROKE == 0, "the chords end on samples");

void add_strip(const Point2* points, int count, bool closed)
{
    for (int i = 0; i + 1 < count; ++i) {
        add_stroke(points[i], points[i + 1]);
    }
    if (closed && count > 2) {
        add_stroke(points[count - 1], points[0]);
    }
}

// An arrow as the probe draws it (arrow_of): the shaft and the two strokes of its head.
void add_arrow(Point2 from, Point2 to)
{
    const Arrow a = arrow_of(from, to);
    if (a.shown) {
        add_stroke(a.from, a.to);
        add_stroke(a.to, a.head[0]);
        add_stroke(a.to, a.head[1]);
    }
}

// The probe's lines: the construction level by level, the velocity, the osculating circle and
// what the hand-set tangents add.
void add_probe_strokes(const ProbeScene& p)
{
    const int degree = p.construction_degree;
    for (int r = 0; r < degree; ++r) {
        add_strip(p.construction[r], degree + 1 - r, false);
    }
    const Point2 point = p.construction[degree][0];
    add_arrow(point, along(point, p.velocity, 1.0 / 3.0));
    if (p.bend.curvature != 0.0 && 1.0 / std::fabs(p.bend.curvature) < OSCULATING_LIMIT) {
        const Point2 centre = along(point, p.bend.normal, 1.0 / p.bend.curvature);
        const double radius = 1.0 / std::fabs(p.bend.curvature);
        Point2 chord[OSCULATING_STEPS];
        for (int k = 0; k < OSCULATING_STEPS; ++k) {
            const double a = 2.0 * PI * k / OSCULATING_STEPS;
            chord[k] = Point2{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
        }
        add_strip(chord, OSCULATING_STEPS, true);
    }
    if (!same_point(p.weights.hand, Point2{0.0, 0.0})) {
        add_arrow(minus(p.weights.point, p.weights.hand), p.weights.point);
    }
}

// The lines the frame draws that texts keep clear of where they can: the polygon, the curve,
// the comb, the tangents, the pieces' Bezier polygons, the probe's construction, the triangle's
// edges. (With every family drawn, only the chosen one's curve.)
void add_strokes(const Scene& s)
{
    const Drawing& d = s.in.drawing;
    if (s.mode == MODE_BARYCENTRIC) {
        if (d.triangle_count == TRIANGLE_VERTICES) {
            add_strip(d.triangle, TRIANGLE_VERTICES, true);
            if (s.view.barycentric) {  // each edge's line across the window
                const double reach = 2.0 * (static_cast<double>(s.width) + s.height);
                for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
                    const Point2 a = d.triangle[i];
                    const Point2 b = d.triangle[(i + 1) % TRIANGLE_VERTICES];
                    const double length = std::hypot(b.x - a.x, b.y - a.y);
                    if (length > 0.0) {
                        add_stroke(along(a, minus(b, a), -reach / length), along(a, minus(b, a), 1.0 + reach / length));
                    }
                }
            }
        }
        return;
    }
    add_strip(d.points, d.point_count, d.closed);
    if (s.mode == MODE_HERMITE) {
        for (int k = 0; k < s.curve.count; ++k) {
            const CurvePiece& piece = s.curve.pieces[k];
            Point2 chord[STROKES_PER_PIECE + 1];
            for (int i = 0; i < STROKES_PER_PIECE; ++i) {
                chord[i] = piece_sample(piece, i * SAMPLES_PER_STROKE);
            }
            chord[STROKES_PER_PIECE] = piece_point(piece, 1.0);
            add_strip(chord, STROKES_PER_PIECE + 1, false);
            if (s.view.bezier_pieces) {
                add_strip(piece.points, piece.degree + 1, false);
            }
        }
    }
    if (s.view.comb) {
        for (int k = 0; k < s.teeth; ++k) {
            add_stroke(s.comb_feet[k], s.comb_tips[k]);
        }
        add_strip(s.comb_tips, s.teeth, false);
    }
    for (int k = 0; k + 1 < s.handle_end_count; k += 2) {
        add_stroke(s.handle_ends[k], s.handle_ends[k + 1]);
    }
    for (int k = 0; k + 1 < s.hand_end_count; k += 2) {
        add_stroke(s.hand_ends[k], s.hand_ends[k + 1]);
    }
    if (s.probe.on) {
        add_probe_strokes(s.probe);
    }
}

void add_marks(const Scene& s)
{
    add_strokes(s);
    const double dot_reach = DOT_REACH * s.line_scale;  // thick lines draw larger dots
    if (s.mode == MODE_BARYCENTRIC) {
        for (int i = 0; i < s.in.drawing.triangle_count; ++i) {
            add_dot(s.in.drawing.triangle[i], dot_reach);
            if (s.areas && s.weights[i] != 0.0) {
                add_disc(s.in.drawing.triangle[i], weight_disc_radius(s.weights[i]));
            }
        }
        return;
    }
    for (int j = 0; j < s.in.drawing.point_count; ++j) {
        add_dot(s.in.drawing.points[j], dot_reach);
        const double w = s.probe.on ? s.probe.weights.of_point[j] : 0.0;
        if (w != 0.0) {
            add_disc(s.in.drawing.points[j], std::max(weight_disc_radius(w), s.probe.ringed[j] ? weight_ring_radius(s.line_scale) : 0.0));
        }
    }
    if (s.probe.on) {
        add_disc(s.probe.marker, PROBE_MARKER_RADIUS);
        for (const FamilyPlace& place : s.probe.family_places) {
            if (s.probe.compared && place.shown) {
                add_disc(place.at, PROBE_MARKER_RADIUS);
            }
        }
    }
    add_handle_ends(s);
}

// ---- The texts, in order of priority.

void lay_out_status(Scene* s)
{
    SceneTexts& t = s->texts;
    t.status = false;
    if (!(s->view.status || s->in.message) || s->in.status[0] == '\0') {
        return;
    }
    const double top = s->height - STATUS_HEIGHT;
    t.status = MARGIN + text_width(s->in.status) <= s->width && claim(Box{0.0, top, static_cast<double>(s->width), static_cast<double>(s->height)}, false);
}

// ---- The caption.

// Appends `text` (of `length` bytes) to the caption's rows, wrapped at spaces into rows of at
// most `first` characters for the first row and `rest` after it; a word too long for a row is
// cut. False once every row is taken (the last ending in "...").
bool wrap_caption(SceneTexts* t, const char* text, size_t length, size_t first, size_t rest)
{
    size_t at = 0;
    do {
        if (t->caption_rows == CAPTION_ROWS_MAX) {
            char* last = t->caption_row[CAPTION_ROWS_MAX - 1];
            const size_t keep = std::min(std::strlen(last), rest > 3 ? rest - 3 : 0);
            std::snprintf(last + keep, TEXT_MAX - keep, "...");
            return false;
        }
        const size_t most = std::max<size_t>(1, t->caption_rows == 0 ? first : rest);
        size_t take = std::min(most, length - at);
        if (at + take < length) {
            size_t space = take;
            while (space > 0 && text[at + space] != ' ') {
                --space;
            }
            take = space > 0 ? space : take;
        }
        std::snprintf(t->caption_row[t->caption_rows++], TEXT_MAX, "%.*s", static_cast<int>(take), text + at);
        at += take;
        while (at < length && text[at] == ' ') {
            ++at;  // the space a row broke at
        }
    } while (at < length);
    return true;
}

// The caption's lines (it may have two), each wrapped to the window as wrap_caption does.
void wrap_caption_rows(SceneTexts* t, const char* text, size_t first, size_t rest)
{
    t->caption_rows = 0;
    for (bool more = true; more;) {
        const char* end = std::strchr(text, '\n');
        const size_t length = end == nullptr ? std::strlen(text) : static_cast<size_t>(end - text);
        more = wrap_caption(t, text, length, first, rest) && end != nullptr;
        text = end == nullptr ? text : end + 1;
    }
}

// The lesson's caption on its panel at the top, wrapped to the window, "step 3 of 7" beside
// a caption of one row and at the end of a longer one: at the top's middle, else slid along the top, else a row lower, down to a
// third of the window; left out with a note where none of those is free.
void lay_out_caption(Scene* s)
{
    SceneTexts& t = s->texts;
    t.caption.shown = false;
    t.caption_note.shown = false;
    t.caption_rows = 0;
    if (s->in.step_text[0] == '\0') {
        return;
    }
    const double room = s->width - 2.0 * MARGIN - 2.0 * CAPTION_PADDING;
    const size_t rest = static_cast<size_t>(std::clamp(room / CHAR_WIDTH, 1.0, TEXT_MAX - 1.0));
    const size_t step_chars = std::strlen(s->in.step_text) + CAPTION_STEP_GAP;
    const size_t first = rest > step_chars ? rest - step_chars : 1;
    wrap_caption_rows(&t, s->in.caption, first, rest);
    // A caption of one row has "step 3 of 7" beside it; a longer one has it at the end of its
    // last row, or on a row of its own below, so it never stands in the middle of a sentence.
    t.caption_step_row = 0;
    if (t.caption_rows > 1) {
        wrap_caption_rows(&t, s->in.caption, rest, rest);
        const bool fits = std::strlen(t.caption_row[t.caption_rows - 1]) + step_chars <= rest;
        t.caption_step_row = fits ? t.caption_rows - 1 : t.caption_rows;
    }
    double widest = t.caption_step_row == t.caption_rows ? text_width(s->in.step_text) : 0.0;
    for (int r = 0; r < t.caption_rows; ++r) {
        const double step = r == t.caption_step_row ? CHAR_WIDTH * static_cast<double>(step_chars) : 0.0;
        widest = std::max(widest, text_width(t.caption_row[r]) + step);
    }
    const int rows = std::max(t.caption_rows, t.caption_step_row + 1);
    t.caption_width = widest + 2.0 * CAPTION_PADDING;
    t.caption_height = TEXT_ASCENT + TEXT_DESCENT + (rows - 1) * LINE_HEIGHT + 2.0 * CAPTION_PADDING;
    const double middle = std::floor((s->width - t.caption_width) / 2.0);
    const double slide_room = std::max(0.0, middle - MARGIN);
    for (double top = MARGIN; top <= s->height / 3.0; top += LINE_HEIGHT) {
        for (double slide = 0.0; slide <= slide_room; slide += PANEL_SLIDE) {
            for (double left : {middle - slide, middle + slide}) {
                if (claim(Box{left, top, left + t.caption_width, top + t.caption_height}, true)) {
                    t.caption = Placed{true, left, top};
                    return;
                }
            }
        }
    }
}

void lay_out_cursor_line(Scene* s)
{
    SceneTexts& t = s->texts;
    t.weights.shown = false;
    if (!(s->cursor_weights && s->view.barycentric)) {
        return;
    }
    // Right of and below the cursor first, clear of the pointer's arrow, then above it.
    t.weights = place_beside(t.weights_text, TEXT_PANEL_PADDING, Point2{s->in.query.x, s->in.query.y}, WEIGHTS_OFFSET_X,
                             WEIGHTS_OFFSET_Y, -WEIGHTS_OFFSET_X, WEIGHTS_OFFSET_X);
}

void lay_out_probe_label(Scene* s)
{
    SceneTexts& t = s->texts;
    t.probe_label.shown = false;
    if (s->probe.on) {
        t.probe_label = place_beside(t.probe_text, TEXT_PANEL_PADDING, s->probe.marker, WEIGHTS_OFFSET_X,
                                     WEIGHTS_OFFSET_Y, -WEIGHTS_OFFSET_X, PROBE_MARKER_RADIUS + MARK_GAP);
    }
}

// Every point's weight beside its disc, the largest first; what rounds to 0.00 unlabelled.
void lay_out_point_weights(Scene* s)
{
    SceneTexts& t = s->texts;
    for (int j = 0; j < s->in.drawing.point_count; ++j) {
        t.weight_labels[j].shown = false;
    }
    if (!s->probe.on) {
        return;
    }
    const double* w = s->probe.weights.of_point;
    int order[MAX_POINTS];
    int count = 0;
    for (int j = 0; j < s->in.drawing.point_count; ++j) {
        if (std::fabs(w[j]) >= 0.005) {
            order[count++] = j;
        }
    }
    std::stable_sort(order, order + count, [w](int a, int b) { return std::fabs(w[a]) > std::fabs(w[b]); });
    for (int k = 0; k < count; ++k) {
        const int j = order[k];
        // Just outside the disc, and never on the point's own dot.
        const double reach = std::max(weight_disc_radius(w[j]) + 2.0, DOT_REACH * s->line_scale + 1.0);
        t.weight_labels[j] = place_beside(t.weight_texts[j], 0, s->in.drawing.points[j], reach, -reach, reach + TEXT_ASCENT, reach);
    }
}

void lay_out_vertex_numbers(Scene* s)
{
    SceneTexts& t = s->texts;
    for (Placed& label : t.labels) {
        label.shown = false;
    }
    if (!(s->mode == MODE_BARYCENTRIC && s->view.barycentric)) {
        return;
    }
    for (int i = 0; i < s->in.drawing.triangle_count; ++i) {
        const char label[2] = {static_cast<char>('1' + i), '\0'};
        const double disc = s->areas && s->weights[i] != 0.0 ? weight_disc_radius(s->weights[i]) : 0.0;
        // Right of and above the vertex first, then below it.
        t.labels[i] = place_beside(label, 0, s->in.drawing.triangle[i], LABEL_OFFSET, -LABEL_OFFSET, LABEL_OFFSET + TEXT_ASCENT,
                                   std::max(static_cast<double>(LABEL_OFFSET), disc + 2.0));
    }
}

// Each area's share inside the triangle the cursor cuts off, facing its vertex.
void lay_out_area_shares(Scene* s)
{
    SceneTexts& t = s->texts;
    for (Placed& label : t.area_labels) {
        label.shown = false;
    }
    if (!s->areas) {
        return;
    }
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        Point2 c{s->in.query.x, s->in.query.y};
        for (int k = 0; k < TRIANGLE_VERTICES; ++k) {
            if (k != i) {
                c = plus(c, s->in.drawing.triangle[k]);
            }
        }
        const Point2 centroid = times(c, 1.0 / 3.0);
        const double half = text_width(t.area_texts[i]) / 2.0;
        const Point2 places[] = {{centroid.x - half, centroid.y + TEXT_ASCENT / 2.0},
                                 {centroid.x - half, centroid.y + TEXT_ASCENT * 1.5},
                                 {centroid.x - half, centroid.y - TEXT_ASCENT / 2.0}};
        t.area_labels[i] = place_text(t.area_texts[i], TEXT_PANEL_PADDING, places, 3, centroid, 0.0);
    }
}

void lay_out_corner_label(Scene* s)
{
    SceneTexts& t = s->texts;
    t.corner.shown = false;
    if (t.corner_text[0] == '\0') {
        return;
    }
    // Lower left, or just above the status line.
    const double bottom = s->height - MARGIN;
    const Point2 corners[] = {{MARGIN, bottom}, {MARGIN, bottom - STATUS_HEIGHT}};
    t.corner = place_text(t.corner_text, 0, corners, 2,
                          Point2{MARGIN + text_width(t.corner_text) / 2.0, bottom - TEXT_ASCENT / 2.0}, 0.0);
}

// What holds at each join, below and right of it first, clear of its dot.
void lay_out_joins(Scene* s)
{
    for (int k = 0; k < s->joins; ++k) {
        const char* word = s->texts.join_texts[k];
        s->texts.join_labels[k] = place_beside(word, 0, s->curve.pieces[k].points[s->curve.pieces[k].degree], JOIN_LABEL_OFFSET,
                                               JOIN_LABEL_OFFSET + TEXT_ASCENT, -JOIN_LABEL_OFFSET, JOIN_LABEL_OFFSET);
    }
}

// The knots' strip in a corner free of the points, the bottom ones first.
void lay_out_knot_strip(Scene* s)
{
    KnotStrip& k = s->knot_strip;
    k.shown = false;
    if (k.count == 0) {
        return;
    }
    constexpr Corner STRIP_CORNERS[CORNERS] = {BOTTOM_LEFT, BOTTOM_RIGHT, TOP_LEFT, TOP_RIGHT};
    k.at = place_panel(KNOT_STRIP_WIDTH, KNOT_STRIP_HEIGHT, STRIP_CORNERS);
    k.shown = k.at.shown;
}

// Each point's weight where it is not 1, above and right of its dot first.
void lay_out_rational_labels(Scene* s)
{
    const Drawing& d = s->in.drawing;
    for (int j = 0; j < d.point_count; ++j) {
        const char* word = s->texts.rational_texts[j];
        s->texts.rational_labels[j] = Placed{false, 0.0, 0.0};
        if (word[0] != '\0') {
            s->texts.rational_labels[j] = place_beside(word, 0, d.points[j], JOIN_LABEL_OFFSET, -JOIN_LABEL_OFFSET,
                                                     JOIN_LABEL_OFFSET + TEXT_ASCENT, JOIN_LABEL_OFFSET);
        }
    }
}

void lay_out_legend(Scene* s)
{
    SceneTexts& t = s->texts;
    t.legend.shown = false;
    t.legend_note.shown = false;
    if (!(s->view.all_families && s->mode == MODE_HERMITE)) {
        return;
    }
    int width = 0;
    for (const char* line : t.legend_lines) {
        width = std::max(width, text_width(line));
    }
    t.legend_width = 2.0 * MARGIN + SWATCH_WIDTH + SWATCH_GAP + width;
    t.legend_height = 2.0 * MARGIN + CURVE_FAMILIES * LINE_HEIGHT - (LINE_HEIGHT - TEXT_ASCENT - TEXT_DESCENT);
    // Upper right first, then lower right, then the left.
    constexpr Corner LEGEND_CORNERS[CORNERS] = {TOP_RIGHT, BOTTOM_RIGHT, TOP_LEFT, BOTTOM_LEFT};
    t.legend = place_panel(t.legend_width, t.legend_height, LEGEND_CORNERS);
}

void lay_out_plot(Scene* s)
{
    SceneTexts& t = s->texts;
    t.basis.shown = false;
    t.basis_note.shown = false;
    if (s->probe.on) {
        constexpr Corner BASIS_CORNERS[CORNERS] = {BOTTOM_RIGHT, TOP_RIGHT, BOTTOM_LEFT, TOP_LEFT};
        t.basis = place_panel(BASIS_PANEL_WIDTH, BASIS_PANEL_HEIGHT, BASIS_CORNERS);
    }
}

// The families' weights at their places, after the plot.
void lay_out_table(Scene* s)
{
    SceneTexts& t = s->texts;
    t.table.shown = false;
    t.table_note.shown = false;
    if (s->probe.on && s->probe.compared) {
        constexpr Corner TABLE_CORNERS[CORNERS] = {TOP_LEFT, BOTTOM_LEFT, TOP_RIGHT, BOTTOM_RIGHT};
        t.table = place_panel(table_width(s->probe), table_height(), TABLE_CORNERS);
    }
}

// The panels left out for want of room say so, where a note has room.
void lay_out_notes(Scene* s)
{
    SceneTexts& t = s->texts;
    if (s->view.all_families && s->mode == MODE_HERMITE && !t.legend.shown) {
        t.legend_note = place_note(LEGEND_NO_ROOM);
    }
    if (s->probe.on && !t.basis.shown) {
        t.basis_note = place_note(BASIS_NO_ROOM);
    }
    if (s->probe.on && s->probe.compared && !t.table.shown) {
        t.table_note = place_note(TABLE_NO_ROOM);
    }
    if (s->in.step_text[0] != '\0' && !t.caption.shown) {
        t.caption_note = place_note(CAPTION_NO_ROOM);
    }
}

}  // namespace

void lay_out_scene(Scene* s)
{
    start_layout(*s);
    add_marks(*s);
    lay_out_status(s);
    lay_out_help(s);
    lay_out_knot_strip(s);
    lay_out_caption(s);
    lay_out_cursor_line(s);
    lay_out_probe_label(s);
    lay_out_point_weights(s);
    lay_out_vertex_numbers(s);
    lay_out_area_shares(s);
    lay_out_corner_label(s);
    lay_out_joins(s);
    lay_out_rational_labels(s);
    lay_out_legend(s);
    lay_out_plot(s);
    lay_out_table(s);
    lay_out_notes(s);
}
