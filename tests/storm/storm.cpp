// Event storms over the real handlers; see storm.h.
#include "storm.h"

#include "app/app.h"
#include "editor_reset.h"
#include "gl_recorder.h"
#include "render/render.h"

#include "platform/gl.h"
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>

namespace {

// Presses per burst, all delivered within one event, so invariants are checked after the whole
// burst and not between its presses.
constexpr int BURST_CLICKS = 40;  // a burst fills the point array quickly

struct Position {
    int x;
    int y;
};

// Standard output goes to a temporary file while the storm runs, so each line can be read
// back and checked.
struct CapturedOutput {
    // -1 until dup() succeeds, which tells stop_capture() whether there is a descriptor to
    // restore.
    int saved_stdout = -1;
    std::FILE* file = nullptr;
    // Offset in the temporary file up to which check_new_lines() has read; kept here because
    // pread() does not keep one.
    long read_at = 0;
    std::string pending;  // text after the last newline read so far
};

// Returns false if any step fails. The fields then show how far it got, so the caller must still
// run stop_capture() to release what was opened.
bool start_capture(CapturedOutput* out)
{
    // Text already buffered belongs to the real standard output; unflushed, it would land in the
    // capture and be judged as a printed line.
    std::fflush(stdout);
    out->file = std::tmpfile();
    out->saved_stdout = dup(STDOUT_FILENO);
    return out->file != nullptr && out->saved_stdout >= 0 &&
           dup2(fileno(out->file), STDOUT_FILENO) >= 0;
}

// Also undoes a start_capture() that failed halfway, since each resource is tested before it is
// released.
void stop_capture(CapturedOutput* out)
{
    // Must come before the dup2() below, so that text still buffered goes into the temporary file
    // and not to the restored output.
    std::fflush(stdout);
    if (out->saved_stdout >= 0) {
        dup2(out->saved_stdout, STDOUT_FILENO);
        close(out->saved_stdout);
    }
    if (out->file != nullptr) {
        std::fclose(out->file);
    }
}

// Reads one number of the form -?digits.dd at `at`, moving past it.
bool read_weight(const std::string& line, size_t* at)
{
    size_t i = *at;
    if (i < line.size() && line[i] == '-') {
        ++i;
    }
    // Marks where the digits start, after any minus sign, so that "-.50" or ".50" is refused for
    // having no whole part.
    const size_t digits = i;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
        ++i;
    }
    // The length test comes before the indexing of the two decimals. For "-0.50" read from 0,
    // digits is 1, i stops at 2 on the point, and 2 + 3 equals the size 5, so it passes and *at
    // becomes 5. A third decimal is not refused here but by the read_text() that follows, which
    // finds a digit instead of a space.
    if (i == digits || i + 3 > line.size() || line[i] != '.' ||
        !std::isdigit(static_cast<unsigned char>(line[i + 1])) ||
        !std::isdigit(static_cast<unsigned char>(line[i + 2]))) {
        return false;
    }
    *at = i + 3;
    return true;
}

// Moves *at past text only when it matches. Near the end of the line compare() sees fewer
// characters, so a cut-off line is a mismatch.
bool read_text(const std::string& line, const char* text, size_t* at)
{
    const size_t length = std::strlen(text);
    if (line.compare(*at, length, text) != 0) {
        return false;
    }
    *at += length;
    return true;
}

// Reads what was printed since the last call and checks each complete line's format.
// Returns the first bad line, or an empty string.
std::string check_new_lines(CapturedOutput* out, long* lines)
{
    char buffer[4096];
    // The descriptor shares its file offset with the redirected standard output. pread() leaves
    // that offset alone, so reading back does not move the place where the program writes next.
    for (ssize_t n; (n = pread(fileno(out->file), buffer, sizeof buffer, out->read_at)) > 0;) {
        out->read_at += n;
        out->pending.append(buffer, static_cast<size_t>(n));
    }
    // Only text up to a newline is judged; an unfinished line stays in pending until a later call
    // completes it. A bad line ends the loop early, already counted and removed.
    for (size_t end; (end = out->pending.find('\n')) != std::string::npos;) {
        const std::string line = out->pending.substr(0, end);
        out->pending.erase(0, end + 1);
        ++*lines;
        if (!is_barycentric_line(line)) {
            return line;
        }
    }
    return "";
}

