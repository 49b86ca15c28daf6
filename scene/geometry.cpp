// The shapes the layout and the drawing share: how wide a text is in each font, a text's and a
// panel's box, where the caption's rows and the plot's area stand inside their panels, and how
// large a weight's disc is; plain functions of their arguments.
#include "scene.h"

#include <cmath>
#include <cstring>

// The square root makes the disc's area, not its radius, proportional to |w|: a weight of 4 gets
// twice the radius of a weight of 1, and -4 the same as 4.
double weight_disc_radius(double w)
{
    return WEIGHT_DISC_RADIUS * std::sqrt(std::fabs(w));
}

double weight_ring_radius(int line_scale)
{
    return DOT_HALF * line_scale * std::sqrt(2.0) + 2.0;  // just outside the dot's corners
}

bool weight_ringed(double w, int line_scale)
{
    // A zero weight gets no ring; any other is ringed when its disc would fit inside the square
    // dot and so not show beyond it.
    return w != 0.0 && weight_disc_radius(w) <= DOT_HALF * line_scale;
}

int text_width(const char* text)
{
    // strlen counts bytes, so a multi-byte character is measured once for each of its bytes.
    return CHAR_WIDTH * static_cast<int>(std::strlen(text));
}

int help_text_width(const char* text)
{
    return HELP_CHAR_WIDTH * static_cast<int>(std::strlen(text));
}

Box text_box(double x, double y, const char* text, int padding)
{
    // y is the text's baseline, so the box reaches up by the ascent and down by the descent.
    return Box{x - padding, y - TEXT_ASCENT - padding, x + text_width(text) + padding, y + TEXT_DESCENT + padding};
}

bool boxes_overlap(const Box& a, const Box& b)
{
    // Strict comparisons let boxes that merely share an edge stand side by side without counting
    // as overlapping.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Returns the whole string; a wrapped row shows only its own start and length of it. Rows outside
// the help's lines carry line -1, so only keys, text and mark may index in.help.
const char* help_row_text(const Scene& s, const HelpRow& row)
{
    switch (row.part) {
    case HELP_TITLE_PART: return s.in.help_title;
    case HELP_KEYS_PART: return s.in.help[row.line].keys;
    case HELP_TEXT_PART: return s.in.help[row.line].text;
    case HELP_MARK_PART: return s.in.help[row.line].mark;
    case HELP_MORE_PART: return s.texts.help.more;
    case HELP_MODE_PART: return s.in.help_mode;
    case HELP_CLOSING_PART: return s.in.help_closing;
    }
    return "";
}

Box help_box(const HelpLayout& help)
{
    return Box{help.panel.x, help.panel.y, help.panel.x + help.width, help.panel.y + help.height};
}

Box legend_box(const SceneTexts& texts)
{
    return Box{texts.legend.x, texts.legend.y, texts.legend.x + texts.legend_width, texts.legend.y + texts.legend_height};
}

// In the help's smaller font, as compact as the plot.
double table_width(const ProbeScene& p)
{
    return HELP_CHAR_WIDTH * (TABLE_NAME_WIDTH + TABLE_COLUMN_WIDTH * p.columns) + 2.0 * MARGIN;
}

double knot_strip_x(const KnotStrip& strip, double value)
{
    const double span = KNOT_STRIP_WIDTH - 2.0 * KNOT_STRIP_PAD;
    // lo and hi land one pad inside the strip's ends; values beyond them are not clamped, and lo
    // must differ from hi.
    return strip.at.x + KNOT_STRIP_PAD + (value - strip.lo) / (strip.hi - strip.lo) * span;
}

double knot_strip_value(const KnotStrip& strip, double x)
{
    const double span = KNOT_STRIP_WIDTH - 2.0 * KNOT_STRIP_PAD;
    // Inverse of knot_strip_x, so both must use the same span and pad.
    return strip.lo + (x - strip.at.x - KNOT_STRIP_PAD) / span * (strip.hi - strip.lo);
}

double table_height()
{
    return HELP_LINE_HEIGHT * (CURVE_FAMILIES + 1) + 2.0 * MARGIN;
}

Box caption_box(const SceneTexts& texts)
{
    return Box{texts.caption.x, texts.caption.y, texts.caption.x + texts.caption_width,
               texts.caption.y + texts.caption_height};
}

Point2 caption_row_place(const SceneTexts& texts, int row)
{
    return Point2{texts.caption.x + CAPTION_PADDING,
                  texts.caption.y + CAPTION_PADDING + TEXT_ASCENT + static_cast<double>(row) * LINE_HEIGHT};
}

double caption_step_x(const SceneTexts& texts, const char* step_text)
{
    return texts.caption.x + texts.caption_width - CAPTION_PADDING - text_width(step_text);
}

Arrow arrow_of(Point2 from, Point2 to)
{
    const Point2 d = minus(to, from);
    const double length = std::hypot(d.x, d.y);
    if (length == 0.0) {
        // Coinciding points give no direction and would divide by zero below.
        return Arrow{false, from, to, {to, to}};
    }
    // From (0,0) to (10,0) with head length H, the head's corners are (10-H, -H/2) and (10-H,
    // H/2).
    const Point2 back = times(d, -ARROW_HEAD / length);
    const Point2 side{-back.y * 0.5, back.x * 0.5};
    return Arrow{true, from, to, {plus(plus(to, back), side), minus(plus(to, back), side)}};
}

Box plot_area(Placed panel)
{
    const double left = panel.x + MARGIN + CHAR_WIDTH * 2;
    const double top = panel.y + MARGIN / 2.0 + HELP_LINE_HEIGHT;
    return Box{left, top, left + BASIS_PLOT_WIDTH, top + BASIS_PLOT_HEIGHT};
}
