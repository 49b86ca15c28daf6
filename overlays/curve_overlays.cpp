// The overlays on the curve: the tangents it uses as handles (those set by hand in their own
// colour, the end a drag would take outlined), its samples, its curvature comb and what holds
// at each join.
#include "draw.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Points in pairs, in one batch of the given primitive: as GL_LINES the handles, as GL_POINTS
// the markers at their ends.
void emit_ends(GLenum primitive, const Point2* ends, int count)
{
    glBegin(primitive);
    for (int k = 0; k < count; ++k) {
        glVertex2d(ends[k].x, ends[k].y);
    }
    glEnd();
}

}  // namespace

// At every join the tangents the curve uses, as the cubic's Bezier handles, with a marker
// at each end; those set by hand over them in their own colour (for the Hermite curve, the
// only one that takes them), and the end a drag would take outlined.
void draw_tangents(const Scene& s)
{
    if (s.handle_end_count == 0) {
        return;
    }
    set_colour(TANGENT_COLOUR);
    emit_ends(GL_LINES, s.handle_ends, s.handle_end_count);
    point_size(s, HANDLE_END_SIZE);
    emit_ends(GL_POINTS, s.handle_ends, s.handle_end_count);
    if (s.view.curve.family == FAMILY_HERMITE) {
        for (GLenum primitive : {GL_LINES, GL_POINTS}) {
            set_colour(HAND_TANGENT_COLOUR);
            emit_ends(primitive, s.hand_ends, s.hand_end_count);
        }
    }
    if (s.handle_picked) {
        outline_pick_box(s.handle_end);
    }
}

// Every tenth vertex of the curve's strip as a dot (the samples are a pixel or two apart, so
// all of them would merge into a thick line), the strip's very last vertex, and each
// segment's first one marked: the uneven spacing shows the parametric speed, and the last
// dot stops short of the last point.
void draw_samples(const Scene& s)
{
    const int n = s.sample_count;
    if (n == 0) {
        return;
    }
    point_size(s, SAMPLE_SIZE);
    set_colour(SAMPLE_COLOUR);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += SAMPLE_STRIDE) {
        glVertex2d(s.samples[i].x, s.samples[i].y);
    }
    glVertex2d(s.samples[n - 1].x, s.samples[n - 1].y);
    glEnd();
    point_size(s, SEGMENT_START_SIZE);
    set_colour(SEGMENT_START_COLOUR);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += SAMPLES_PER_SEGMENT) {
        glVertex2d(s.samples[i].x, s.samples[i].y);
    }
    glEnd();
}

// The curvature comb on the curve: a tooth at every tenth sample (those the samples overlay
// shows), the teeth's tips joined, and the tips of the teeth cut to the longest length marked.
void draw_comb(const Scene& s)
{
    if (s.teeth == 0) {
        return;
    }
    set_colour(COMB_COLOUR);
    glBegin(GL_LINES);
    for (int k = 0; k < s.teeth; ++k) {
        glVertex2d(s.comb_feet[k].x, s.comb_feet[k].y);
        glVertex2d(s.comb_tips[k].x, s.comb_tips[k].y);
    }
    glEnd();
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < s.teeth; ++k) {
        glVertex2d(s.comb_tips[k].x, s.comb_tips[k].y);
    }
    glEnd();
    point_size(s, COMB_CUT_SIZE);
    glBegin(GL_POINTS);
    for (int k = 0; k < s.teeth; ++k) {
        if (s.comb_cut[k]) {
            glVertex2d(s.comb_tips[k].x, s.comb_tips[k].y);
        }
    }
    glEnd();
}

void draw_rational_labels(const Scene& s)
{
    for (int j = 0; j < s.in.drawing.point_count; ++j) {
        draw_label(s.texts.rational_labels[j], s.texts.rational_texts[j]);
    }
}

// Each piece as the Bezier curve it is: its control polygon and its points, whatever the family.
void draw_bezier_pieces(const Scene& s)
{
    set_colour(BEZIER_PIECE_COLOUR);
    for (int i = 0; i < s.curve.count; ++i) {
        const CurvePiece& piece = s.curve.pieces[i];
        glBegin(GL_LINE_STRIP);
        for (int k = 0; k <= piece.degree; ++k) {
            glVertex2d(piece.points[k].x, piece.points[k].y);
        }
        glEnd();
    }
    point_size(s, BEZIER_POINT_SIZE);
    glBegin(GL_POINTS);
    for (int i = 0; i < s.curve.count; ++i) {
        const CurvePiece& piece = s.curve.pieces[i];
        for (int k = 0; k <= piece.degree; ++k) {
            glVertex2d(piece.points[k].x, piece.points[k].y);
        }
    }
    glEnd();
}

// The knots' strip: its panel, the line of the range, a mark at each knot value, the value's
// multiplicity over a mark that stands for more than one knot.
void draw_knot_strip(const Scene& s)
{
    const KnotStrip& k = s.knot_strip;
    const double top = k.at.y;
    const double bottom = k.at.y + KNOT_STRIP_HEIGHT;
    const double middle = bottom - KNOT_STRIP_HEIGHT / 3.0;
    // A mark reaches this far above the strip's line, and its multiplicity stands over it.
    constexpr double KNOT_TICK_UP = 4.0;
    set_colour(HELP_PANEL_COLOUR);
    glBegin(GL_QUADS);
    glVertex2d(k.at.x, top);
    glVertex2d(k.at.x, bottom);
    glVertex2d(k.at.x + KNOT_STRIP_WIDTH, bottom);
    glVertex2d(k.at.x + KNOT_STRIP_WIDTH, top);
    glEnd();
    set_colour(OVERLAY_TEXT_COLOUR);
    glBegin(GL_LINES);
    glVertex2d(knot_strip_x(k, k.lo), middle);
    glVertex2d(knot_strip_x(k, k.hi), middle);
    for (int i = 0; i < k.count; ++i) {
        if (i == 0 || k.value[i] != k.value[i - 1]) {
            const double x = knot_strip_x(k, k.value[i]);
            glVertex2d(x, middle - KNOT_TICK_UP);
            glVertex2d(x, middle + KNOT_STRIP_HEIGHT / 4.0);
        }
    }
    glEnd();
    for (int i = 0; i < k.count;) {
        int j = i;
        while (j < k.count && k.value[j] == k.value[i]) {
            ++j;
        }
        if (j - i > 1) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", j - i);
            // Over its mark, clear of it.
            draw_text(knot_strip_x(k, k.value[i]) - text_width(text) / 2.0, middle - KNOT_TICK_UP - TEXT_DESCENT - 1.0, text);
        }
        i = j;
    }
}

void draw_joins(const Scene& s)
{
    for (int k = 0; k < s.joins; ++k) {
        draw_label(s.texts.join_labels[k], s.texts.join_texts[k]);
    }
}