// A whole-pixel coordinate within 12 of v, kept inside int range (points may sit at the
// extremes after a drag there).
int near(double v, uint32_t spread)
{
    // Callers pass a spread of 0 to 24, which becomes an offset of -12 to +12.
    const double shifted = v + static_cast<double>(spread) - 12.0;
    // Clamped while still a double, because converting an out-of-range double to int is undefined.
    // For v = INT_MAX and spread 24 the sum is 2147483659, which is brought back to 2147483647.
    return static_cast<int>(std::min(std::max(shifted, double(INT_MIN)), double(INT_MAX)));
}

// The low three bits of w choose the kind of position and the rest supply the coordinates: three
// in eight fall in the 700 by 500 area, two near a point, and one each far away, negative or at
// the int extremes. The result depends on the current points as well as on w, so replay needs the
// same events before it.
Position decode_position(uint32_t w)
{
    const uint32_t high = w >> 3;
    switch (w % 8) {
    case 0:
    case 1:
    case 2:
        // For w = 9872, w % 8 is 0 and high is 1234, giving x = 1234 % 700 = 534 and y = (1234 >>
        // 10) % 500 = 1.
        return {static_cast<int>(high % 700), static_cast<int>((high >> 10) % 500)};
    case 3:
    case 4: {
        // Near an existing point, so that picking and dragging happen often.
        const int count = g_point_count > 0 ? g_point_count : 1;
        // With no points the count is taken as 1, which avoids a remainder by zero and reads the
        // array's first slot, whatever it holds.
        const Point2 p = g_points[high % static_cast<uint32_t>(count)];
        return {near(p.x, (high >> 7) % 25), near(p.y, (high >> 12) % 25)};
    }
    case 5:
        // The remainder is 0 to 2000000, so each coordinate runs from -1000000 to 1000000.
        return {static_cast<int>(high % 2000001) - 1000000,
                static_cast<int>((high >> 5) % 2000001) - 1000000};
    case 6:
        return {-static_cast<int>(high % 1000), -static_cast<int>((high >> 10) % 1000)};
    default: {
        const int extremes[] = {INT_MIN, INT_MIN + 10, -1, 0, INT_MAX - 10, INT_MAX};
        return {extremes[high % 6], extremes[(high >> 3) % 6]};
    }
    }
}

// Repeated entries are weights: pick() chooses evenly among slots, so a value listed twice comes
// up twice as often. The values that name no mode check that on_menu() copes with them.
const int MENU_VALUES[] = {MODE_BARYCENTRIC, MODE_HERMITE, MODE_CLEAR, MODE_BARYCENTRIC,
                           MODE_HERMITE,     0,            2,          -1,
                           4,                MODE_NONE,    1000,       INT_MIN};
const int SIZES[] = {0, 1, 2, 499, 500, 700, 1920, 4096, 100000, INT_MAX};
const int BUTTONS[] = {GLUT_LEFT_BUTTON, GLUT_LEFT_BUTTON,  GLUT_LEFT_BUTTON, GLUT_LEFT_BUTTON,
                       GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON, 3,              4};

// Every key the exploring layer binds, some more than once so undo and deletion are common.
const unsigned char KEYS[] = {'h', 'H', 't', 's', 'b', 8, 127, 127, 'u', 'u', 26, 'r', 25, '[', ']', 27, 'x',
                              'p', 'k', 'a', 'i', '2', '4', '5', '.', '>'};
// Modifiers held with a key: mostly none, Ctrl often enough that Ctrl+Z and Ctrl+Y act.
const int MODIFIERS[] = {0, 0, 0, GLUT_ACTIVE_SHIFT, GLUT_ACTIVE_CTRL, GLUT_ACTIVE_CTRL,
                         GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT, GLUT_ACTIVE_ALT};
const int SPECIAL_KEYS[] = {GLUT_KEY_F1, GLUT_KEY_F2, GLUT_KEY_LEFT, 0, -1};

template <typename T, size_t N>
T pick(const T (&table)[N], uint32_t w)
{
    return table[w % N];
}

// Carries a fault from checked_frame() to check_invariants(), as apply_event() returns only the
// event's description.
std::string g_frame_fault;  // what the last frame changed, if anything

// Every field of the view: each switch of its table, the curve, the probe's place.
bool views_equal(const View& a, const View& b)
{
    for (const ViewSwitch& s : VIEW_SWITCHES) {
        if (a.*(s.field) != b.*(s.field)) {
            return false;
        }
    }
    return a.curve.family == b.curve.family && a.curve.tangent_scale == b.curve.tangent_scale &&
           a.probe_u == b.probe_u && a.probe_held == b.probe_held;
}

