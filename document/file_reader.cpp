// The drawing file's one reader (nlohmann-json): the text is checked for depth, read once for
// keys given twice and numbers no type holds, parsed, and every field validated into a new
// drawing or lesson before anything is handed back; the titles' and captions' one check.
#include "document.h"
#include "file_names.h"
#include "text.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;


bool fail(std::string* error, const std::string& what)
{
    *error = what;
    return false;
}

constexpr std::size_t QUOTED_MAX = 40;    // characters of a value a message quotes
constexpr std::size_t MESSAGE_MAX = 200;  // characters of a message at most
constexpr int KEYS_NAMED = 5;             // unknown keys a notice names; the rest counted

// A value from the file as a message quotes it: in JSON's quotes, every control character and
// every byte beyond ASCII escaped (no raw byte reaches a terminal), cut to a short length.
std::string quoted(const std::string& value)
{
    const std::string cut = value.size() > QUOTED_MAX ? value.substr(0, QUOTED_MAX) : value;
    std::string text = json(cut).dump(-1, ' ', true, json::error_handler_t::replace);
    if (value.size() > QUOTED_MAX) {
        text.insert(text.size() - 1, "...");
    }
    return text;
}

// A message as one line of printable ASCII, at most MESSAGE_MAX characters: the parser's own
// messages can quote what it last read.
std::string one_line(const std::string& message)
{
    std::string line;
    for (char c : message) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            line += escaped;
        } else {
            line += c;
        }
    }
    return line.size() > MESSAGE_MAX ? line.substr(0, MESSAGE_MAX - 3) + "..." : line;
}

// The keys this version reads: at the top of a drawing, at the top of a lesson, in a lesson's
// step, in the view and in a tangent.
constexpr const char* TOP_KEYS[] = {"format", "version", "title", "mode",   "closed", "points",
                                    "tangents", "triangle", "view", "degree", "knots", "weights"};
constexpr const char* LESSON_KEYS[] = {"format", "version", "title", "step", "steps"};
constexpr const char* STEP_KEYS[] = {"caption", "mode",   "closed", "points",  "tangents", "triangle",
                                     "view",    "degree", "knots",  "weights", "u"};
// What a drawing holds: in a lesson these belong in its steps.
constexpr const char* DRAWING_KEYS[] = {"mode", "closed", "points", "tangents", "triangle", "view", "degree", "knots",
                                        "weights"};
constexpr const char* TANGENT_KEYS[] = {"point", "x", "y"};
constexpr const char* VIEW_KEYS[] = {"family", "tangent_scale"};

