// The one layout of a frame's texts and panels. It first notes every mark a text must leave
// visible (the control points or the triangle's vertices, the weights' discs, the probe's
// marker, the tangent handles' ends), then places the texts by priority: the status line and
// the help (asked for, so they stand where they always stand), the line beside the cursor and
// the probe's "u =", the weights, the vertex numbers and the areas' shares, then the corner
// label, the joins, the legend and the plot. A text tries its usual places beside its anchor,
// then places further round it, and is left out only when none is free of the window's edges,
// every mark and every text placed before it.
#include "internal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double PI = 3.14159265358979323846;
// Rings of places tried round an anchor, this many pixels further than its nearest place:
// close together near the anchor, further apart beyond.
constexpr double RINGS[] = {0.0, 6.0, 12.0, 18.0, 24.0, 32.0, 40.0, 52.0, 64.0, 80.0, 100.0, 124.0, 150.0};
constexpr int RING_DIRECTIONS = 16;   // places on each ring
constexpr double MARK_GAP = 1.0;      // pixels a text keeps from a disc
constexpr double PANEL_SLIDE = 24.0;  // pixels between a panel's places along an edge, at least
constexpr int PANEL_SLIDES = 12;      // and at most this many places from a corner to the middle
constexpr int MARKS_MAX = 1024;       // points, handle ends, discs, vertices, the marker
// The marks and boxes are kept in a grid of cells, so a place is checked against what is near
// it only; an item over more cells than this is checked everywhere instead.
constexpr int GRID_SIDE = 64;
constexpr double GRID_CELL_MIN = 32.0;
constexpr int LARGE_CELLS = 16;
constexpr int ITEMS_MAX = MARKS_MAX + MAX_TEXT_BOXES;
constexpr int ENTRIES_MAX = ITEMS_MAX * LARGE_CELLS;
constexpr int GRID_CELLS = (GRID_SIDE + 1) * (GRID_SIDE + 1);

// A mark: a disc (the weights, the marker) or a box (a dot, a handle's end).
struct Mark {
    bool round;
    Point2 centre;
    double radius;
    Box box;
};

// The layout's working state while one scene is made (scratch, rebuilt for every scene).
struct Layout {
    double width;
    double height;
    Mark marks[MARKS_MAX];
    int mark_count;
    Box boxes[MAX_TEXT_BOXES];
    int box_count;
    double cell;
    int columns;
    int rows;
    int head[GRID_CELLS];
    int next[ENTRIES_MAX];
    int item[ENTRIES_MAX];
    int entries;
    int large[ITEMS_MAX];
    int large_count;
};
Layout g_layout;

// ---- The grid.

Box mark_bounds(const Mark& m)
{
    return m.round ? Box{m.centre.x - m.radius, m.centre.y - m.radius, m.centre.x + m.radius, m.centre.y + m.radius}
                   : m.box;
}

int cell_of(double v, int cells)
{
    const double c = std::floor(v / g_layout.cell);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(cells - 1)));
}

bool off_window(const Box& b)
{
    return b.right < 0.0 || b.bottom < 0.0 || b.left > g_layout.width || b.top > g_layout.height ||
           !(b.left == b.left) || !(b.top == b.top);
}

void file_item(int item, const Box& bounds)
{
    if (off_window(bounds)) {
        return;  // nothing placed in the window can meet it
    }
    const int c0 = cell_of(bounds.left, g_layout.columns);
    const int c1 = cell_of(bounds.right, g_layout.columns);
    const int r0 = cell_of(bounds.top, g_layout.rows);
    const int r1 = cell_of(bounds.bottom, g_layout.rows);
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > LARGE_CELLS || g_layout.entries + LARGE_CELLS > ENTRIES_MAX) {
        g_layout.large[g_layout.large_count++] = item;
        return;
    }
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const int e = g_layout.entries++;
            g_layout.item[e] = item;
            g_layout.next[e] = g_layout.head[r * g_layout.columns + c];
            g_layout.head[r * g_layout.columns + c] = e;
        }
    }
}

void add_mark(const Mark& m)
{
    if (g_layout.mark_count < MARKS_MAX) {
        g_layout.marks[g_layout.mark_count] = m;
        file_item(g_layout.mark_count++, mark_bounds(m));
    }
}

void add_dot(Point2 p, double reach)
{
    add_mark(Mark{false, p, 0.0, Box{p.x - reach, p.y - reach, p.x + reach, p.y + reach}});
}

void add_disc(Point2 c, double radius)
{
    add_mark(Mark{true, c, radius + MARK_GAP, Box{}});
}

bool covers(const Box& b, const Mark& m)
{
    if (!m.round) {
        return boxes_overlap(b, m.box);
    }
    const double dx = std::clamp(m.centre.x, b.left, b.right) - m.centre.x;
    const double dy = std::clamp(m.centre.y, b.top, b.bottom) - m.centre.y;
    return dx * dx + dy * dy < m.radius * m.radius;
}

bool meets(const Box& b, int item, bool marks)
{
    if (item < MARKS_MAX) {
        return marks && covers(b, g_layout.marks[item]);
    }
    return boxes_overlap(b, g_layout.boxes[item - MARKS_MAX]);
}

