// The panels: the status line across the bottom, the corner label, the families' legend, the
// lesson's caption at the top and the help, each where the scene's layout put it. The help stands over the drawing (it was
// asked for), so the points are drawn over it again.
#include "draw.h"

#include "../editor/editor.h"

#include <cstdio>

// The strip spans the window's full width, and the baseline is lifted by the descent and the
// padding so that the letters' tails stay inside it.
void draw_status_line(const Scene& s)
{
    if (!s.texts.status) {
        return;
    }
    set_colour(HELP_PANEL_COLOUR);
    filled_box(0, s.height - STATUS_HEIGHT, s.width, s.height);
    set_colour(OVERLAY_TEXT_COLOUR);
    draw_text(MARGIN, s.height - TEXT_DESCENT - TEXT_PANEL_PADDING, s.in.status);
}

void draw_corner_label(const Scene& s)
{
    draw_label(s.texts.corner, s.texts.corner_text);
}

void draw_legend(const Scene& s)
{
    const SceneTexts& t = s.texts;
    if (!t.legend.shown) {
        // The note stands in for the legend, so the two never appear together; with neither shown,
        // nothing is drawn.
        if (t.legend_note.shown) {
            draw_text_on_panel(t.legend_note, LEGEND_NO_ROOM);
        }
        return;
    }
    const Box box = legend_box(t);
    set_colour(HELP_PANEL_COLOUR);
    filled(box);
    const double left = box.left + MARGIN;
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        const double baseline = box.top + MARGIN + TEXT_ASCENT + f * LINE_HEIGHT;
        const int middle = static_cast<int>(baseline) - TEXT_ASCENT / 2;
        // The row number doubles as the family's value, so FAMILY_COLOURS and legend_lines must
        // keep the order of CurveFamily. The family in use takes the curve's own colour.
        set_colour(f == s.view.curve.family ? CURVE_COLOUR : FAMILY_COLOURS[f]);
        filled_box(static_cast<int>(left), middle - 2, static_cast<int>(left) + SWATCH_WIDTH, middle + 2);
        set_colour(OVERLAY_TEXT_COLOUR);
        draw_text(left + SWATCH_WIDTH + SWATCH_GAP, baseline, t.legend_lines[f]);
    }
}

void draw_help(const Scene& s)
{
    const HelpLayout& help = s.texts.help;
    if (!help.panel.shown) {
        if (help.note.shown) {
            draw_text_on_panel(help.note, HELP_TOO_SMALL);
        }
        return;
    }
    const Box box = help_box(help);
    set_colour(HELP_PANEL_COLOUR);
    filled(box);
    set_colour(OVERLAY_TEXT_COLOUR);
    for (int r = 0; r < help.row_count; ++r) {
        const HelpRow& row = help.row[r];
        char piece[TEXT_MAX];
        std::snprintf(piece, sizeof piece, "%.*s", row.length, help_row_text(s, row) + row.from);
        draw_help_text(box.left + row.x, box.top + row.y, piece);
    }
    // The points stay in sight over the panel.
    dots_on_top(s);
}

// The lesson's caption at the top, "step 3 of 7" beside it or at its end.
void draw_caption(const Scene& s)
{
    const SceneTexts& t = s.texts;
    if (!t.caption.shown) {
        if (t.caption_note.shown) {
            draw_text_on_panel(t.caption_note, CAPTION_NO_ROOM);
        }
        return;
    }
    set_colour(HELP_PANEL_COLOUR);
    filled(caption_box(t));
    set_colour(OVERLAY_TEXT_COLOUR);
    for (int r = 0; r < t.caption_rows; ++r) {
        const Point2 at = caption_row_place(t, r);
        draw_text(at.x, at.y, t.caption_row[r]);
    }
    const Point2 step = caption_row_place(t, t.caption_step_row);
    draw_text(caption_step_x(t, s.in.step_text), step.y, s.in.step_text);
}
