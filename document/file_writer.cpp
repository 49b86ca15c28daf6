// The drawing file's one writer (nlohmann-json for each value): a drawing, or a lesson of its
// steps, as readable text whose every line the reader takes back exactly.
#include "document.h"
#include "file_names.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// A coordinate as the file shows it: a whole number without a fraction, any other exactly.
json coordinate(double v)
{
    constexpr double WHOLE_LIMIT = 9007199254740992.0;  // 2^53: every whole double below is exact
    if (v == std::floor(v) && std::fabs(v) < WHOLE_LIMIT) {
        return json(static_cast<long long>(v));
    }
    return json(v);
}

json pair(Point2 p)
{
    return json::array({coordinate(p.x), coordinate(p.y)});
}

// The Bezier curve's and the B-spline's own keys, each written only where it is not the
// default, so a drawing without them reads as it always did.
std::string curve_keys(const Drawing& d, const std::string& indent)
{
    std::string text;
    if (d.degree != DEFAULT_DEGREE) {
        text += indent + "\"degree\": " + std::to_string(d.degree) + ",\n";
    }
    bool weighted = false;
    json weights = json::array();
    for (int i = 0; i < d.point_count; ++i) {
        const double w = d.weighted ? d.weights[i] : 1.0;
        weighted = weighted || w != 1.0;
        weights.push_back(coordinate(w));
    }
    if (weighted) {
        text += indent + "\"weights\": " + weights.dump() + ",\n";
    }
    if (d.knot_count > 0) {
        json knots = json::array();
        for (int i = 0; i < d.knot_count; ++i) {
            knots.push_back(coordinate(d.knots[i]));
        }
        text += indent + "\"knots\": " + knots.dump() + ",\n";
    }
    return text;
}

// A drawing's keys after its "mode", each on a line of its own starting with `indent`, the last
// without its comma: readable, and short for 100 points.
std::string drawing_keys(const Drawing& d, const View& view, const std::string& indent)
{
    const char* mode = "none";
    for (const ModeName& m : MODE_NAMES) {
        mode = m.mode == d.mode ? m.name : mode;
    }
    json points = json::array();
    ordered_json tangents = ordered_json::array();
    for (int i = 0; i < d.point_count; ++i) {
        points.push_back(pair(d.points[i]));
        if (d.tangents[i].set) {
            const json t = pair(d.tangents[i].tangent);
            tangents.push_back(ordered_json{{"point", i}, {"x", t[0]}, {"y", t[1]}});
        }
    }
    json triangle = json::array();
    for (int i = 0; i < d.triangle_count; ++i) {
        triangle.push_back(pair(d.triangle[i]));
    }
    ordered_json v;
    v["family"] = static_cast<int>(view.curve.family) + 1;
    v["tangent_scale"] = view.curve.tangent_scale;
    for (const ViewSwitch& s : VIEW_SWITCHES) {
        if (s.per_step) {
            v[s.name] = view.*(s.field);  // the room's own switches (thick lines) are not the drawing's
        }
    }
    std::string text = indent + "\"mode\": \"" + std::string(mode) + "\",\n";
    if (d.closed) {
        text += indent + "\"closed\": true,\n";  // written only for a loop: an open drawing reads as it always did
    }
    text += indent + "\"points\": " + points.dump() + ",\n";
    text += indent + "\"tangents\": " + tangents.dump() + ",\n";
    text += indent + "\"triangle\": " + triangle.dump() + ",\n";
    text += curve_keys(d, indent);
    text += indent + "\"view\": " + v.dump();
    return text;
}

std::string header(int version, const std::string& title)
{
    std::string text = "{\"format\": \"" + std::string(DRAWING_FORMAT) + "\", \"version\": " +
                       std::to_string(version) + ",\n";
    if (!title.empty()) {
        text += " \"title\": " + json(title).dump() + ",\n";
    }
    return text;
}

}  // namespace

std::string write_drawing(const Drawing& d, const View& view, const std::string& title)
{
    return header(DRAWING_VERSION, title) + drawing_keys(d, view, " ") + "}\n";
}

std::string write_lesson(const LessonDocument& lesson)
{
    if (is_plain_drawing(lesson)) {
        const LessonStep& step = lesson.steps[0];
        return write_drawing(step.drawing, step.view, lesson.title);  // a drawing is written as a drawing
    }
    std::string text = header(LESSON_VERSION, lesson.title);
    text += " \"step\": " + std::to_string(lesson.shown + 1) + ",\n";
    text += " \"steps\": [\n";
    for (size_t i = 0; i < lesson.steps.size(); ++i) {
        const LessonStep& step = lesson.steps[i];
        text += "  {";
        if (!step.caption.empty()) {
            text += "\"caption\": " + json(step.caption).dump() + ",\n   ";
        }
        text += drawing_keys(step.drawing, step.view, "   ").substr(3) + ",\n";
        text += "   \"u\": " + coordinate(step.view.probe_u).dump() + "}";
        text += i + 1 < lesson.steps.size() ? ",\n" : "\n";
    }
    text += " ]}\n";
    return text;
}