bool inside_window(const Box& b)
{
    return b.left >= 0.0 && b.top >= 0.0 && b.right <= g_layout.width && b.bottom <= g_layout.height;
}

// Whether a box is free: inside the window, over no text placed and, when asked, no mark.
bool free_place(const Box& b, bool marks)
{
    if (!inside_window(b)) {
        return false;
    }
    for (int k = 0; k < g_layout.large_count; ++k) {
        if (meets(b, g_layout.large[k], marks)) {
            return false;
        }
    }
    const int c0 = cell_of(b.left, g_layout.columns);
    const int c1 = cell_of(b.right, g_layout.columns);
    const int r0 = cell_of(b.top, g_layout.rows);
    const int r1 = cell_of(b.bottom, g_layout.rows);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            for (int e = g_layout.head[r * g_layout.columns + c]; e >= 0; e = g_layout.next[e]) {
                if (meets(b, g_layout.item[e], marks)) {
                    return false;
                }
            }
        }
    }
    return true;
}

void take(const Box& b)
{
    g_layout.boxes[g_layout.box_count] = b;
    file_item(MARKS_MAX + g_layout.box_count++, b);
}

// Takes the box when it is free; false, taking nothing, when it is not.
bool claim(const Box& b, bool marks)
{
    if (g_layout.box_count == MAX_TEXT_BOXES || !free_place(b, marks)) {
        return false;
    }
    take(b);
    return true;
}

void start_layout(const Scene& s)
{
    g_layout.width = s.width;
    g_layout.height = s.height;
    g_layout.mark_count = 0;
    g_layout.box_count = 0;
    g_layout.entries = 0;
    g_layout.large_count = 0;
    g_layout.cell = std::max(GRID_CELL_MIN, std::ceil(std::max(g_layout.width, g_layout.height) / GRID_SIDE));
    g_layout.columns = std::max(1, static_cast<int>(std::ceil(g_layout.width / g_layout.cell)));
    g_layout.rows = std::max(1, static_cast<int>(std::ceil(g_layout.height / g_layout.cell)));
    std::fill(g_layout.head, g_layout.head + g_layout.columns * g_layout.rows, -1);
}

// ---- The marks.

// The tangent handles' ends, as the scene holds them.
void add_handle_ends(const Scene& s)
{
    const double reach = HANDLE_END_REACH * s.line_scale;
    for (int k = 0; k < s.handle_end_count; ++k) {
        add_dot(s.handle_ends[k], reach);
    }
    for (int k = 0; k < s.hand_end_count; ++k) {
        add_dot(s.hand_ends[k], reach);
    }
}

void add_marks(const Scene& s)
{
    const double dot_reach = DOT_REACH * s.line_scale;  // thick lines draw larger dots
    if (s.mode == MODE_BARYCENTRIC) {
        for (int i = 0; i < s.in.drawing.triangle_count; ++i) {
            add_dot(s.in.drawing.triangle[i], dot_reach);
            if (s.areas && s.weights[i] != 0.0) {
                add_disc(s.in.drawing.triangle[i], weight_disc_radius(s.weights[i]));
            }
        }
        return;
    }
    for (int j = 0; j < s.in.drawing.point_count; ++j) {
        add_dot(s.in.drawing.points[j], dot_reach);
        const double w = s.probe.on ? s.probe.weights.of_point[j] : 0.0;
        if (w != 0.0) {
            add_disc(s.in.drawing.points[j], std::max(weight_disc_radius(w), s.probe.ringed[j] ? weight_ring_radius(s.line_scale) : 0.0));
        }
    }
    if (s.probe.on) {
        add_disc(s.probe.marker, PROBE_MARKER_RADIUS);
        for (const FamilyPlace& place : s.probe.family_places) {
            if (s.probe.compared && place.shown) {
                add_disc(place.at, PROBE_MARKER_RADIUS);
            }
        }
    }
    add_handle_ends(s);
}

// ---- Placing a text.

// The directions round a ring, worked out once.
struct RingWays {
    Point2 at[RING_DIRECTIONS];
};
RingWays ring_ways()
{
    RingWays ways{};
    for (int k = 0; k < RING_DIRECTIONS; ++k) {
        const double a = 2.0 * PI * k / RING_DIRECTIONS;
        ways.at[k] = Point2{std::cos(a), std::sin(a)};
    }
    return ways;
}
const RingWays RING_WAYS = ring_ways();

// The places of a text beside a point, its baseline `first_dy` below the point (negative:
// above) and then `second_dy`: right of the point at both, then left of it at both.
void beside(Point2 p, double dx, double first_dy, double second_dy, const char* text, Point2 out[4])
{
    const double left = p.x - dx - text_width(text);
    out[0] = Point2{p.x + dx, p.y + first_dy};
    out[1] = Point2{p.x + dx, p.y + second_dy};
    out[2] = Point2{left, p.y + first_dy};
    out[3] = Point2{left, p.y + second_dy};
}

bool try_place(const char* text, int padding, Point2 at, Placed* out)
{
    const double x = std::floor(at.x);
    const double y = std::floor(at.y);
    if (claim(text_box(x, y, text, padding), true)) {
        *out = Placed{true, x, y};
        return true;
    }
    return false;
}