template <size_t N>
bool listed(const std::string& key, const char* const (&keys)[N])
{
    for (const char* k : keys) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

bool view_key(const std::string& key);

// The keys of one drawing (the file's top, or a lesson's step) this version does not know, as a
// notice names them, each after `prefix`: of the object itself, its view and its tangents.
template <size_t N>
void unknown_drawing_keys(const json& top, const char* const (&keys)[N], const std::string& prefix,
                          std::vector<std::string>* names)
{
    for (const auto& item : top.items()) {
        if (!listed(item.key(), keys)) {
            names->push_back(prefix + quoted(item.key()));
        }
    }
    if (top.contains("view") && top["view"].is_object()) {
        for (const auto& item : top["view"].items()) {
            if (!view_key(item.key())) {
                names->push_back(prefix + "\"view\": " + quoted(item.key()));
            }
        }
    }
    if (top.contains("tangents") && top["tangents"].is_array()) {
        for (const json& t : top["tangents"]) {
            if (!t.is_object()) {
                continue;  // the tangent itself is refused, with its own message
            }
            for (const auto& item : t.items()) {
                if (!listed(item.key(), TANGENT_KEYS)) {
                    names->push_back(prefix + "a tangent's " + quoted(item.key()));
                }
            }
        }
    }
}

// The keys of the file this version does not know, as a notice names them: later versions may
// add keys, so they are no reason to refuse a file, but a misspelled one should not pass in
// silence. Empty when every key is known.
std::string unknown_keys(const json& top)
{
    std::vector<std::string> names;
    if (top.contains("steps")) {
        for (const auto& item : top.items()) {
            if (!listed(item.key(), LESSON_KEYS)) {
                names.push_back(quoted(item.key()));
            }
        }
        if (top["steps"].is_array()) {
            int number = 0;
            for (const json& step : top["steps"]) {
                ++number;
                if (step.is_object()) {
                    unknown_drawing_keys(step, STEP_KEYS, "step " + std::to_string(number) + "'s ", &names);
                }
            }
        }
    } else {
        unknown_drawing_keys(top, TOP_KEYS, "", &names);
    }
    if (names.empty()) {
        return "";
    }
    std::string text = names.size() == 1 ? "this version does not know the key " : "this version does not know the keys ";
    for (size_t i = 0; i < names.size() && i < KEYS_NAMED; ++i) {
        text += (i == 0 ? "" : ", ") + names[i];
    }
    if (names.size() > KEYS_NAMED) {
        text += " and " + std::to_string(names.size() - KEYS_NAMED) + " more";
    }
    return one_line(text);
}

// A whole number as the file writes it, however large: for a message.
std::string number_text(const json& value)
{
    return one_line(value.dump());
}

// Where the text first nests deeper than MAX_DRAWING_DEPTH (strings skipped), as "line L,
// column C"; empty when it never does. Checked before parsing, so a file of a million
// brackets costs one pass and no memory.
std::string too_deep_at(const std::string& text)
{
    int depth = 0;
    int line = 1;
    int column = 0;
    bool in_string = false;
    bool escaped = false;
    for (char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (in_string) {
            in_string = escaped || c != '"';
            escaped = !escaped && c == '\\';
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DRAWING_DEPTH) {
                return "line " + std::to_string(line) + ", column " + std::to_string(column);
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return "";
}

// A coordinate or a tangent's component: a finite number within reach.
bool read_number(const json& value, const std::string& what, double* out, std::string* error)
{
    if (!value.is_number()) {
        return fail(error, what + " is not a number");
    }
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > MAX_DRAWING_COORDINATE) {
        return fail(error, what + " is beyond 1e9");
    }
    *out = v;
    return true;
}

bool read_pair(const json& value, const std::string& what, Point2* out, std::string* error)
{
    if (!value.is_array() || value.size() != 2) {
        return fail(error, what + " is not a pair [x, y]");
    }
    return read_number(value[0], what + "'s x", &out->x, error) && read_number(value[1], what + "'s y", &out->y, error);
}

// An optional array of pairs, at most `most` of them.
bool read_pairs(const json& top, const char* key, int most, Point2* out, int* count, std::string* error)
{
    *count = 0;
    if (!top.contains(key)) {
        return true;
    }
    const json& list = top[key];
    if (!list.is_array()) {
        return fail(error, std::string("\"") + key + "\" is not a list");
    }
    if (list.size() > static_cast<size_t>(most)) {
        return fail(error, std::string("\"") + key + "\" has " + std::to_string(list.size()) + " entries; at most " +
                               std::to_string(most) + " are kept");
    }
    for (const json& pair : list) {
        if (!read_pair(pair, std::string(key) + " " + std::to_string(*count + 1), &out[*count], error)) {
            return false;
        }
        ++*count;
    }
    return true;
}

bool read_mode(const json& top, int* mode, std::string* error)
{
    if (!top.contains("mode") || !top["mode"].is_string()) {
        return fail(error, "\"mode\" is missing or not a string");
    }
    const std::string name = top["mode"].get<std::string>();
    for (const ModeName& m : MODE_NAMES) {
        if (name == m.name) {
            *mode = m.mode;
            return true;
        }
    }
    return fail(error, "\"mode\" is " + quoted(name) + ", not \"none\", \"hermite\" or \"barycentric\"");
}

bool read_tangents(const json& top, Drawing* d, std::string* error)
{
    if (!top.contains("tangents")) {
        return true;
    }
    const json& list = top["tangents"];
    if (!list.is_array()) {
        return fail(error, "\"tangents\" is not a list");
    }
    for (const json& t : list) {
        if (!t.is_object() || !t.contains("point") || !t["point"].is_number_integer()) {
            return fail(error, "a tangent has no whole \"point\" number");
        }
        // Any whole number the file holds, however large, is named as it stands.
        const bool in_range = t["point"].is_number_unsigned() ? t["point"].get<unsigned long long>() <
                                                                     static_cast<unsigned long long>(d->point_count)
                                                               : false;
        if (!in_range) {
            return fail(error, "a tangent is set for point " + number_text(t["point"]) + ", which does not exist");
        }
        const long long k = t["point"].get<long long>();
        HandTangent& held = d->tangents[k];
        if (held.set) {
            return fail(error, "point " + std::to_string(k) + " has two tangents");
        }
        const std::string what = "the tangent of point " + std::to_string(k);
        if (!t.contains("x") || !t.contains("y") || !read_number(t["x"], what + "'s x", &held.tangent.x, error) ||
            !read_number(t["y"], what + "'s y", &held.tangent.y, error)) {
            return error->empty() ? fail(error, what + " lacks \"x\" or \"y\"") : false;
        }
        held.set = true;
    }
    return true;
}

// The Bezier curve's and the B-spline's own keys, each optional: "degree" (a whole number from 1
// to MAX_DEGREE), "weights" (one positive number a point) and "knots" (a knot vector of the
// points at the degree they take; none for a loop, whose knots are uniform).
bool read_curve_keys(const json& top, Drawing* d, std::string* error)
{
    if (top.contains("degree")) {
        const json& g = top["degree"];
        if (!g.is_number_integer() || g.get<long long>() < 1 || g.get<long long>() > MAX_DEGREE) {
            return fail(error, "\"degree\" is not a whole number from 1 to " + std::to_string(MAX_DEGREE));
        }
        d->degree = static_cast<int>(g.get<long long>());
    }
    if (top.contains("weights")) {
        const json& w = top["weights"];
        if (!w.is_array() || w.size() != static_cast<size_t>(d->point_count)) {
            return fail(error, "\"weights\" is not a list of one weight a point (" + std::to_string(d->point_count) + ")");
        }
        for (int i = 0; i < d->point_count; ++i) {
            const json& v = w[static_cast<size_t>(i)];
            if (!v.is_number() || !std::isfinite(v.get<double>()) || !(v.get<double>() > 0.0) ||
                v.get<double>() > MAX_DRAWING_COORDINATE) {
                return fail(error, "the weight of point " + std::to_string(i) + " is not a positive number up to 1e9");
            }
            d->weights[i] = v.get<double>();
        }
        d->weighted = true;
    }
    if (top.contains("knots")) {
        if (d->closed) {
            return fail(error, "\"knots\" are given for a loop (\"closed\"), whose B-spline takes uniform knots");
        }
        const json& k = top["knots"];
        if (!k.is_array() || k.size() > static_cast<size_t>(MAX_KNOTS)) {
            return fail(error, "\"knots\" is not a list of at most " + std::to_string(MAX_KNOTS) + " numbers");
        }
        double knots[MAX_KNOTS] = {};
        for (size_t i = 0; i < k.size(); ++i) {
            if (!k[i].is_number()) {
                return fail(error, "knot " + std::to_string(i + 1) + " is not a number");
            }
            knots[i] = k[i].get<double>();
        }
        const int degree = bspline_degree(d->degree, d->point_count);
        const int count = static_cast<int>(k.size());
        const char* fault = degree == 0 ? "no B-spline: fewer than two points" : knot_fault(knots, count, d->point_count, degree);
        if (fault != nullptr) {
            return fail(error, "\"knots\": " + std::string(fault) + " (" + std::to_string(d->point_count) +
                                   " points at degree " + std::to_string(degree) + " take " +
                                   std::to_string(d->point_count + degree + 1) + ")");
        }
        std::copy(knots, knots + count, d->knots);
        d->knot_count = count;
    }
    return true;
}

bool read_view(const json& top, View* view, std::string* error)
{
    if (!top.contains("view")) {
        return true;
    }
    const json& v = top["view"];
    if (!v.is_object()) {
        return fail(error, "\"view\" is not an object");
    }
    for (const ViewSwitch& s : VIEW_SWITCHES) {
        if (s.per_step && v.contains(s.name)) {
            if (!v[s.name].is_boolean()) {
                return fail(error, std::string("the view's \"") + s.name + "\" is not true or false");
            }
            view->*(s.field) = v[s.name].get<bool>();
        }
    }
    if (v.contains("family")) {
        // As the keys number them: 1 the Hermite curve to 5 the natural spline.
        if (!v["family"].is_number_integer() || v["family"].get<long long>() < 1 ||
            v["family"].get<long long>() > CURVE_FAMILIES) {
            return fail(error, "the view's \"family\" is not a whole number from 1 to " + std::to_string(CURVE_FAMILIES));
        }
        view->curve.family = static_cast<CurveFamily>(v["family"].get<long long>() - 1);
    }
    if (v.contains("tangent_scale")) {
        double scale = 0.0;
        if (!read_number(v["tangent_scale"], "the view's \"tangent_scale\"", &scale, error)) {
            return false;
        }
        if (scale < 0.0 || scale > MAX_TANGENT_SCALE) {
            return fail(error, "the view's \"tangent_scale\" is not between 0 and 8");
        }
        view->curve.tangent_scale = scale;
    }
    return true;
}

// An optional text (a title, a caption) under `key`: a string that `check` takes; empty when
// the object has none.
bool read_text(const json& object, const char* key, bool (*check)(const std::string&, std::string*), std::string* out,
               std::string* error)
{
    out->clear();
    if (!object.contains(key)) {
        return true;
    }
    const std::string quoted_key = "\"" + std::string(key) + "\"";
    if (!object[key].is_string()) {
        return fail(error, quoted_key + " is not a string");
    }
    const std::string text = object[key].get<std::string>();
    std::string why;
    if (!check(text, &why)) {
        return fail(error, quoted_key + " " + why);
    }
    *out = text;
    return true;
}

bool read_title(const json& top, std::string* title, std::string* error)
{
    return read_text(top, "title", check_title, title, error);
}

bool read_header(const json& top, std::string* error)
{
    if (!top.is_object()) {
        return fail(error, "the file is not a JSON object");
    }
    if (!top.contains("format") || top["format"] != DRAWING_FORMAT) {
        return fail(error, "\"format\" is not \"spline-drawing\"");
    }
    // Read as the file writes it: a whole number of any size is one, the largest ones too.
    if (!top.contains("version") || !top["version"].is_number_unsigned() ||
        top["version"].get<unsigned long long>() < 1) {
        return fail(error, "\"version\" is not a whole number from 1");
    }
    if (top["version"].get<unsigned long long>() > static_cast<unsigned long long>(NEWEST_VERSION)) {
        return fail(error, "version " + number_text(top["version"]) + " is newer than this program reads (" +
                               std::to_string(NEWEST_VERSION) + ")");
    }
    return true;
}

// nlohmann's message without its "[json.exception...] " prefix.
std::string parse_message(const json::exception& e)
{
    const char* what = e.what();
    const char* close = std::strchr(what, ']');
    return close != nullptr && close[1] == ' ' ? close + 2 : what;
}

bool view_key(const std::string& key)
{
    if (listed(key, VIEW_KEYS)) {
        return true;
    }
    for (const ViewSwitch& s : VIEW_SWITCHES) {
        if (s.per_step && key == s.name) {
            return true;
        }
    }
    return false;
}

// Reads the text into *out; *error says what is wrong when it cannot.
bool read_whole(const std::string& text, const View& view, LessonDocument* out, std::string* error);

}  // namespace

bool read_lesson(const std::string& text, const View& view, LessonDocument* out, std::string* error)
{
    error->clear();
    if (text.size() > MAX_DRAWING_BYTES) {
        return fail(error, "is larger than " + std::to_string(MAX_DRAWING_BYTES / MEBIBYTE) + " MiB, too large for a drawing");
    }
    // A NUL byte ends a C string and some parsers' input: whatever follows it would pass unread.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        return fail(error, "holds a NUL byte at byte " + std::to_string(nul + 1) + "; a drawing is text");
    }
    if (!read_whole(text, view, out, error)) {
        *error = one_line(*error);
        return false;
    }
    return true;
}

