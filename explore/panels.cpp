// The panels: the help (the mouse, the menu, every key from the key table, the mode), the
// status line (mode, count, pointer, what to do next), the families' legend and the corner label
// (family, tangent scale, length).
#include "overlay.h"

#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../platform/platform.h"
#include "../render/render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Each mode in words: at length for the help, in one word for the status line. ("Clear"
// returns to MODE_NONE the moment it is chosen, so no frame shows MODE_CLEAR.)
struct ModeWords {
    int mode;
    const char* in_help;
    const char* in_status;
};
constexpr ModeWords MODE_WORDS[] = {
    {MODE_NONE, "placing points, no curve", "points"},
    {MODE_HERMITE, "Hermite curve", "Hermite"},
    {MODE_BARYCENTRIC, "barycentric coordinates", "triangle"},
};

const ModeWords& mode_words()
{
    for (const ModeWords& words : MODE_WORDS) {
        if (words.mode == g_mode) {
            return words;
        }
    }
    return MODE_WORDS[0];
}

// ---- The help's content and size.
const char* mode_in_words()
{
    return mode_words().in_help;
}

// The mode, and in the Hermite mode the curve drawn when it is another family's.
const char* status_mode()
{
    const CurveFamily family = current_view().curve.family;
    return g_mode == MODE_HERMITE && family != FAMILY_HERMITE ? family_name(family) : mode_words().in_status;
}

// What a press does where the pointer is, or what to do next, or why nothing happens.
void status_prompt(char* out, size_t size)
{
    if (g_mode == MODE_BARYCENTRIC) {
        if (g_triangle_count < TRIANGLE_VERTICES) {
            std::snprintf(out, size, "click %d vertices of a triangle", TRIANGLE_VERTICES);
        } else if (!triangle_has_area()) {
            std::snprintf(out, size, "the triangle has no area: no weights");
        } else if (current_view().barycentric) {
            std::snprintf(out, size, "drag a vertex to move it");
        } else {
            std::snprintf(out, size, "b shows the printed weights here");
        }
        return;
    }
    const HandleEnd handle = picked_handle_end();
    if (editor_click_refused()) {
        std::snprintf(out, size, "%d of %d points: no more can be placed", MAX_POINTS, MAX_POINTS);
    } else if (handle.point >= 0) {
        std::snprintf(out, size, "drag to set point %d's tangent", handle.point + 1);
    } else if (g_selected >= 0 && g_selected < g_point_count) {
        std::snprintf(out, size, "drag moves point %d, Delete removes it", g_selected + 1);
    } else if (handles_draggable()) {
        std::snprintf(out, size, "drag a handle end to set a tangent");
    } else {
        std::snprintf(out, size, "%s", g_point_count > 1 ? "Shift+click on an edge inserts" : "click to place points");
    }
}

const char* const HELP_TITLE = "Spline: mouse, menu and keys (h or F1 closes this)";

const char* const HELP_CLOSING = SESSION_HELP;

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

}  // namespace

void status_text(char* out, size_t size, int room)
{
    // What the last write did stands alone until the next key or button.
    if (keeping_message() != nullptr) {
        std::snprintf(out, size, "%s", keeping_message());
        return;
    }
    char count[TEXT_MAX] = "";
    if (g_mode == MODE_BARYCENTRIC) {
        std::snprintf(count, sizeof count, "  %d of %d vertices", g_triangle_count, TRIANGLE_VERTICES);
    } else if (!editor_click_refused()) {  // the refusal says how many itself
        std::snprintf(count, sizeof count, "  %d of %d points", g_point_count, MAX_POINTS);
    }
    char pointer[TEXT_MAX] = "";
    Point2 at{};
    if (pointer_place(&at)) {
        std::snprintf(pointer, sizeof pointer, "  (%.0f, %.0f)", at.x, at.y);
    }
    char prompt[TEXT_MAX] = "";
    status_prompt(prompt, sizeof prompt);
    // What a press does matters most: where the whole line has no room, the pointer's place
    // goes first, then the count.
    std::snprintf(out, size, "%s%s%s  %s", status_mode(), count, pointer, prompt);
    if (text_width(out) > room) {
        std::snprintf(out, size, "%s%s  %s", status_mode(), count, prompt);
    }
    if (text_width(out) > room) {
        std::snprintf(out, size, "%s  %s", status_mode(), prompt);
    }
}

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
    help.width = width + 2.0 * MARGIN;
    help.height = lines * HELP_LINE_HEIGHT + HELP_GAP + MARGIN;
    return help;
}

Box help_box(const TextLayout& layout)
{
    const HelpPanel help = help_panel();
    return Box{layout.help.x, layout.help.y, layout.help.x + help.width, layout.help.y + help.height};
}

// The corner label in the control-point modes: the family drawn when it is not the
// Hermite curve, or else the tangent scale when it is not 1; and with the comb on, the
// curve's length. Empty when there is nothing to say.
void corner_label(const View& on, char* out, size_t size)
{
    out[0] = '\0';
    if (g_mode == MODE_BARYCENTRIC) {
        return;
    }
    const CurveChoice curve = on.curve;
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

Placed place_legend()
{
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        const CurveFamily family = static_cast<CurveFamily>(f);
        std::snprintf(g_legend[f], sizeof g_legend[f], "%d %s%s", f + 1, family_name(family),
                      family == current_view().curve.family ? " (chosen)" : "");
    }
    // Upper right first, then lower right, then the left.
    const Box size = legend_box(Point2{0.0, 0.0});
    return place_panel(size.right - size.left, size.bottom - size.top, LEGEND_CORNERS, CORNERS);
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
        if (layout.legend_note.shown) {
            draw_text_on_panel(layout.legend_note, LEGEND_NO_ROOM);
        }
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
        set_colour(f == current_view().curve.family ? CURVE_COLOUR : FAMILY_COLOURS[f]);
        filled_box(static_cast<int>(left), middle - 2, static_cast<int>(left) + SWATCH_WIDTH, middle + 2);
        set_colour(OVERLAY_TEXT_COLOUR);
        draw_text(left + SWATCH_WIDTH + SWATCH_GAP, baseline, g_legend[f]);
    }
}

void draw_help(const TextLayout& layout)
{
    if (!layout.help.shown) {
        if (layout.help_note.shown) {
            draw_text_on_panel(layout.help_note, layout.help_note_text);
        }
        return;
    }
    const HelpPanel help = help_panel();
    const Box box = help_box(layout);
    set_colour(HELP_PANEL_COLOUR);
    filled_box(static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.right),
               static_cast<int>(box.bottom));

    set_colour(OVERLAY_TEXT_COLOUR);
    const double left = box.left + MARGIN;
    double y = box.top + HELP_LINE_HEIGHT;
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