// A text at the first free one of its usual places, or else on rings further and further
// round its anchor, `gap` pixels from it at the nearest; left out when none is free.
Placed place_text(const char* text, int padding, const Point2* first, int count, Point2 anchor, double gap)
{
    Placed at{false, 0.0, 0.0};
    for (int i = 0; i < count; ++i) {
        if (try_place(text, padding, first[i], &at)) {
            return at;
        }
    }
    const double half_width = text_width(text) / 2.0 + padding;
    const double half_height = (TEXT_ASCENT + TEXT_DESCENT) / 2.0 + padding;
    for (double ring : RINGS) {
        const double d = gap + ring;
        for (const Point2& way : RING_WAYS.at) {
            const Point2 centre{anchor.x + way.x * (half_width + d), anchor.y + way.y * (half_height + d)};
            const Point2 baseline{centre.x - half_width + padding,
                                  centre.y + half_height - padding - TEXT_DESCENT};
            if (try_place(text, padding, baseline, &at)) {
                return at;
            }
        }
    }
    return at;
}

Placed place_beside(const char* text, int padding, Point2 anchor, double dx, double first_dy, double second_dy,
                    double gap)
{
    Point2 places[4];
    beside(anchor, dx, first_dy, second_dy, text, places);
    return place_text(text, padding, places, 4, anchor, gap);
}

// ---- Placing a panel.

Point2 corner_place(Corner corner, double width, double height, double lift)
{
    const bool right = corner == TOP_RIGHT || corner == BOTTOM_RIGHT;
    const bool bottom = corner == BOTTOM_LEFT || corner == BOTTOM_RIGHT;
    return Point2{right ? std::floor(g_layout.width - MARGIN - width) : MARGIN,
                  bottom ? std::floor(g_layout.height - MARGIN - height - lift) : MARGIN};
}

// A panel in the first of its corners (at the bottom: on the window's edge, or above the
// status line) where it is free of every mark and text, or else slid along the window's top or
// bottom edge from that corner toward the middle; its top-left corner, or not shown.
Placed place_panel(double width, double height, const Corner* order)
{
    // A few places along the edge at most, however wide the window.
    const double slide_room = std::max(0.0, (g_layout.width - width) / 2.0 - MARGIN);
    const double step = std::max(PANEL_SLIDE, slide_room / PANEL_SLIDES);
    for (double slide = 0.0; slide <= slide_room; slide += step) {
        for (int i = 0; i < CORNERS; ++i) {
            const bool right = order[i] == TOP_RIGHT || order[i] == BOTTOM_RIGHT;
            for (double lift : {0.0, static_cast<double>(STATUS_HEIGHT)}) {
                Point2 at = corner_place(order[i], width, height, lift);
                at.x += right ? -slide : slide;
                if (claim(Box{at.x, at.y, at.x + width, at.y + height}, true)) {
                    return Placed{true, at.x, at.y};
                }
            }
        }
    }
    return Placed{false, 0.0, 0.0};
}

// A short note on a panel of its own saying why a panel is left out, where it is free; its
// baseline start.
Placed place_note(const char* text)
{
    constexpr Corner NOTE_CORNERS[CORNERS] = {TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT};
    const Placed at = place_panel(text_width(text) + 2.0 * TEXT_PANEL_PADDING,
                                  TEXT_ASCENT + TEXT_DESCENT + 2.0 * TEXT_PANEL_PADDING, NOTE_CORNERS);
    return at.shown ? Placed{true, at.x + TEXT_PANEL_PADDING, at.y + TEXT_PANEL_PADDING + TEXT_ASCENT} : at;
}

// ---- The texts, in order of priority.

void lay_out_status(Scene* s)
{
    SceneTexts& t = s->texts;
    t.status = false;
    if (!(s->view.status || s->in.message) || s->in.status[0] == '\0') {
        return;
    }
    const double top = s->height - STATUS_HEIGHT;
    t.status = MARGIN + text_width(s->in.status) <= s->width && claim(Box{0.0, top, g_layout.width, g_layout.height}, false);
}

// ---- The caption.

// Appends `text` (of `length` bytes) to the caption's rows, wrapped at spaces into rows of at
// most `first` characters for the first row and `rest` after it; a word too long for a row is
// cut. False once every row is taken (the last ending in "...").
bool wrap_caption(SceneTexts* t, const char* text, size_t length, size_t first, size_t rest)
{
    size_t at = 0;
    do {
        if (t->caption_rows == CAPTION_ROWS_MAX) {
            char* last = t->caption_row[CAPTION_ROWS_MAX - 1];
            const size_t keep = std::min(std::strlen(last), rest > 3 ? rest - 3 : 0);
            std::snprintf(last + keep, TEXT_MAX - keep, "...");
            return false;
        }
        const size_t most = std::max<size_t>(1, t->caption_rows == 0 ? first : rest);
        size_t take = std::min(most, length - at);
        if (at + take < length) {
            size_t space = take;
            while (space > 0 && text[at + space] != ' ') {
                --space;
            }
            take = space > 0 ? space : take;
        }
        std::snprintf(t->caption_row[t->caption_rows++], TEXT_MAX, "%.*s", static_cast<int>(take), text + at);
        at += take;
        while (at < length && text[at] == ' ') {
            ++at;  // the space a row broke at
        }
    } while (at < length);
    return true;
}