bool read_drawing(const std::string& text, const View& view, DrawingDocument* out, std::string* error)
{
    LessonDocument lesson;
    if (!read_lesson(text, view, &lesson, error)) {
        return false;
    }
    if (!is_plain_drawing(lesson)) {
        return fail(error, "is a lesson of " + std::to_string(lesson.steps.size()) + " steps, not one drawing");
    }
    const LessonStep& step = lesson.steps[0];
    *out = DrawingDocument{step.drawing, step.view, lesson.title, lesson.notice};
    return true;
}

bool is_plain_drawing(const LessonDocument& lesson)
{
    // A probe's place is no drawing's key: a step that holds one is written as a lesson.
    return lesson.steps.size() == 1 && lesson.steps[0].caption.empty() && lesson.steps[0].view.probe_u == 0.0;
}

namespace {

bool read_caption(const json& step, std::string* caption, std::string* error)
{
    return read_text(step, "caption", check_caption, caption, error);
}

bool read_u(const json& step, double* u, std::string* error)
{
    *u = 0.0;
    if (!step.contains("u")) {
        return true;
    }
    // The most pieces a curve has: a loop of MAX_POINTS points.
    if (!step["u"].is_number() || !std::isfinite(step["u"].get<double>()) || step["u"].get<double>() < 0.0 ||
        step["u"].get<double>() > MAX_POINTS) {
        return fail(error, "\"u\" is not a number from 0 to " + std::to_string(MAX_POINTS));
    }
    *u = step["u"].get<double>();
    return true;
}

// One drawing: the top of a drawing's file, or a step of a lesson (which may hold a caption and
// the probe's place too). `unknown` names the file's unknown keys, for a message.
bool read_step(const json& top, bool in_lesson, const View& view, const std::string& unknown, LessonStep* out,
               std::string* error)
{
    LessonStep read{};
    read.view = view;
    Drawing& d = read.drawing;
    double u = 0.0;
    if ((in_lesson && (!read_caption(top, &read.caption, error) || !read_u(top, &u, error))) ||
        !read_mode(top, &d.mode, error) || !read_pairs(top, "points", MAX_POINTS, d.points, &d.point_count, error) ||
        !read_pairs(top, "triangle", TRIANGLE_VERTICES, d.triangle, &d.triangle_count, error)) {
        return false;
    }
    if (top.contains("closed")) {
        if (!top["closed"].is_boolean()) {
            return fail(error, "\"closed\" is not true or false");
        }
        d.closed = top["closed"].get<bool>();
        if (d.closed && d.mode == MODE_BARYCENTRIC) {
            return fail(error, "\"closed\" is true in the barycentric mode, which has no polygon to close");
        }
    }
    // As the program holds them: points only outside the triangle mode, the triangle only in it.
    if (d.mode == MODE_BARYCENTRIC && d.point_count > 0) {
        return fail(error, "points are given in the barycentric mode, which has only the triangle");
    }
    if (d.mode != MODE_BARYCENTRIC && d.triangle_count > 0) {
        return fail(error, "a triangle is given outside the barycentric mode");
    }
    for (HandTangent& t : d.tangents) {
        t = NO_HAND_TANGENT;
    }
    if (!read_tangents(top, &d, error) || !read_curve_keys(top, &d, error) || !read_view(top, &read.view, error)) {
        // A misspelled key is the likelier fault than the one found: say it too.
        if (!unknown.empty()) {
            *error += " (" + unknown + ")";
        }
        return false;
    }
    // A step with a place of its own holds the probe there; one without (a plain drawing, whose
    // file has none) leaves the probe at the start, to the pointer.
    read.view.probe_u = u;
    read.view.probe_held = u != 0.0;
    *out = read;
    return true;
}

// A lesson: its steps in order (each a drawing of its own), and the one shown.
bool read_steps(const json& top, const View& view, const std::string& unknown, LessonDocument* out,
                std::string* error)
{
    if (top["version"].get<unsigned long long>() < static_cast<unsigned long long>(LESSON_VERSION)) {
        return fail(error, "a lesson (\"steps\") is version " + std::to_string(LESSON_VERSION) + " or later");
    }
    for (const char* key : DRAWING_KEYS) {
        if (top.contains(key)) {
            return fail(error, "\"" + std::string(key) + "\" stands beside \"steps\"; each step of a lesson holds its own");
        }
    }
    const json& steps = top["steps"];
    if (!steps.is_array() || steps.empty()) {
        return fail(error, "\"steps\" is not a list of at least one step");
    }
    if (steps.size() > static_cast<size_t>(MAX_LESSON_STEPS)) {
        return fail(error, "\"steps\" has " + std::to_string(steps.size()) + " steps; at most " +
                               std::to_string(MAX_LESSON_STEPS) + " are kept");
    }
    out->steps.assign(steps.size(), LessonStep{});
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string which = "step " + std::to_string(i + 1);
        if (!steps[i].is_object()) {
            return fail(error, which + " is not an object");
        }
        if (!read_step(steps[i], true, view, unknown, &out->steps[i], error)) {
            *error = which + ": " + *error;
            return false;
        }
    }
    out->shown = 0;
    if (top.contains("step")) {
        const json& shown = top["step"];
        if (!shown.is_number_unsigned() || shown.get<unsigned long long>() < 1 ||
            shown.get<unsigned long long>() > steps.size()) {
            return fail(error, "\"step\" is not a whole number from 1 to " + std::to_string(steps.size()));
        }
        out->shown = static_cast<int>(shown.get<unsigned long long>()) - 1;
    }
    return true;
}

