// Typing a number exactly: g the probe's u, * the picked point's weight (the Bezier curve and
// the B-spline on knots); digits, a point and a minus sign build the number (Backspace takes
// the last one back); Enter puts it in place, and Escape lets the typing go. While it lasts the
// status line shows what is typed. A number that is not one, or lies outside what it may be,
// is refused with a short message and nothing changes. The page's field for u goes through the
// same reading (spline_probe_at).
#include "internal.h"

#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../platform/keys.h"
#include "../platform/page_call.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t TYPED_MAX = 12;  // characters of a typed u: more is no number a curve has

bool g_typing = false;
std::string g_typed;
int g_weight_of = -1;  // typing the weight of this point, or -1: typing u

bool typed_character(unsigned char key)
{
    return (key >= '0' && key <= '9') || key == '.' || key == '-';
}

void stop_typing()
{
    g_typing = false;
    g_typed.clear();
    glutPostRedisplay();
}

// A typed weight: a positive number up to what a drawing's file keeps.
bool put_weight(const std::string& text, std::string* why)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (text.empty() || end == start || *end != '\0' || !std::isfinite(value) || !(value > 0.0) || value > 1e9) {
        *why = "a weight is a positive number such as 0.707";
        return false;
    }
    editor_set_weight(g_weight_of, value);
    glutPostRedisplay();
    return true;
}

}  // namespace

bool read_u(const std::string& text, int pieces, double* u, std::string* why)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (text.empty() || end == start || *end != '\0' || text.find_first_not_of("0123456789.-") != std::string::npos ||
        !std::isfinite(value)) {
        *why = "u is a number such as 1.25";
        return false;
    }
    if (value < 0.0 || value > pieces) {
        *why = "u runs from 0 to " + std::to_string(pieces) + " on this curve";
        return false;
    }
    *u = value;
    return true;
}

bool put_probe_at(const std::string& text, std::string* why)
{
    if (g_mode != MODE_HERMITE || g_point_count < 2) {
        *why = "no curve for the probe: the Hermite mode and two points";
        return false;
    }
    double u = 0.0;
    if (!read_u(text, curve_piece_count(editor_polygon(), current_view().curve), &u, why)) {
        return false;
    }
    View view = current_view();
    if (!view.probe) {
        view.probe = true;
        set_view(view);
    }
    probe_put(u);
    glutPostRedisplay();
    return true;
}

bool typing_u()
{
    return g_typing;
}

void start_typing_u()
{
    g_typing = true;
    g_typed.clear();
    g_weight_of = -1;
    glutPostRedisplay();
}

void start_typing_weight(int point)
{
    start_typing_u();
    g_weight_of = point;
}

void type_u_key(unsigned char key, int special)
{
    if (special != 0) {
        return;  // the arrows and the function keys type nothing
    }
    if (key == KEY_ESCAPE) {
        stop_typing();
    } else if (key == KEY_ENTER || key == '\n') {
        const std::string typed = g_typed;
        stop_typing();
        std::string why;
        const bool put = g_weight_of >= 0 ? put_weight(typed, &why) : put_probe_at(typed, &why);
        if (!put) {
            show_message((typed.empty() ? std::string("no u typed") : "\"" + typed + "\": " + why).c_str());
        }
    } else if (key == KEY_BACKSPACE) {
        if (!g_typed.empty()) {
            g_typed.pop_back();
            glutPostRedisplay();
        }
    } else if (typed_character(key) && g_typed.size() < TYPED_MAX) {
        g_typed += static_cast<char>(key);
        glutPostRedisplay();
    }
}

void typed_u_prompt(char* out, std::size_t size)
{
    if (g_weight_of >= 0) {
        std::snprintf(out, size, "weight of point %d = %s_   Enter: keep it, Escape: cancel", g_weight_of + 1,
                      g_typed.c_str());
        return;
    }
    std::snprintf(out, size, "u = %s_   Enter: the probe there, Escape: cancel", g_typed.c_str());
}

void reset_typing_u()
{
    g_typing = false;
    g_typed.clear();
}

PAGE_CALLABLE const char* spline_probe_at(const char* text)
{
    static std::string why;
    why.clear();
    if (text == nullptr || !put_probe_at(text, &why)) {
        why = why.empty() ? "u is a number such as 1.25" : why;
    }
    return why.c_str();
}