// The lesson's caption on its panel at the top, wrapped to the window, "step 3 of 7" beside
// its first row: at the top's middle, else slid along the top, else a row lower, down to a
// third of the window; left out with a note where none of those is free.
void lay_out_caption(Scene* s)
{
    SceneTexts& t = s->texts;
    t.caption.shown = false;
    t.caption_note.shown = false;
    t.caption_rows = 0;
    if (s->in.step_text[0] == '\0') {
        return;
    }
    const double room = s->width - 2.0 * MARGIN - 2.0 * CAPTION_PADDING;
    const size_t rest = static_cast<size_t>(std::clamp(room / CHAR_WIDTH, 1.0, TEXT_MAX - 1.0));
    const size_t step_chars = std::strlen(s->in.step_text) + CAPTION_STEP_GAP;
    const size_t first = rest > step_chars ? rest - step_chars : 1;
    const char* text = s->in.caption;
    for (bool more = true; more;) {
        const char* end = std::strchr(text, '\n');
        const size_t length = end == nullptr ? std::strlen(text) : static_cast<size_t>(end - text);
        more = wrap_caption(&t, text, length, first, rest) && end != nullptr;
        text = end == nullptr ? text : end + 1;
    }
    double widest = text_width(t.caption_row[0]) + CHAR_WIDTH * step_chars;
    for (int r = 1; r < t.caption_rows; ++r) {
        widest = std::max(widest, static_cast<double>(text_width(t.caption_row[r])));
    }
    t.caption_width = widest + 2.0 * CAPTION_PADDING;
    t.caption_height = TEXT_ASCENT + TEXT_DESCENT + (t.caption_rows - 1) * LINE_HEIGHT + 2.0 * CAPTION_PADDING;
    const double middle = std::floor((s->width - t.caption_width) / 2.0);
    const double slide_room = std::max(0.0, middle - MARGIN);
    for (double top = MARGIN; top <= s->height / 3.0; top += LINE_HEIGHT) {
        for (double slide = 0.0; slide <= slide_room; slide += PANEL_SLIDE) {
            for (double left : {middle - slide, middle + slide}) {
                if (claim(Box{left, top, left + t.caption_width, top + t.caption_height}, true)) {
                    t.caption = Placed{true, left, top};
                    return;
                }
            }
        }
    }
}

// The widest line of a column: the keys, the gap, the text and its mark.
void help_measure(const SceneInputs& in, HelpLayout* h, int* line_width)
{
    int keys_width = 0;
    for (int i = 0; i < in.help_count; ++i) {
        keys_width = std::max(keys_width, help_text_width(in.help[i].keys));
    }
    h->keys_column = keys_width + HELP_CHAR_WIDTH * HELP_COLUMN_GAP;
    int width = 0;
    for (int i = 0; i < in.help_count; ++i) {
        const HelpLine& line = in.help[i];
        // Room for the mark on every line that can carry one, so the panel keeps its size.
        const int mark = line.mark != nullptr ? HELP_CHAR_WIDTH + help_text_width(line.mark) : 0;
        width = std::max(width, h->keys_column + help_text_width(line.text) + mark);
    }
    *line_width = width;
}

void add_help_row(HelpLayout* h, HelpPart part, int line, int from, int length, double x, double y)
{
    if (h->row_count < HELP_ROWS_MAX) {
        h->row[h->row_count++] = HelpRow{part, line, from, length, x, y};
    }
}

// The help's pieces where every line is whole: the title, the lines in h->columns columns of
// h->rows, the note on lines left out, the mode and the closing line.
void help_rows_in_columns(const SceneInputs& in, HelpLayout* h)
{
    const double left = MARGIN;
    const double top = HELP_LINE_HEIGHT;
    add_help_row(h, HELP_TITLE_PART, -1, 0, static_cast<int>(std::strlen(in.help_title)), left, top);
    for (int i = 0; i < h->shown; ++i) {
        const HelpLine& line = in.help[i];
        const double x = left + (i / h->rows) * h->column_width;
        const double y = top + (i % h->rows + 1) * HELP_LINE_HEIGHT;
        add_help_row(h, HELP_KEYS_PART, i, 0, static_cast<int>(std::strlen(line.keys)), x, y);
        add_help_row(h, HELP_TEXT_PART, i, 0, static_cast<int>(std::strlen(line.text)), x + h->keys_column, y);
        if (line.marked && line.mark != nullptr) {
            add_help_row(h, HELP_MARK_PART, i, 0, static_cast<int>(std::strlen(line.mark)),
                         x + h->keys_column + help_text_width(line.text) + HELP_CHAR_WIDTH, y);
        }
    }
    double y = top + h->rows * HELP_LINE_HEIGHT;
    if (h->more[0] != '\0') {
        y += HELP_LINE_HEIGHT;
        add_help_row(h, HELP_MORE_PART, -1, 0, static_cast<int>(std::strlen(h->more)), left, y);
    }
    y += HELP_LINE_HEIGHT + HELP_GAP;
    add_help_row(h, HELP_MODE_PART, -1, 0, static_cast<int>(std::strlen(in.help_mode)), left, y);
    add_help_row(h, HELP_CLOSING_PART, -1, 0, static_cast<int>(std::strlen(in.help_closing)), left, y + HELP_LINE_HEIGHT);
}