// "line L, column C" of the byte at `position` (from 0), counted as the parser counts them.
std::string line_and_column(const std::string& text, std::size_t position)
{
    int line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(position - line_start);
}

// A first reading of the text that keeps nothing: every object's keys, so a key given twice is
// refused rather than silently overwritten by the last, and where a number no type holds
// (1e400) stands, which the parser reports without its place.
struct TextChecker : nlohmann::json_sax<json> {
    const std::string& text;
    std::vector<std::vector<std::string>> keys;  // of each object open, the innermost last
    std::string fault;

    explicit TextChecker(const std::string& checked) : text(checked) {}
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override
    {
        keys.emplace_back();
        return true;
    }
    bool key(string_t& name) override
    {
        std::vector<std::string>& seen = keys.back();
        for (const std::string& k : seen) {
            if (k == name) {
                fault = "the key " + ::quoted(name) + " is given twice in one object";
                return false;
            }
        }
        seen.push_back(name);
        return true;
    }
    bool end_object() override
    {
        keys.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override
    {
        // The parser's own message names its place; a number out of range is given one here.
        fault = e.id == NUMBER_OUT_OF_RANGE
                    ? "parse error at " + line_and_column(text, position) + ": the number " + ::quoted(token) +
                          " is too large"
                    : parse_message(e);
        return false;
    }
    static constexpr int NUMBER_OUT_OF_RANGE = 406;
};

bool read_whole(const std::string& text, const View& view, LessonDocument* out, std::string* error)
{
    const std::string deep = too_deep_at(text);
    if (!deep.empty()) {
        return fail(error, "nested more than " + std::to_string(MAX_DRAWING_DEPTH) + " deep at " + deep);
    }
    TextChecker checker(text);
    if (!json::sax_parse(text, &checker)) {
        return fail(error, checker.fault);
    }
    json top;
    try {
        top = json::parse(text);
    } catch (const json::exception& e) {
        // Text that does not parse, or a number too large for any type (1e400).
        return fail(error, parse_message(e));
    }
    LessonDocument read{};
    if (!read_header(top, error) || !read_title(top, &read.title, error)) {
        return false;
    }
    const std::string unknown = unknown_keys(top);
    if (top.contains("steps")) {
        if (!read_steps(top, view, unknown, &read, error)) {
            return false;
        }
    } else {
        read.steps.assign(1, LessonStep{});
        read.shown = 0;
        if (!read_step(top, false, view, unknown, &read.steps[0], error)) {
            return false;
        }
    }
    read.notice = unknown;
    *out = std::move(read);
    return true;
}

}  // namespace

