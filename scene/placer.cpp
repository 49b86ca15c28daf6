// Placing texts and panels clear of each other: a grid of the window's cells that indexes every
// mark a text must leave in sight and every box already taken, and the placer, which tries a
// text's places beside its anchor, then on rings further round it, and a panel's corners and
// the edges between them. It knows nothing of what it places; scene/layout.cpp says what, and
// in which order.
#include "placer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double PI = 3.14159265358979323846;
// Rings of places tried round an anchor, this many pixels further than its nearest place:
// close together near the anchor, further apart beyond.
constexpr double RINGS[] = {0.0, 6.0, 12.0, 18.0, 24.0, 32.0, 40.0, 52.0, 64.0, 80.0, 100.0, 124.0, 150.0};
constexpr int RING_DIRECTIONS = 16;   // places on each ring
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
// The lines, in pieces no longer than a cell, each filed in the cells its bounds meet (at most
// four); more than this many and the lines are let go: every text is placed as if there were
// none (and stands on its halo).
constexpr int STROKES_MAX = 16384;
constexpr int STROKE_ENTRIES_MAX = 4 * STROKES_MAX;
// A text clear of the lines stands this many pixels from any at least.
constexpr double STROKE_CLEARANCE = 1.0;
// The rings round an anchor where a place clear of the lines is looked for, before a place
// over one (on its halo) near the anchor is taken instead of one clear of them further away.
constexpr int RINGS_CLEAR_OF_STROKES = 5;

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
    double per_cell;  // 1 / cell
    int columns;
    int rows;
    int head[GRID_CELLS];
    int next[ENTRIES_MAX];
    int item[ENTRIES_MAX];
    int entries;
    int large[ITEMS_MAX];
    int large_count;
    Point2 stroke_from[STROKES_MAX];
    Point2 stroke_to[STROKES_MAX];
    int stroke_count;
    bool strokes_let_go;
    int stroke_head[GRID_CELLS];
    int stroke_next[STROKE_ENTRIES_MAX];
    int stroke_item[STROKE_ENTRIES_MAX];
    int stroke_entries;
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
    // By the cell's inverse, not a division: filing and looking up both come here, so a value
    // on a cells' edge goes the same way whichever way its rounding takes it.
    const double c = std::floor(v * g_layout.per_cell);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(cells - 1)));
}

bool off_window(const Box& b)
{
    return b.right < 0.0 || b.bottom < 0.0 || b.left > g_layout.width || b.top > g_layout.height ||
           !(b.left == b.left) || !(b.top == b.top);
}

// The cells a box meets: columns c0 to c1, rows r0 to r1.
struct Cells {
    int c0;
    int c1;
    int r0;
    int r1;
};
Cells cells_of(const Box& b)
{
    return Cells{cell_of(b.left, g_layout.columns), cell_of(b.right, g_layout.columns), cell_of(b.top, g_layout.rows),
                 cell_of(b.bottom, g_layout.rows)};
}

// Files an item in each of the cells: an entry a cell, at the head of the cell's list.
void file_in_cells(const Cells& cells, int item, int* head, int* next, int* item_of, int* entries)
{
    for (int r = cells.r0; r <= cells.r1; ++r) {
        for (int c = cells.c0; c <= cells.c1; ++c) {
            const int e = (*entries)++;
            item_of[e] = item;
            next[e] = head[r * g_layout.columns + c];
            head[r * g_layout.columns + c] = e;
        }
    }
}

void file_item(int item, const Box& bounds)
{
    if (off_window(bounds)) {
        return;  // nothing placed in the window can meet it
    }
    const Cells cells = cells_of(bounds);
    const int cell_count = (cells.c1 - cells.c0 + 1) * (cells.r1 - cells.r0 + 1);
    if (cell_count > LARGE_CELLS || g_layout.entries + LARGE_CELLS > ENTRIES_MAX) {
        g_layout.large[g_layout.large_count++] = item;
        return;
    }
    file_in_cells(cells, item, g_layout.head, g_layout.next, g_layout.item, &g_layout.entries);
}