// A text broken into rows of at most `chars` characters at its spaces (a word longer than a row
// cut where the row ends), the spaces at a break left out: each row's start and length, as many
// as `max` holds; returns how many rows the whole text takes.
int wrap_rows(const char* text, int chars, int* starts, int* lengths, int max)
{
    const int size = static_cast<int>(std::strlen(text));
    chars = std::max(1, chars);
    if (size == 0 && max > 0) {
        starts[0] = 0;
        lengths[0] = 0;
    }
    int rows = 0;
    int at = 0;
    while (at < size) {
        int end = std::min(size, at + chars);
        if (end < size && text[end] != ' ') {
            int space = end;
            while (space > at && text[space] != ' ') {
                --space;
            }
            end = space > at ? space : end;
        }
        if (rows < max) {
            starts[rows] = at;
            lengths[rows] = end - at;
        }
        ++rows;
        at = end;
        while (at < size && text[at] == ' ') {
            ++at;
        }
    }
    return std::max(rows, 1);
}

constexpr int WRAPPED_ROWS_MAX = 16;  // rows one wrapped text may take

// Adds `text` wrapped to `chars` characters at (x, *y), a row further down each; *y ends on the
// last row's baseline.
void add_wrapped(HelpLayout* h, HelpPart part, int line, const char* text, int chars, double x, double* y)
{
    int starts[WRAPPED_ROWS_MAX];
    int lengths[WRAPPED_ROWS_MAX];
    const int rows = std::min(wrap_rows(text, chars, starts, lengths, WRAPPED_ROWS_MAX), WRAPPED_ROWS_MAX);
    for (int r = 0; r < rows; ++r) {
        if (r > 0) {
            *y += HELP_LINE_HEIGHT;
        }
        add_help_row(h, part, line, starts[r], lengths[r], x, *y);
    }
}

int wrapped_row_count(const char* text, int chars)
{
    int starts[1];
    int lengths[1];
    return wrap_rows(text, chars, starts, lengths, 0);
}

// How a line of the help is wrapped in a window narrower than its widest line: its text beside
// its keys where a short text still has room there, else under them, indented.
struct HelpWrap {
    int chars;          // characters a row of the panel holds
    bool beside;        // the text beside the keys (else under them)
    int mark_chars;     // room for the mark and its gap
};

int wrapped_line_rows(const HelpLine& line, const HelpLayout& h, const HelpWrap& w)
{
    const int mark = line.mark != nullptr ? w.mark_chars : 0;
    if (w.beside) {
        return wrapped_row_count(line.text, w.chars - h.keys_column / HELP_CHAR_WIDTH - mark);
    }
    const int keys_rows = line.keys[0] != '\0' ? wrapped_row_count(line.keys, w.chars) : 0;
    return keys_rows + wrapped_row_count(line.text, w.chars - HELP_WRAP_INDENT - mark);
}

void add_wrapped_line(const SceneInputs& in, int i, HelpLayout* h, const HelpWrap& w, double* y)
{
    const HelpLine& line = in.help[i];
    const int mark = line.mark != nullptr ? w.mark_chars : 0;
    double x = MARGIN;
    int chars = w.chars - HELP_WRAP_INDENT - mark;
    if (w.beside) {
        add_help_row(h, HELP_KEYS_PART, i, 0, static_cast<int>(std::strlen(line.keys)), x, *y);
        x += h->keys_column;
        chars = w.chars - h->keys_column / HELP_CHAR_WIDTH - mark;
    } else {
        // Under its keys, indented; a line with no keys (a menu entry) is the text alone.
        if (line.keys[0] != '\0') {
            add_wrapped(h, HELP_KEYS_PART, i, line.keys, w.chars, x, y);
            *y += HELP_LINE_HEIGHT;
        }
        x += HELP_WRAP_INDENT * HELP_CHAR_WIDTH;
    }
    add_wrapped(h, HELP_TEXT_PART, i, line.text, chars, x, y);
    if (line.marked && line.mark != nullptr) {
        const HelpRow& last = h->row[h->row_count - 1];
        add_help_row(h, HELP_MARK_PART, i, 0, static_cast<int>(std::strlen(line.mark)),
                     last.x + HELP_CHAR_WIDTH * (last.length + 1), *y);
    }
}