namespace {

// What stops a text from being one line (or, with `breaks` allowed, that many more) of plain
// UTF-8 text: a byte that is not UTF-8, a control character (C0, DEL and C1), a line or paragraph
// separator; *characters counts its characters. Empty when nothing does; `what` names the text.
std::string text_fault(const std::string& text, int breaks, const char* what, std::size_t* characters)
{
    *characters = 0;
    int seen = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const long code = decode_utf8(text, i, &length);
        if (code < 0) {
            return "is not UTF-8 text";
        }
        if (code == '\n' && seen < breaks) {
            ++seen;
        } else if (code == '\n' && breaks > 0) {
            return "has more than two lines";
        } else if (is_control_character(code) || code == 0x2028 || code == 0x2029) {
            return std::string("holds a control character or a line separator; ") + what;
        }
        ++*characters;
        i += length;
    }
    return std::string();
}

}  // namespace

bool check_caption(const std::string& caption, std::string* error)
{
    std::size_t characters = 0;
    const std::string fault =
        text_fault(caption, CAPTION_LINE_BREAKS_MAX, "a caption is text of one or two lines", &characters);
    if (!fault.empty()) {
        return fail(error, fault);
    }
    if (characters > MAX_CAPTION_CHARACTERS) {
        return fail(error, "is longer than " + std::to_string(MAX_CAPTION_CHARACTERS) + " characters");
    }
    return true;
}

bool check_title(const std::string& title, std::string* error)
{
    std::size_t characters = 0;
    const std::string fault = text_fault(title, 0, "a title is one line of text", &characters);
    if (!fault.empty()) {
        return fail(error, fault);
    }
    if (characters > MAX_TITLE_CHARACTERS) {
        return fail(error, "is longer than " + std::to_string(MAX_TITLE_CHARACTERS) + " characters");
    }
    return true;
}

