// What the exploring layer hands each frame's scene: the probe's place, what the hand has
// picked, the status line's text (the mode, how much is entered, the pointer, what a press does
// next or why nothing happens) and the help's lines from the key table.
#include "internal.h"

#include "../barycentric/barycentric.h"
#include "../document/document.h"
#include "../editor/editor.h"
#include "../platform/platform.h"
#include "../render/render.h"

#include <algorithm>
#include <cstdio>
#include <string>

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

const char* const HELP_TITLE = "Spline: mouse, menu and keys (h or F1 closes this, ? the words)";
const char* const WORDS_TITLE = "Spline: what the words mean (? again, h or F1 closes this)";

// The help's other page: the words the joins, the probe and the families' table are named by.
const HelpLine WORDS_HELP[] = {
    {"C0", "the pieces meet: no gap, perhaps a corner", nullptr, false},
    {"C1", "and their velocities (first derivatives) agree", nullptr, false},
    {"C2", "and their accelerations (second derivatives) too", nullptr, false},
    {"G1", "their directions agree, their speeds do not", nullptr, false},
    {"corner", "their directions differ: a kink", nullptr, false},
    {"(C2 in knots)", "so in the knots' own parameter, not in u", nullptr, false},
    {"u = piece + t", "the probe's place: the piece from 0, t from 0 to 1", nullptr, false},
    {"a with p", "a table: each family's weight of every point at u", nullptr, false},
};
constexpr int WORDS_HELP_LINES = sizeof WORDS_HELP / sizeof WORDS_HELP[0];
static_assert(WORDS_HELP_LINES <= HELP_LINES_MAX, "the scene has room for the words");

const ModeWords& mode_words()
{
    for (const ModeWords& words : MODE_WORDS) {
        if (words.mode == g_mode) {
            return words;
        }
    }
    return MODE_WORDS[0];
}

// The mode, and in the Hermite mode the curve drawn when it is another family's.
const char* status_mode()
{
    const CurveFamily family = current_view().curve.family;
    return g_mode == MODE_HERMITE && family != FAMILY_HERMITE ? family_name(family) : mode_words().in_status;
}

// What a press does where the pointer is, or what to do next, or why nothing happens.
void status_prompt(HandleEnd handle, char* out, size_t size)
{
    if (g_mode == MODE_BARYCENTRIC) {
        if (g_triangle_count < TRIANGLE_VERTICES) {
            std::snprintf(out, size, "click %d vertices of a triangle", TRIANGLE_VERTICES);
        } else if (!triangle_has_area(g_triangle)) {
            std::snprintf(out, size, "the triangle has no area: no weights");
        } else if (current_view().barycentric) {
            std::snprintf(out, size, "drag a vertex to move it");
        } else {
            std::snprintf(out, size, "b shows the printed weights here");
        }
        return;
    }
    if (editor_click_refused()) {
        std::snprintf(out, size, "%d of %d points: no more can be placed", MAX_POINTS, MAX_POINTS);
    } else if (handle.point >= 0) {
        std::snprintf(out, size, "drag to set point %d's tangent", handle.point + 1);
    } else if (g_selected >= 0 && g_selected < g_point_count) {
        std::snprintf(out, size, "drag moves point %d, Delete removes it", g_selected + 1);
    } else if (probe_on_curve() && current_view().probe_held) {
        std::snprintf(out, size, "probe held at u = %.2f: , . < > step it, p twice frees it", probe_parameter());
    } else if (handles_draggable()) {
        std::snprintf(out, size, "drag a handle end to set a tangent");
    } else {
        std::snprintf(out, size, "%s", g_point_count > 1 ? "Shift+click on an edge inserts" : "click to place points");
    }
}

void help_inputs(SceneInputs* in)
{
    in->help_title = HELP_TITLE;
    in->help_closing = SESSION_HELP;
    if (g_mode == MODE_BARYCENTRIC) {
        std::snprintf(in->help_mode, sizeof in->help_mode, "Mode: %s, %d of %d triangle vertices",
                      mode_words().in_help, g_triangle_count, TRIANGLE_VERTICES);
    } else {
        std::snprintf(in->help_mode, sizeof in->help_mode, "Mode: %s, %d of %d points", mode_words().in_help,
                      g_point_count, MAX_POINTS);
    }
    if (current_view().words) {
        in->help_title = WORDS_TITLE;
        in->help_count = WORDS_HELP_LINES;
        std::copy(WORDS_HELP, WORDS_HELP + WORDS_HELP_LINES, in->help);
        return;
    }
    in->help_count = help_line_count();
    for (int i = 0; i < in->help_count; ++i) {
        in->help[i] = help_line(i);
    }
}

// The lesson's step, where a lesson is shown: its caption and "step 3 of 7" (a drawing of one
// step without a caption shows neither).
void lesson_inputs(SceneInputs* in)
{
    in->caption[0] = '\0';
    in->step_text[0] = '\0';
    if (!lesson_caption_in_frame() || (lesson_step_count() == 1 && lesson_caption().empty())) {
        return;
    }
    as_latin1(lesson_caption(), in->caption, sizeof in->caption);
    std::snprintf(in->step_text, sizeof in->step_text, "step %d of %d", lesson_step_shown() + 1, lesson_step_count());
}

}  // namespace

void fill_scene_inputs(SceneInputs* in)
{
    const View view = current_view();
    in->message = keeping_message() != nullptr || typing_u() || typing_words();
    lesson_inputs(in);
    if (view_is_default(view) && !in->message && in->step_text[0] == '\0') {
        return;  // nothing over the frame: the scene needs nothing from here
    }
    in->probe_on_curve = probe_on_curve();
    in->probe_u = probe_parameter();
    in->probe_place_known = probe_followed_place(&in->probe_place);
    const HandleEnd handle = picked_handle_end();
    in->handle_point = handle.point;
    in->handle_side = handle.side;
    in->picked_vertex = picked_vertex();
    if (view.status || in->message) {
        status_text(handle, in->status, sizeof in->status, g_window_width - MARGIN);
    }
    if (view.help || view.words) {
        help_inputs(in);
    }
}

void status_text(HandleEnd handle, char* out, size_t size, int room)
{
    // While u is typed the line shows it; what the last write did stands alone until the next
    // key or button.
    if (typing_u()) {
        typed_u_prompt(out, size);
        return;
    }
    if (typing_words()) {
        typed_words_prompt(out, size, room);
        return;
    }
    if (keeping_message() != nullptr) {
        std::snprintf(out, size, "%s", keeping_message());
        return;
    }
    char count[TEXT_MAX] = "";
    if (g_mode == MODE_BARYCENTRIC) {
        std::snprintf(count, sizeof count, "  %d of %d vertices", g_triangle_count, TRIANGLE_VERTICES);
    } else if (!editor_click_refused()) {  // the refusal says how many itself
        // A loop says so beside its count.
        std::snprintf(count, sizeof count, "  %d of %d points%s", g_point_count, MAX_POINTS,
                      curve_closed(editor_polygon()) ? ", closed" : "");
    }
    char pointer[TEXT_MAX] = "";
    Point2 at{};
    if (pointer_place(&at)) {
        std::snprintf(pointer, sizeof pointer, "  (%.0f, %.0f)", at.x, at.y);
    }
    char prompt[TEXT_MAX] = "";
    status_prompt(handle, prompt, sizeof prompt);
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