// The help in a window narrower than its widest line: every text wrapped to the window, the
// lines one under another, as many as the height holds with the note on the rest. False when
// the window is too small for even one line.
bool lay_out_wrapped_help(const SceneInputs& in, HelpLayout* h, double room_width, double room_height)
{
    HelpWrap w{static_cast<int>(std::floor((room_width - 2.0 * MARGIN) / HELP_CHAR_WIDTH)), true, 0};
    for (int i = 0; i < in.help_count; ++i) {
        if (in.help[i].mark != nullptr) {
            w.mark_chars = std::max(w.mark_chars, 1 + static_cast<int>(std::strlen(in.help[i].mark)));
        }
    }
    if (w.chars - HELP_WRAP_INDENT - w.mark_chars < HELP_WRAP_MIN_CHARACTERS) {
        return false;
    }
    w.beside = w.chars - h->keys_column / HELP_CHAR_WIDTH - w.mark_chars >= HELP_WRAP_MIN_CHARACTERS;
    const int title_rows = wrapped_row_count(in.help_title, w.chars);
    const int foot_rows = wrapped_row_count(in.help_mode, w.chars) + wrapped_row_count(in.help_closing, w.chars);
    // The last baseline, a margin below it, within the room: lines shown as long as they fit
    // with the note on the rest (when there is a rest) below them.
    const auto height_of = [&](int rows) { return (rows + title_rows + foot_rows) * HELP_LINE_HEIGHT + HELP_GAP + MARGIN; };
    int rows = 0;
    int shown = 0;
    while (shown < in.help_count) {
        const int next = rows + wrapped_line_rows(in.help[shown], *h, w);
        char more[TEXT_MAX];
        std::snprintf(more, sizeof more, "... %d more lines in a larger window", in.help_count - shown - 1);
        const int note = shown + 1 < in.help_count ? wrapped_row_count(more, w.chars) : 0;
        if (height_of(next + note) > room_height) {
            break;
        }
        rows = next;
        ++shown;
    }
    if (shown == 0) {
        return false;
    }
    h->wrapped = true;
    h->columns = 1;
    h->shown = shown;
    h->more[0] = '\0';
    if (shown < in.help_count) {
        std::snprintf(h->more, sizeof h->more, "... %d more lines in a larger window", in.help_count - shown);
    }
    double y = HELP_LINE_HEIGHT;
    add_wrapped(h, HELP_TITLE_PART, -1, in.help_title, w.chars, MARGIN, &y);
    for (int i = 0; i < shown; ++i) {
        y += HELP_LINE_HEIGHT;
        add_wrapped_line(in, i, h, w, &y);
    }
    if (h->more[0] != '\0') {
        y += HELP_LINE_HEIGHT;
        add_wrapped(h, HELP_MORE_PART, -1, h->more, w.chars, MARGIN, &y);
    }
    y += HELP_LINE_HEIGHT + HELP_GAP;
    add_wrapped(h, HELP_MODE_PART, -1, in.help_mode, w.chars, MARGIN, &y);
    y += HELP_LINE_HEIGHT;
    add_wrapped(h, HELP_CLOSING_PART, -1, in.help_closing, w.chars, MARGIN, &y);
    h->rows = rows;
    double right = 0.0;
    for (int r = 0; r < h->row_count; ++r) {
        right = std::max(right, h->row[r].x + HELP_CHAR_WIDTH * h->row[r].length);
    }
    h->width = right + MARGIN;
    h->height = y + MARGIN;
    return true;
}

// The help: in one column where the window has room for it, in two or three side by side where
// it is wide but short, its first lines with a note on how many more a larger window shows where
// it is short even for that, and wrapped to the window where it is narrower than its widest
// line. It was asked for, so it stands over the drawing (the points are drawn over it again);
// the other texts keep clear of it.
void lay_out_help_panel(Scene* s)
{
    const SceneInputs& in = s->in;
    HelpLayout& h = s->texts.help;
    h.panel = Placed{false, 0.0, 0.0};
    h.more[0] = '\0';
    h.row_count = 0;
    h.wrapped = false;
    if (!s->view.help || in.help_count == 0) {
        return;
    }
    int line_width = 0;
    help_measure(in, &h, &line_width);
    const int across = std::max(help_text_width(in.help_title),
                                std::max(help_text_width(in.help_mode), help_text_width(in.help_closing)));
    h.column_width = line_width + HELP_CHAR_WIDTH * HELP_COLUMN_GAP;
    // From its place in the upper left to the window's right and bottom edges (or the status line).
    const double room_width = s->width - static_cast<double>(MARGIN);
    const double room_height = s->height - static_cast<double>(MARGIN) - (s->texts.status ? STATUS_HEIGHT : 0);
    // Title, lines, a half-line gap, the mode, the closing line, a margin below.
    const auto height_of = [](int rows) { return (rows + 3.0) * HELP_LINE_HEIGHT + HELP_GAP + MARGIN; };
    const auto width_of = [&](int columns) {
        return std::max<double>(across, columns * h.column_width - HELP_CHAR_WIDTH * HELP_COLUMN_GAP) + 2.0 * MARGIN;
    };
    h.columns = 0;
    for (int columns = 1; columns <= HELP_COLUMNS_MAX && h.columns == 0; ++columns) {
        const int rows = (in.help_count + columns - 1) / columns;
        if (width_of(columns) <= room_width && height_of(rows) <= room_height) {
            h.columns = columns;
            h.rows = rows;
            h.shown = in.help_count;
        }
    }
    if (h.columns == 0 && width_of(1) > room_width) {
        if (lay_out_wrapped_help(in, &h, room_width, room_height)) {
            h.panel = Placed{true, static_cast<double>(MARGIN), static_cast<double>(MARGIN)};
            take(help_box(h));
        }
        return;  // else too small for even a line: a note says so once the rest is placed
    }
    if (h.columns == 0) {
        // The first lines in as many columns as the width allows, the last row saying how many
        // more there are.
        int columns = 1;
        while (columns < HELP_COLUMNS_MAX && width_of(columns + 1) <= room_width) {
            ++columns;
        }
        const int rows = static_cast<int>(std::floor((room_height - height_of(0)) / HELP_LINE_HEIGHT)) - 1;
        if (rows < 1) {
            return;  // no room for even a line: a note says so once the rest is placed
        }
        h.columns = columns;
        h.rows = rows;
        h.shown = std::min(in.help_count, rows * columns);
        std::snprintf(h.more, sizeof h.more, "... %d more lines in a larger window", in.help_count - h.shown);
    }
    h.width = width_of(h.columns);
    h.height = height_of(h.rows + (h.more[0] != '\0' ? 1 : 0));
    h.panel = Placed{true, static_cast<double>(MARGIN), static_cast<double>(MARGIN)};
    help_rows_in_columns(in, &h);
    take(help_box(h));
}

