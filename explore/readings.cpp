// The readings, for a page that holds the program: what the last frame shows in numbers, as text
// a screen reader can read beside the canvas. Each is made from the frame's scene alone (the
// probe's u and every point's weight with their sum, the families' table, what holds at each
// join and the curve's length, the triangle's weights at the cursor), and where the overlay
// that works a reading out is off, the reading names the key that turns it on. (A frame with
// no overlay on works out nothing but the curve: its readings are all off; the triangle's
// weights are then the printed lines'.)
#include "internal.h"

#include "../editor/editor.h"
#include "../platform/page_call.h"
#include "../render/render.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string g_text;  // what the last call handed out; valid until the next call

constexpr double SHOWN_WEIGHT = 0.005;  // a weight that rounds to 0.00 is not read out

std::string fixed(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v == 0.0 ? 0.0 : v);  // never "-0.00"
    return text;
}

nlohmann::ordered_json probe_reading(const Scene& s)
{
    const ProbeScene& p = s.probe;
    // A frame with no overlay works out nothing but the curve.
    const bool on = s.overlays && s.view.probe && p.on;
    nlohmann::ordered_json out = {{"on", on}};
    if (!on) {
        out["hint"] = s.mode == MODE_HERMITE ? "press p for the probe" : "the probe reads a curve: the Hermite mode";
        return out;
    }
    out["u"] = s.texts.probe_text;
    nlohmann::ordered_json weights = nlohmann::ordered_json::array();
    for (int j = 0; j < s.in.drawing.point_count; ++j) {
        if (std::fabs(p.weights.of_point[j]) >= SHOWN_WEIGHT) {
            weights.push_back({{"point", j + 1}, {"weight", fixed(p.weights.of_point[j])}});
        }
    }
    out["weights"] = weights;
    out["sum"] = fixed(p.sum);
    if (p.compared) {
        nlohmann::ordered_json table = nlohmann::ordered_json::array();
        for (const auto& line : s.texts.table_lines) {
            table.push_back(line);
        }
        out["table"] = table;
    }
    return out;
}

nlohmann::ordered_json joins_reading(const Scene& s)
{
    nlohmann::ordered_json out = {{"on", s.overlays && s.view.comb && s.mode == MODE_HERMITE}};
    if (!out["on"].get<bool>()) {
        out["hint"] = "press k for the joins and the length";
        return out;
    }
    nlohmann::ordered_json joins = nlohmann::ordered_json::array();
    for (int k = 0; k < s.joins; ++k) {
        joins.push_back(s.texts.join_texts[k]);
    }
    out["joins"] = joins;
    char length[32];
    std::snprintf(length, sizeof length, "%.1f px", s.length);
    out["length"] = length;
    return out;
}

}  // namespace

PAGE_CALLABLE const char* spline_readings_text()
{
    const Scene& s = frame_scene();
    nlohmann::ordered_json out = {{"mode", s.mode == MODE_BARYCENTRIC ? "triangle" : s.mode == MODE_HERMITE ? "curve" : "points"},
                                  {"points", s.in.drawing.point_count}};
    if (s.mode == MODE_BARYCENTRIC) {
        out["triangle"] = s.overlays && s.cursor_weights ? s.texts.weights_text : "";
    } else {
        out["probe"] = probe_reading(s);
        out["joins"] = joins_reading(s);
    }
    g_text = out.dump();
    return g_text.c_str();
}