// A frame, checked to change nothing: the drawing, the view, the pick and the query point are
// as they were before it.
void checked_frame()
{
    // These copies must be taken before on_display(), or there would be nothing earlier to compare
    // with.
    const Drawing drawing = editor_drawing();
    const View view = current_view();
    const int selected = g_selected;
    const QueryPoint query = g_query;
    on_display();
    if (!editor_holds(drawing) || g_mode != drawing.mode || !views_equal(view, current_view()) ||
        g_selected != selected || g_query.x != query.x || g_query.y != query.y || g_query.w != query.w) {
        g_frame_fault = "a frame changed the drawing, the view, the pick or the query point; ";
    }
}

// Applies one event decoded from two words and describes it.
std::string apply_event(uint32_t kind_word, uint32_t arg)
{
    std::ostringstream what;
    // Out of 64 values, 20 are button events, 12 drags, 14 hovers, 3 menu choices, 2 menu status
    // changes, 1 a reshape, 6 frames, 4 keys, 1 a special key and 1 a burst. Changing a bound
    // changes what every existing seed replays.
    const uint32_t kind = kind_word % 64;
    const Position p = decode_position(arg);
    if (kind < 20) {
        const int button = pick(BUTTONS, kind_word >> 6);
        // One in four is a release. Bits 6 to 8 already chose among the eight buttons, so bits 9
        // and 10 keep the state independent of the button.
        const int state = (kind_word >> 9) % 4 == 0 ? GLUT_UP : GLUT_DOWN;
        on_mouse_button(button, state, p.x, p.y);
        what << "on_mouse_button(" << button << ", " << state << ", " << p.x << ", " << p.y << ")";
    } else if (kind < 32) {
        on_drag(p.x, p.y);
        what << "on_drag(" << p.x << ", " << p.y << ")";
    } else if (kind < 46) {
        on_hover(p.x, p.y);
        what << "on_hover(" << p.x << ", " << p.y << ")";
    } else if (kind < 49) {
        const int value = pick(MENU_VALUES, kind_word >> 6);
        on_menu(value);
        what << "on_menu(" << value << ")";
    } else if (kind < 51) {
        const int status = (kind_word >> 6) % 2 == 0 ? GLUT_MENU_IN_USE : GLUT_MENU_NOT_IN_USE;
        on_menu_status(status, p.x, p.y);
        what << "on_menu_status(" << status << ", " << p.x << ", " << p.y << ")";
    } else if (kind < 52) {
        const int width = pick(SIZES, kind_word >> 6);
        const int height = pick(SIZES, kind_word >> 12);
        on_reshape(width, height);
        what << "on_reshape(" << width << ", " << height << ")";
    } else if (kind < 58) {
        checked_frame();
        what << "on_display()";
    } else if (kind < 62) {
        // One key in four is an arbitrary byte, the others come from the bound keys.
        const unsigned char key = (kind_word >> 6) % 4 == 0 ? static_cast<unsigned char>(kind_word >> 8)
                                                            : pick(KEYS, kind_word >> 8);
#if SPLINE_EXPLORE_BUILT
        // The handler gets no modifiers as an argument, so they are set in the recorder for this
        // call and cleared after it, lest they seem held during later events.
        g_gl.modifiers = pick(MODIFIERS, kind_word >> 16);
        on_key(key, p.x, p.y);
        g_gl.modifiers = 0;
#endif
        what << "on_key(" << static_cast<int>(key) << ", " << p.x << ", " << p.y << ") with modifiers "
             << pick(MODIFIERS, kind_word >> 16);
    } else if (kind < 63) {
        const int key = pick(SPECIAL_KEYS, kind_word >> 6);
#if SPLINE_EXPLORE_BUILT
        on_special_key(key, p.x, p.y);
#endif
        what << "on_special_key(" << key << ", " << p.x << ", " << p.y << ")";
    } else {
        // The burst has a generator of its own seeded with arg, so it uses two words of the source
        // like every other event.
        std::mt19937 burst(arg);
        for (int i = 0; i < BURST_CLICKS; ++i) {
            on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, static_cast<int>(burst() % 700),
                            static_cast<int>(burst() % 500));
        }
        what << BURST_CLICKS << " left presses from seed " << arg;
    }
    return what.str();
}