void lay_out_help(Scene* s)
{
    lay_out_help_panel(s);
    HelpLayout& h = s->texts.help;
    // Asked for, so where it has no room its note comes before every other text.
    h.note.shown = false;
    if (s->view.help && !h.panel.shown) {
        h.note = place_note(HELP_TOO_SMALL);
    }
}

void lay_out_cursor_line(Scene* s)
{
    SceneTexts& t = s->texts;
    t.weights.shown = false;
    if (!(s->cursor_weights && s->view.barycentric)) {
        return;
    }
    // Right of and below the cursor first, clear of the pointer's arrow, then above it.
    t.weights = place_beside(t.weights_text, TEXT_PANEL_PADDING, Point2{s->in.query.x, s->in.query.y}, WEIGHTS_OFFSET_X,
                             WEIGHTS_OFFSET_Y, -WEIGHTS_OFFSET_X, WEIGHTS_OFFSET_X);
}

void lay_out_probe_label(Scene* s)
{
    SceneTexts& t = s->texts;
    t.probe_label.shown = false;
    if (s->probe.on) {
        t.probe_label = place_beside(t.probe_text, TEXT_PANEL_PADDING, s->probe.marker, WEIGHTS_OFFSET_X,
                                     WEIGHTS_OFFSET_Y, -WEIGHTS_OFFSET_X, PROBE_MARKER_RADIUS + MARK_GAP);
    }
}

// Every point's weight beside its disc, the largest first; what rounds to 0.00 unlabelled.
void lay_out_point_weights(Scene* s)
{
    SceneTexts& t = s->texts;
    for (int j = 0; j < s->in.drawing.point_count; ++j) {
        t.weight_labels[j].shown = false;
    }
    if (!s->probe.on) {
        return;
    }
    const double* w = s->probe.weights.of_point;
    int order[MAX_POINTS];
    int count = 0;
    for (int j = 0; j < s->in.drawing.point_count; ++j) {
        if (std::fabs(w[j]) >= 0.005) {
            order[count++] = j;
        }
    }
    std::stable_sort(order, order + count, [w](int a, int b) { return std::fabs(w[a]) > std::fabs(w[b]); });
    for (int k = 0; k < count; ++k) {
        const int j = order[k];
        // Just outside the disc, and never on the point's own dot.
        const double reach = std::max(weight_disc_radius(w[j]) + 2.0, DOT_REACH * s->line_scale + 1.0);
        t.weight_labels[j] = place_beside(t.weight_texts[j], 0, s->in.drawing.points[j], reach, -reach, reach + TEXT_ASCENT, reach);
    }
}

void lay_out_vertex_numbers(Scene* s)
{
    SceneTexts& t = s->texts;
    for (Placed& label : t.labels) {
        label.shown = false;
    }
    if (!(s->mode == MODE_BARYCENTRIC && s->view.barycentric)) {
        return;
    }
    for (int i = 0; i < s->in.drawing.triangle_count; ++i) {
        const char label[2] = {static_cast<char>('1' + i), '\0'};
        const double disc = s->areas && s->weights[i] != 0.0 ? weight_disc_radius(s->weights[i]) : 0.0;
        // Right of and above the vertex first, then below it.
        t.labels[i] = place_beside(label, 0, s->in.drawing.triangle[i], LABEL_OFFSET, -LABEL_OFFSET, LABEL_OFFSET + TEXT_ASCENT,
                                   std::max(static_cast<double>(LABEL_OFFSET), disc + 2.0));
    }
}

// Each area's share inside the triangle the cursor cuts off, facing its vertex.
void lay_out_area_shares(Scene* s)
{
    SceneTexts& t = s->texts;
    for (Placed& label : t.area_labels) {
        label.shown = false;
    }
    if (!s->areas) {
        return;
    }
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        Point2 c{s->in.query.x, s->in.query.y};
        for (int k = 0; k < TRIANGLE_VERTICES; ++k) {
            if (k != i) {
                c = plus(c, s->in.drawing.triangle[k]);
            }
        }
        const Point2 centroid = times(c, 1.0 / 3.0);
        const double half = text_width(t.area_texts[i]) / 2.0;
        const Point2 places[] = {{centroid.x - half, centroid.y + TEXT_ASCENT / 2.0},
                                 {centroid.x - half, centroid.y + TEXT_ASCENT * 1.5},
                                 {centroid.x - half, centroid.y - TEXT_ASCENT / 2.0}};
        t.area_labels[i] = place_text(t.area_texts[i], TEXT_PANEL_PADDING, places, 3, centroid, 0.0);
    }
}