void add_mark(const Mark& m)
{
    if (g_layout.mark_count < MARKS_MAX) {
        g_layout.marks[g_layout.mark_count] = m;
        file_item(g_layout.mark_count++, mark_bounds(m));
    }
}
}  // namespace

namespace {

void file_stroke(Point2 a, Point2 b)
{
    const Box bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (off_window(bounds)) {
        return;
    }
    if (g_layout.stroke_count == STROKES_MAX || g_layout.stroke_entries + 4 > STROKE_ENTRIES_MAX) {
        g_layout.strokes_let_go = true;
        return;
    }
    const int item = g_layout.stroke_count++;
    g_layout.stroke_from[item] = a;
    g_layout.stroke_to[item] = b;
    const Cells cells = cells_of(bounds);
    file_in_cells(cells, item, g_layout.stroke_head, g_layout.stroke_next, g_layout.stroke_item,
                  &g_layout.stroke_entries);
}

// Whether the segment from a to b passes through the inside of box (Liang and Barsky's
// clipping of the segment to the box).
bool crosses(Point2 a, Point2 b, const Box& box)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] <= 0.0) {
                return false;
            }
        } else if (p[i] < 0.0) {
            t0 = std::max(t0, q[i] / p[i]);
        } else {
            t1 = std::min(t1, q[i] / p[i]);
        }
    }
    return t0 < t1;
}