// The invariants the rest of the program relies on. Returns what is broken, or "".
std::string check_invariants(long swaps_before)
{
    std::ostringstream broken;
    if (g_point_count < 0 || g_point_count > MAX_POINTS) {
        broken << "point count " << g_point_count << " out of bounds; ";
    }
    if (g_triangle_count < 0 || g_triangle_count > TRIANGLE_VERTICES) {
        broken << "triangle count " << g_triangle_count << " out of bounds; ";
    }
    if (g_selected != NO_SELECTION && (g_selected < 0 || g_selected >= g_point_count)) {
        broken << "selection " << g_selected << " names no live point (count " << g_point_count << "); ";
    }
    // "Clear" empties everything the moment it is chosen, so no event ever leaves it pending.
    if (g_mode == MODE_CLEAR) {
        broken << "a reset is left pending; ";
    } else if (g_mode != MODE_NONE && g_mode != MODE_BARYCENTRIC && g_mode != MODE_HERMITE) {
        broken << "mode " << g_mode << " is no mode; ";
    }
    // Data of the other mode is a fault only if this event completed a frame, seen by the swap
    // count rising; without a frame, leftovers are accepted.
    if (g_gl.swaps > swaps_before) {
        if (g_mode == MODE_BARYCENTRIC && g_point_count != 0) {
            broken << "a barycentric frame kept " << g_point_count << " control points; ";
        }
        if (g_mode != MODE_BARYCENTRIC && g_triangle_count != 0) {
            broken << "a control-point frame kept " << g_triangle_count << " triangle vertices; ";
        }
    }
    if (g_gl.non_finite_vertices != 0) {
        broken << g_gl.non_finite_vertices << " non-finite vertices drawn; ";
    }
    if (g_gl.in_batch) {
        broken << "a glBegin was left open; ";
    }
#if SPLINE_EXPLORE_BUILT
    if (undo_steps() < 0 || undo_steps() > HISTORY_STEPS || redo_steps() < 0 || redo_steps() > HISTORY_STEPS) {
        broken << "history holds " << undo_steps() << " undo and " << redo_steps() << " redo steps; ";
    }
#endif
    if (g_query.w != 0.0 && g_query.w != 1.0) {
        broken << "query point w is " << g_query.w << "; ";
    }
    broken << g_frame_fault;
    // Cleared once reported, so the fault does not fail a later storm in the same process.
    g_frame_fault.clear();
    return broken.str();
}

}  // namespace

bool is_barycentric_line(const std::string& line)
{
    // The readers share this position and run left to right, stopping at the first mismatch. The
    // final size test refuses anything after the closing parenthesis.
    size_t at = 0;
    return read_text(line, "( ", &at) && read_weight(line, &at) && read_text(line, " , ", &at) &&
           read_weight(line, &at) && read_text(line, " , ", &at) && read_weight(line, &at) &&
           read_text(line, " )", &at) && at == line.size();
}

StormResult run_storm(const WordSource& source, long max_events)
{
    StormResult result{true, 0, 0, 0, 0, ""};
    reset_editor_state();
    start_counting_only();
    CapturedOutput output;
    if (!start_capture(&output)) {
        stop_capture(&output);
        return StormResult{false, 0, 0, 0, 0, "could not redirect standard output"};
    }

    uint32_t kind = 0;
    uint32_t arg = 0;
    // The limit is tested first, so no word is taken once it is reached. An event needs two words;
    // a source of five gives two events and the odd word is dropped.
    while (result.events < max_events && source(&kind) && source(&arg)) {
        const long swaps_before = g_gl.swaps;
        const std::string event = apply_event(kind, arg);
        ++result.events;
        result.most_points = std::max(result.most_points, g_point_count);
        std::string broken = check_invariants(swaps_before);
        const std::string bad_line = check_new_lines(&output, &result.lines);
        if (!bad_line.empty()) {
            broken += "printed \"" + bad_line + "\"; ";
        }
        // Stops at the first failure with the failing event counted, so the same source limited to
        // result.events ends on that event.
        if (!broken.empty()) {
            result.ok = false;
            result.failure = "after event " + std::to_string(result.events) + ", " + event + ": " + broken;
            break;
        }
    }
    result.frames = g_gl.swaps;
    stop_capture(&output);
    reset_gl_record();
    return result;
}

WordSource seeded_source(uint64_t seed)
{
    // std::function must be copyable, and copies of the source share this one generator, so they
    // continue a single sequence instead of each repeating it.
    auto rng = std::make_shared<std::mt19937_64>(seed);
    // Keeps bits 16 to 47 of each 64-bit output. It never runs dry, so only max_events or a
    // failure ends a seeded storm.
    return [rng](uint32_t* word) {
        *word = static_cast<uint32_t>((*rng)() >> 16);
        return true;
    };
}