void lay_out_corner_label(Scene* s)
{
    SceneTexts& t = s->texts;
    t.corner.shown = false;
    if (t.corner_text[0] == '\0') {
        return;
    }
    // Lower left, or just above the status line.
    const double bottom = s->height - MARGIN;
    const Point2 corners[] = {{MARGIN, bottom}, {MARGIN, bottom - STATUS_HEIGHT}};
    t.corner = place_text(t.corner_text, 0, corners, 2,
                          Point2{MARGIN + text_width(t.corner_text) / 2.0, bottom - TEXT_ASCENT / 2.0}, 0.0);
}

// What holds at each join, below and right of it first, clear of its dot.
void lay_out_joins(Scene* s)
{
    for (int k = 0; k < s->joins; ++k) {
        const char* word = s->texts.join_texts[k];
        s->texts.join_labels[k] = place_beside(word, 0, s->curve.pieces[k].p1, JOIN_LABEL_OFFSET,
                                               JOIN_LABEL_OFFSET + TEXT_ASCENT, -JOIN_LABEL_OFFSET, JOIN_LABEL_OFFSET);
    }
}

void lay_out_legend(Scene* s)
{
    SceneTexts& t = s->texts;
    t.legend.shown = false;
    t.legend_note.shown = false;
    if (!(s->view.all_families && s->mode == MODE_HERMITE)) {
        return;
    }
    int width = 0;
    for (const char* line : t.legend_lines) {
        width = std::max(width, text_width(line));
    }
    t.legend_width = 2.0 * MARGIN + SWATCH_WIDTH + SWATCH_GAP + width;
    t.legend_height = 2.0 * MARGIN + CURVE_FAMILIES * LINE_HEIGHT - (LINE_HEIGHT - TEXT_ASCENT - TEXT_DESCENT);
    // Upper right first, then lower right, then the left.
    constexpr Corner LEGEND_CORNERS[CORNERS] = {TOP_RIGHT, BOTTOM_RIGHT, TOP_LEFT, BOTTOM_LEFT};
    t.legend = place_panel(t.legend_width, t.legend_height, LEGEND_CORNERS);
}

void lay_out_plot(Scene* s)
{
    SceneTexts& t = s->texts;
    t.basis.shown = false;
    t.basis_note.shown = false;
    if (s->probe.on) {
        constexpr Corner BASIS_CORNERS[CORNERS] = {BOTTOM_RIGHT, TOP_RIGHT, BOTTOM_LEFT, TOP_LEFT};
        t.basis = place_panel(BASIS_PANEL_WIDTH, BASIS_PANEL_HEIGHT, BASIS_CORNERS);
    }
}

// The families' weights at their places, after the plot.
void lay_out_table(Scene* s)
{
    SceneTexts& t = s->texts;
    t.table.shown = false;
    t.table_note.shown = false;
    if (s->probe.on && s->probe.compared) {
        constexpr Corner TABLE_CORNERS[CORNERS] = {TOP_LEFT, BOTTOM_LEFT, TOP_RIGHT, BOTTOM_RIGHT};
        t.table = place_panel(table_width(s->probe), table_height(), TABLE_CORNERS);
    }
}

// The panels left out for want of room say so, where a note has room.
void lay_out_notes(Scene* s)
{
    SceneTexts& t = s->texts;
    if (s->view.all_families && s->mode == MODE_HERMITE && !t.legend.shown) {
        t.legend_note = place_note(LEGEND_NO_ROOM);
    }
    if (s->probe.on && !t.basis.shown) {
        t.basis_note = place_note(BASIS_NO_ROOM);
    }
    if (s->probe.on && s->probe.compared && !t.table.shown) {
        t.table_note = place_note(TABLE_NO_ROOM);
    }
    if (s->in.step_text[0] != '\0' && !t.caption.shown) {
        t.caption_note = place_note(CAPTION_NO_ROOM);
    }
}

}  // namespace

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
    return w != 0.0 && weight_disc_radius(w) <= DOT_HALF * line_scale;
}

int text_width(const char* text)
{
    return CHAR_WIDTH * static_cast<int>(std::strlen(text));
}

int help_text_width(const char* text)
{
    return HELP_CHAR_WIDTH * static_cast<int>(std::strlen(text));
}

Box text_box(double x, double y, const char* text, int padding)
{
    return Box{x - padding, y - TEXT_ASCENT - padding, x + text_width(text) + padding, y + TEXT_DESCENT + padding};
}

bool boxes_overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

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

Box plot_area(Placed panel)
{
    const double left = panel.x + MARGIN + CHAR_WIDTH * 2;
    const double top = panel.y + MARGIN / 2.0 + HELP_LINE_HEIGHT;
    return Box{left, top, left + BASIS_PLOT_WIDTH, top + BASIS_PLOT_HEIGHT};
}

void lay_out_scene(Scene* s)
{
    start_layout(*s);
    add_marks(*s);
    lay_out_status(s);
    lay_out_help(s);
    lay_out_caption(s);
    lay_out_cursor_line(s);
    lay_out_probe_label(s);
    lay_out_point_weights(s);
    lay_out_vertex_numbers(s);
    lay_out_area_shares(s);
    lay_out_corner_label(s);
    lay_out_joins(s);
    lay_out_legend(s);
    lay_out_plot(s);
    lay_out_table(s);
    lay_out_notes(s);
}
