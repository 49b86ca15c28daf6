// Writes the facts that the tests and tools in other languages need, read from the product's
// own headers and tables, as one JSON file: the window, the colours as the screen shows them
// (8-bit channels), the curve's samples per segment, the menu's labels in order, the keys
// bound to each action (as X names them), the output line's format and a pattern for it.
// The build runs it; the Python harness, the scripts and the benches read only its output.
//
//   facts OUT.json
#include "app/app.h"
#include "barycentric/barycentric.h"
#include "render/render.h"
#if SPLINE_EXPLORE_BUILT
#include "explore/internal.h"
#endif

#include "platform/gl.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The screen of the private X server the tests of the real window start.
constexpr int TEST_SCREEN_WIDTH = 1024;
constexpr int TEST_SCREEN_HEIGHT = 768;

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A colour as an 8-bit frame buffer holds it: each channel rounded from 255 times its value.
std::string eight_bit(float r, float g, float b)
{
    auto channel = [](float c) { return std::to_string(static_cast<int>(std::lround(c * 255.0f))); };
    return "[" + channel(r) + ", " + channel(g) + ", " + channel(b) + "]";
}

std::string eight_bit(Colour c)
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
            {GLUT_KEY_LEFT, "Left"}, {GLUT_KEY_UP, "Up"}, {GLUT_KEY_RIGHT, "Right"}, {GLUT_KEY_DOWN, "Down"}};
        return held + (specials.count(special) != 0 ? specials.at(special) : "special" + std::to_string(special));
    }
    const std::map<unsigned char, std::string> named = {
        {8, "BackSpace"}, {9, "Tab"}, {13, "Return"}, {27, "Escape"}, {127, "Delete"}, {' ', "space"},
        {'[', "bracketleft"}, {']', "bracketright"}, {'-', "minus"}, {'=', "equal"}, {',', "comma"},
        {'.', "period"}, {'/', "slash"}, {';', "semicolon"}, {'\'', "apostrophe"}, {'`', "grave"},
        {'\\', "backslash"}};
    if (named.count(key) != 0) {
        return named.at(key);
    }
    if (key >= 1 && key <= 26) {
        return std::string(ctrl_shift ? "ctrl+shift+" : "ctrl+") + static_cast<char>('a' + key - 1);
    }
    if (key >= 'A' && key <= 'Z') {
        return std::string("shift+") + static_cast<char>(key - 'A' + 'a');
    }
    return std::string(1, static_cast<char>(key));
}
#endif

std::string keys_by_action()
{
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> keys;
#if SPLINE_EXPLORE_BUILT
    for (int i = 0; i < key_binding_count(); ++i) {
        const KeyFact fact = key_binding(i);
        if (keys.count(fact.action) == 0) {
            order.push_back(fact.action);
        }
        keys[fact.action].push_back(quoted(x_key_name(fact.key, fact.special, fact.ctrl_shift, fact.shift)));
    }
#endif
    std::string out = "{";
    for (size_t i = 0; i < order.size(); ++i) {
        out += (i == 0 ? "\n    " : ",\n    ") + quoted(order[i]) + ": [";
        for (size_t k = 0; k < keys[order[i]].size(); ++k) {
            out += (k == 0 ? "" : ", ") + keys[order[i]][k];
        }
        out += "]";
    }
    return out + (order.empty() ? "}" : "\n  }");
}

std::string menu()
{
    std::string out = "[";
    for (int i = 0; i < MODE_MENU_ENTRIES; ++i) {
        out += std::string(i == 0 ? "" : ", ") + "{\"label\": " + quoted(MODE_MENU[i].label) +
               ", \"value\": " + std::to_string(MODE_MENU[i].mode) + "}";
    }
    return out + "]";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: facts OUT.json\n");
        return 2;
    }
    const std::vector<std::pair<const char*, std::string>> colours = {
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
    };
    std::string json = "{\n";
    json += "  \"window\": {\"title\": " + quoted(WINDOW_TITLE) + ", \"width\": " +
            std::to_string(INITIAL_WINDOW_WIDTH) + ", \"height\": " + std::to_string(INITIAL_WINDOW_HEIGHT) +
            ", \"x\": " + std::to_string(WINDOW_X) + ", \"y\": " + std::to_string(WINDOW_Y) + "},\n";
    json += "  \"test_screen\": [" + std::to_string(TEST_SCREEN_WIDTH) + ", " +
            std::to_string(TEST_SCREEN_HEIGHT) + "],\n";
    json += "  \"colours\": {";
    for (size_t i = 0; i < colours.size(); ++i) {
        json += std::string(i == 0 ? "\n    " : ",\n    ") + quoted(colours[i].first) + ": " + colours[i].second;
    }
    json += "\n  },\n";
    json += "  \"samples_per_segment\": " + std::to_string(SAMPLES_PER_SEGMENT) + ",\n";
    json += "  \"max_points\": " + std::to_string(MAX_POINTS) + ",\n";
    json += "  \"pick_half_size\": " + std::to_string(PICK_HALF_SIZE) + ",\n";
    json += "  \"dot_size\": " + std::to_string(static_cast<int>(DOT_SIZE)) + ",\n";
    json += "  \"highlight_half_size\": " + std::to_string(static_cast<int>(HIGHLIGHT_HALF_SIZE)) + ",\n";
    json += "  \"menu\": " + menu() + ",\n";
    json += "  \"keys\": " + keys_by_action() + ",\n";
    json += "  \"line_format\": " + quoted(BARYCENTRIC_LINE_FORMAT) + ",\n";
    json += "  \"line_pattern\": " + quoted(line_pattern()) + ",\n";
    json += std::string("  \"explore\": ") + (SPLINE_EXPLORE_BUILT ? "true" : "false") + "\n";
    json += "}\n";

    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr || std::fputs(json.c_str(), out) < 0 || std::fclose(out) != 0) {
        std::fprintf(stderr, "facts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