// Whether a line crosses the box, or comes within STROKE_CLEARANCE of it.
bool on_a_stroke(const Box& b)
{
    const Box near{b.left - STROKE_CLEARANCE, b.top - STROKE_CLEARANCE, b.right + STROKE_CLEARANCE,
                   b.bottom + STROKE_CLEARANCE};
    const Cells cells = cells_of(near);
    for (int r = cells.r0; r <= cells.r1; ++r) {
        for (int c = cells.c0; c <= cells.c1; ++c) {
            for (int e = g_layout.stroke_head[r * g_layout.columns + c]; e >= 0; e = g_layout.stroke_next[e]) {
                const int s = g_layout.stroke_item[e];
                if (crosses(g_layout.stroke_from[s], g_layout.stroke_to[s], near)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

void add_stroke(Point2 a, Point2 b)
{
    if (!(a.x == a.x && a.y == a.y && b.x == b.x && b.y == b.y)) {
        return;  // not a number: nothing drawn there
    }
    // In pieces no longer than a cell, so each is filed in four cells at most.
    const double length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / g_layout.cell)));
    if (pieces > STROKES_MAX) {
        g_layout.strokes_let_go = true;
        return;
    }
    Point2 from = a;
    for (int k = 1; k <= pieces; ++k) {
        const double f = static_cast<double>(k) / pieces;
        const Point2 to{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        file_stroke(from, to);
        from = to;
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

namespace {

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
    const Cells cells = cells_of(b);
    for (int r = cells.r0; r <= cells.r1; ++r) {
        for (int c = cells.c0; c <= cells.c1; ++c) {
            for (int e = g_layout.head[r * g_layout.columns + c]; e >= 0; e = g_layout.next[e]) {
                if (meets(b, g_layout.item[e], marks)) {
                    return false;
                }
            }
        }
    }
    return true;
}
}  // namespace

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
    g_layout.per_cell = 1.0 / g_layout.cell;
    g_layout.columns = std::max(1, static_cast<int>(std::ceil(g_layout.width / g_layout.cell)));
    g_layout.rows = std::max(1, static_cast<int>(std::ceil(g_layout.height / g_layout.cell)));
    std::fill(g_layout.head, g_layout.head + g_layout.columns * g_layout.rows, -1);
    g_layout.stroke_count = 0;
    g_layout.stroke_entries = 0;
    g_layout.strokes_let_go = false;
    std::fill(g_layout.stroke_head, g_layout.stroke_head + g_layout.columns * g_layout.rows, -1);
}

namespace {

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

// The places a text is tried at, in order: its first places, then each ring round its anchor
// direction by direction.
struct Places {
    const char* text;
    int padding;
    const Point2* first;
    int count;
    Point2 anchor;
    double gap;
    double width;  // the text's
    double half_width;
    double half_height;
};

int places_within(const Places& p, int rings)
{
    return p.count + rings * RING_DIRECTIONS;
}

// The text's box at place k, its baseline start on whole pixels.
Box place_box(const Places& p, int k, Point2* at)
{
    Point2 place;
    if (k < p.count) {
        place = p.first[k];
    } else {
        const double d = p.gap + RINGS[(k - p.count) / RING_DIRECTIONS];
        const Point2 way = RING_WAYS.at[(k - p.count) % RING_DIRECTIONS];
        const Point2 centre{p.anchor.x + way.x * (p.half_width + d), p.anchor.y + way.y * (p.half_height + d)};
        place = Point2{centre.x - p.half_width + p.padding, centre.y + p.half_height - p.padding - TEXT_DESCENT};
    }
    *at = Point2{std::floor(place.x), std::floor(place.y)};
    return Box{at->x - p.padding, at->y - TEXT_ASCENT - p.padding, at->x + p.width + p.padding,
               at->y + TEXT_DESCENT + p.padding};  // the text's box (text_box), its width known
}

Placed take_place(const Box& box, Point2 at)
{
    take(box);
    return Placed{true, at.x, at.y};
}
}  // namespace

// A text at the first free one of its usual places, or else on rings further and further
// round its anchor, `gap` pixels from it at the nearest; left out when none is free. A bare text
// (no padding: one on a panel of its own is legible over anything) takes a place clear of the
// lines first, on the nearer rings; then any free place, the lines or not. Each place is looked
// at once: one free but over a line is kept as the answer should none near be clear of them.
Placed place_text(const char* text, int padding, const Point2* first, int count, Point2 anchor, double gap)
{
    constexpr int ALL_RINGS = sizeof RINGS / sizeof RINGS[0];
    const double width = text_width(text);
    const Places places{text, padding, first, count, anchor, gap, width, width / 2.0 + padding,
                        (TEXT_ASCENT + TEXT_DESCENT) / 2.0 + padding};
    if (g_layout.box_count == MAX_TEXT_BOXES) {
        return Placed{false, 0.0, 0.0};
    }
    int k = 0;
    Point2 at;
    if (padding == 0 && g_layout.stroke_count > 0 && !g_layout.strokes_let_go) {
        bool kept = false;
        Box kept_box{};
        Point2 kept_at{};
        for (const int near = places_within(places, RINGS_CLEAR_OF_STROKES); k < near; ++k) {
            const Box box = place_box(places, k, &at);
            if (!free_place(box, true)) {
                continue;
            }
            if (!on_a_stroke(box)) {
                return take_place(box, at);
            }
            if (!kept) {
                kept = true;
                kept_box = box;
                kept_at = at;
            }
        }
        if (kept) {
            return take_place(kept_box, kept_at);
        }
    }
    for (const int all = places_within(places, ALL_RINGS); k < all; ++k) {
        const Box box = place_box(places, k, &at);
        if (free_place(box, true)) {
            return take_place(box, at);
        }
    }
    return Placed{false, 0.0, 0.0};
}

Placed place_beside(const char* text, int padding, Point2 anchor, double dx, double first_dy, double second_dy,
                    double gap)
{
    Point2 places[4];
    beside(anchor, dx, first_dy, second_dy, text, places);
    return place_text(text, padding, places, 4, anchor, gap);
}

namespace {

// ---- Placing a panel.

Point2 corner_place(Corner corner, double width, double height, double lift)
{
    const bool right = corner == TOP_RIGHT || corner == BOTTOM_RIGHT;
    const bool bottom = corner == BOTTOM_LEFT || corner == BOTTOM_RIGHT;
    return Point2{right ? std::floor(g_layout.width - MARGIN - width) : MARGIN,
                  bottom ? std::floor(g_layout.height - MARGIN - height - lift) : MARGIN};
}
}  // namespace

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

