// Writes the facts that the tests and tools in other languages need, read from the product's
// own headers and tables, as one JSON file: the window, the colours as the screen shows them
// (8-bit channels), the curve's samples per segment and its families, the mode values and the
// menu's labels in order, the keys bound to each action (as X and the browser name them), the
// bitmap fonts' cells, the output line's format and a pattern for it.
// The build runs it; the Python harness, the browser test, the scripts and the benches read
// only its output.
//
//   facts OUT.json
#include "app/app.h"
#include "barycentric/barycentric.h"
#include "render/render.h"
#if SPLINE_EXPLORE_BUILT
#include "explore/internal.h"
#endif

#include "platform/fonts.h"
#include "platform/gl.h"
#include "platform/platform.h"
#include "platform/web/key_names.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

using nlohmann::ordered_json;

namespace {

// The screen of the private X server the tests of the real window start.
constexpr int TEST_SCREEN_WIDTH = 1024;
constexpr int TEST_SCREEN_HEIGHT = 768;

// A colour as an 8-bit frame buffer holds it: each channel rounded from 255 times its value.
ordered_json eight_bit(float r, float g, float b)
{
    auto channel = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
    return ordered_json::array({channel(r), channel(g), channel(b)});
}

ordered_json eight_bit(Colour c)
{
    return eight_bit(c.r, c.g, c.b);
}

// The printed line as a regular expression: each "%.2lf" a number with two decimals.
std::string line_pattern()
{
    std::string format = BARYCENTRIC_LINE_FORMAT;
    format = format.substr(0, format.find('\n'));
    const std::string number = "%.2lf";
    std::string out = "^";
    for (size_t i = 0; i < format.size();) {
        if (format.compare(i, number.size(), number) == 0) {
            out += "-?\\d+\\.\\d\\d";
            i += number.size();
            continue;
        }
        if (std::string("()[]{}.*+?^$|\\").find(format[i]) != std::string::npos) {
            out += '\\';
        }
        out += format[i];
        ++i;
    }
    return out + "$";
}

#if SPLINE_EXPLORE_BUILT
// How X names the key (with its modifiers) that makes the toolkit hand over this code.
std::string x_key_name(unsigned char key, int special, bool ctrl_shift, bool shift)
{
    if (special != 0) {
        const std::string held = shift ? "shift+" : "";
        if (special >= GLUT_KEY_F1 && special <= GLUT_KEY_F12) {
            return held + "F" + std::to_string(special - GLUT_KEY_F1 + 1);
        }
        const std::map<int, std::string> specials = {
            {GLUT_KEY_LEFT, "Left"}, {GLUT_KEY_UP, "Up"},           {GLUT_KEY_RIGHT, "Right"},
            {GLUT_KEY_DOWN, "Down"}, {GLUT_KEY_PAGE_UP, "Prior"}, {GLUT_KEY_PAGE_DOWN, "Next"}};
        return held + (specials.count(special) != 0 ? specials.at(special) : "special" + std::to_string(special));
    }
    const std::map<unsigned char, std::string> named = {
        {8, "BackSpace"}, {9, "Tab"}, {13, "Return"}, {27, "Escape"}, {127, "Delete"}, {' ', "space"},
        {'[', "bracketleft"}, {']', "bracketright"}, {'-', "minus"}, {'=', "equal"}, {',', "comma"},
        {'.', "period"}, {'/', "slash"}, {';', "semicolon"}, {'\'', "apostrophe"}, {'`', "grave"},
        {'\\', "backslash"}, {'<', "shift+comma"}, {'>', "shift+period"}, {'{', "shift+bracketleft"},
        {'}', "shift+bracketright"}, {'*', "shift+8"}, {'?', "shift+slash"}};
    if (named.count(key) != 0) {
        return (ctrl_shift ? "ctrl+shift+" : "") + named.at(key);
    }
    if (key >= 1 && key <= 26) {
        return std::string(ctrl_shift ? "ctrl+shift+" : "ctrl+") + static_cast<char>('a' + key - 1);
    }
    if (key >= 'A' && key <= 'Z') {
        return std::string("shift+") + static_cast<char>(key - 'A' + 'a');
    }
    return std::string(1, static_cast<char>(key));
}

// How the browser names the key (with its modifiers) that makes its toolkit hand over this
// code: from the same table the toolkit translates keys with.
std::string web_key_name(unsigned char key, int special, bool ctrl_shift, bool shift)
{
    if (special >= GLUT_KEY_F1 && special < GLUT_KEY_F1 + WEB_FUNCTION_KEYS) {
        return (shift ? "shift+F" : "F") + std::to_string(special - GLUT_KEY_F1 + 1);
    }
    for (const WebKeyName& n : WEB_KEY_NAMES) {
        if ((special != 0 && n.special == special) || (special == 0 && key != 0 && n.ordinary == key)) {
            return (ctrl_shift ? "ctrl+shift+" : shift ? "shift+" : "") + std::string(n.name);
        }
    }
    if (key >= 1 && key <= 26) {
        return std::string(ctrl_shift ? "ctrl+shift+" : "ctrl+") + static_cast<char>('a' + key - 1);
    }
    return std::string(1, static_cast<char>(key));
}
#endif

// Each action's keys, in the order of the key table, as X names them and as the browser does.
void add_keys(ordered_json* x_names, ordered_json* web_names)
{
    *x_names = ordered_json::object();
    *web_names = ordered_json::object();
#if SPLINE_EXPLORE_BUILT
    for (int i = 0; i < key_binding_count(); ++i) {
        const KeyFact fact = key_binding(i);
        (*x_names)[fact.action].push_back(x_key_name(fact.key, fact.special, fact.ctrl_shift, fact.shift));
        (*web_names)[fact.action].push_back(web_key_name(fact.key, fact.special, fact.ctrl_shift, fact.shift));
    }
#else
    (void)x_names;
    (void)web_names;
#endif
}

ordered_json menu()
{
    ordered_json out = ordered_json::array();
    for (const MenuEntry& entry : MODE_MENU) {
        out.push_back({{"label", entry.label}, {"value", entry.mode}});
    }
    return out;
}

ordered_json font(BitmapFontMetrics metrics)
{
    return {{"cell", metrics.cell}, {"size", metrics.size}};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: facts OUT.json\n");
        return 2;
    }
    ordered_json facts;
    facts["window"] = {{"title", WINDOW_TITLE}, {"width", INITIAL_WINDOW_WIDTH}, {"height", INITIAL_WINDOW_HEIGHT},
                       {"x", WINDOW_X}, {"y", WINDOW_Y}};
    facts["test_screen"] = {TEST_SCREEN_WIDTH, TEST_SCREEN_HEIGHT};
    facts["colours"] = {
        {"background", eight_bit(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY)},
        {"highlight", eight_bit(HIGHLIGHT_COLOUR)},
        {"point", eight_bit(CONTROL_POINT_COLOUR)},
        {"polygon", eight_bit(CONTROL_POLYGON_COLOUR)},
        {"triangle_vertex", eight_bit(TRIANGLE_VERTEX_COLOUR)},
        {"triangle_fill", eight_bit(TRIANGLE_FILL_COLOUR)},
        {"curve", eight_bit(CURVE_COLOUR)},
        {"tangent", eight_bit(TANGENT_COLOUR)},
        {"sample", eight_bit(SAMPLE_COLOUR)},
        {"segment_start", eight_bit(SEGMENT_START_COLOUR)},
        {"edge_line", eight_bit(EDGE_LINE_COLOUR)},
        {"overlay_text", eight_bit(OVERLAY_TEXT_COLOUR)},
        {"help_panel", eight_bit(HELP_PANEL_COLOUR)},
        {"comb", eight_bit(COMB_COLOUR)},
        {"hand_tangent", eight_bit(HAND_TANGENT_COLOUR)},
        {"family_hermite", eight_bit(FAMILY_COLOURS[FAMILY_HERMITE])},
        {"family_centripetal", eight_bit(FAMILY_COLOURS[FAMILY_CENTRIPETAL])},
        {"family_chordal", eight_bit(FAMILY_COLOURS[FAMILY_CHORDAL])},
        {"family_b_spline", eight_bit(FAMILY_COLOURS[FAMILY_B_SPLINE])},
        {"family_natural", eight_bit(FAMILY_COLOURS[FAMILY_NATURAL])},
        {"family_bezier", eight_bit(FAMILY_COLOURS[FAMILY_BEZIER])},
        {"family_nurbs", eight_bit(FAMILY_COLOURS[FAMILY_NURBS])},
        {"probe", eight_bit(PROBE_COLOUR)},
        {"area_1", eight_bit(AREA_COLOURS[0])},
        {"area_2", eight_bit(AREA_COLOURS[1])},
        {"area_3", eight_bit(AREA_COLOURS[2])},
    };
    facts["weight_colours"] = ordered_json::array();
    for (const Colour& c : WEIGHT_COLOURS) {
        facts["weight_colours"].push_back(eight_bit(c));
    }
    facts["knot_strip"] = {{"width", KNOT_STRIP_WIDTH}, {"height", KNOT_STRIP_HEIGHT}, {"pad", KNOT_STRIP_PAD}};
    facts["samples_per_segment"] = SAMPLES_PER_SEGMENT;
    facts["curve_families"] = CURVE_FAMILIES;
    facts["max_points"] = MAX_POINTS;
    facts["triangle_vertices"] = TRIANGLE_VERTICES;
    facts["pick_half_size"] = PICK_HALF_SIZE;
    facts["dot_size"] = static_cast<int>(DOT_SIZE);
    facts["highlight_half_size"] = static_cast<int>(HIGHLIGHT_HALF_SIZE);
    facts["modes"] = {{"none", MODE_NONE}, {"barycentric", MODE_BARYCENTRIC}, {"hermite", MODE_HERMITE},
                      {"clear", MODE_CLEAR}};
    facts["menu"] = menu();
    facts["toolkit_menu_window"] = TOOLKIT_MENU_WINDOW_NAME;
    // Made apart and put in whole: a pointer into the facts would not outlive the next key put in.
    ordered_json keys;
    ordered_json web_keys;
    add_keys(&keys, &web_keys);
    facts["keys"] = keys;
    facts["web_keys"] = web_keys;
    facts["fonts"] = {{"9_by_15", font(FONT_9_BY_15_METRICS)}, {"8_by_13", font(FONT_8_BY_13_METRICS)}};
    facts["line_format"] = BARYCENTRIC_LINE_FORMAT;
    facts["line_pattern"] = line_pattern();
    facts["explore"] = SPLINE_EXPLORE_BUILT != 0;

    std::ofstream out(argv[1]);
    out << facts.dump(2) << '\n';
    out.close();
    if (!out) {
        std::fprintf(stderr, "facts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
