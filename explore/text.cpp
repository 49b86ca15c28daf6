// Overlay text and the few shapes every overlay draws: where each text of a frame goes (a text
// claims its box, and one that would overlap another or leave the window is left out), the
// bitmap fonts, panels behind text, and the outline of what a drag would take.
#include "overlay.h"

#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../render/render.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

Box g_claimed[MAX_TEXT_BOXES];  // the boxes placed in the frame being drawn

int g_claimed_count = 0;

Box text_box(double x, double y, const char* text, int padding)
{
    return Box{x - padding, y - TEXT_ASCENT - padding, x + text_width(text) + padding,
               y + TEXT_DESCENT + padding};
}

bool inside_window(const Box& b)
{
    return b.left >= 0.0 && b.top >= 0.0 && b.right <= static_cast<double>(g_window_width) &&
           b.bottom <= static_cast<double>(g_window_height);
}

bool overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void draw_text_in(void* font, double x, double y, const char* text)
{
    glRasterPos2i(static_cast<int>(x), static_cast<int>(y));
    for (const char* c = text; *c != '\0'; ++c) {
        glutBitmapCharacter(font, *c);
    }
}

}  // namespace

void set_colour(Colour c)
{
    glColor3f(c.r, c.g, c.b);
}

int text_width(const char* text)
{
    return CHAR_WIDTH * static_cast<int>(std::strlen(text));
}

void clear_claims()
{
    g_claimed_count = 0;
}

bool claim(const Box& box)
{
    if (!inside_window(box) || g_claimed_count == MAX_TEXT_BOXES) {
        return false;
    }
    for (int i = 0; i < g_claimed_count; ++i) {
        if (overlap(box, g_claimed[i])) {
            return false;
        }
    }
    g_claimed[g_claimed_count++] = box;
    return true;
}

// The first of the candidate baseline starts where the text's box is free.
Placed place_text(const char* text, int padding, const Point2* candidates, int count)
{
    for (int i = 0; i < count; ++i) {
        const double x = std::floor(candidates[i].x);
        const double y = std::floor(candidates[i].y);
        if (claim(text_box(x, y, text, padding))) {
            return Placed{true, x, y};
        }
    }
    return Placed{false, 0.0, 0.0};
}

// Places of a text beside a point, its baseline `first_dy` below the point (negative: above)
// and then `second_dy`: right of the point at both, then left of it at both.
void beside(Point2 p, double dx, double first_dy, double second_dy, const char* text, Point2 out[4])
{
    const double left = p.x - dx - text_width(text);
    out[0] = Point2{p.x + dx, p.y + first_dy};
    out[1] = Point2{p.x + dx, p.y + second_dy};
    out[2] = Point2{left, p.y + first_dy};
    out[3] = Point2{left, p.y + second_dy};
}

void draw_text(double x, double y, const char* text)
{
    draw_text_in(FONT, x, y, text);
}

void draw_help_text(double x, double y, const char* text)
{
    draw_text_in(HELP_FONT, x, y, text);
}

int help_text_width(const char* text)
{
    return HELP_CHAR_WIDTH * static_cast<int>(std::strlen(text));
}

void filled_box(int left, int top, int right, int bottom)
{
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glEnd();
}

// Text on a small panel of its own, legible over the triangle's fill as over the grey.
void draw_text_on_panel(Placed at, const char* text)
{
    const Box box = text_box(at.x, at.y, text, TEXT_PANEL_PADDING);
    set_colour(HELP_PANEL_COLOUR);
    filled_box(static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.right),
               static_cast<int>(box.bottom));
    set_colour(OVERLAY_TEXT_COLOUR);
    draw_text(at.x, at.y, text);
}

// A square outline the size of a pick box around p: what a drag would take hold of.
void outline_pick_box(Point2 p)
{
    set_colour(HIGHLIGHT_COLOUR);
    glBegin(GL_LINE_LOOP);
    glVertex2d(p.x - PICK_HALF_SIZE, p.y - PICK_HALF_SIZE);
    glVertex2d(p.x - PICK_HALF_SIZE, p.y + PICK_HALF_SIZE);
    glVertex2d(p.x + PICK_HALF_SIZE, p.y + PICK_HALF_SIZE);
    glVertex2d(p.x + PICK_HALF_SIZE, p.y - PICK_HALF_SIZE);
    glEnd();
}

bool covers_marks(const Box& box)
{
    const auto covers = [&box](Point2 p) {
        return p.x > box.left - MARK_REACH && p.x < box.right + MARK_REACH && p.y > box.top - MARK_REACH &&
               p.y < box.bottom + MARK_REACH;
    };
    if (g_mode == MODE_BARYCENTRIC) {
        for (int i = 0; i < g_triangle_count; ++i) {
            if (covers(g_triangle[i])) {
                return true;
            }
        }
    } else {
        for (int i = 0; i < g_point_count; ++i) {
            if (covers(g_points[i])) {
                return true;
            }
        }
    }
    Point2 marker{};
    return probe_marker(&marker) && covers(marker);
}

namespace {

// A corner's top-left for a panel of this size; at the bottom, `lift` pixels higher.
Point2 corner_place(Corner corner, double width, double height, double lift)
{
    const bool right = corner == TOP_RIGHT || corner == BOTTOM_RIGHT;
    const bool bottom = corner == BOTTOM_LEFT || corner == BOTTOM_RIGHT;
    return Point2{right ? std::floor(g_window_width - MARGIN - width) : MARGIN,
                  bottom ? std::floor(g_window_height - MARGIN - height - lift) : MARGIN};
}

}  // namespace

namespace {

// A box of this size claimed in the first corner (and, at the bottom, the first height: on the
// window's edge, or above the status line) where it fits and overlaps nothing placed, and,
// when asked, covers no mark; its top-left corner.
Placed place_box(double width, double height, const Corner* order, int count, bool clear_of_marks)
{
    for (int i = 0; i < count; ++i) {
        for (double lift : {0.0, static_cast<double>(STATUS_HEIGHT)}) {
            const Point2 at = corner_place(order[i], width, height, lift);
            const Box box{at.x, at.y, at.x + width, at.y + height};
            if (!(clear_of_marks && covers_marks(box)) && claim(box)) {
                return Placed{true, at.x, at.y};
            }
        }
    }
    return Placed{false, 0.0, 0.0};
}

}  // namespace

Placed place_panel(double width, double height, const Corner* order, int count)
{
    return place_box(width, height, order, count, true);
}

Placed place_note(const char* text)
{
    // A panel of its own just around the text, in the first corner with room for it: a note
    // is small, and says why a panel is left out, so it may stand over a point.
    constexpr Corner NOTE_CORNERS[CORNERS] = {TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT};
    const Placed at = place_box(text_width(text) + 2.0 * TEXT_PANEL_PADDING,
                                TEXT_ASCENT + TEXT_DESCENT + 2.0 * TEXT_PANEL_PADDING, NOTE_CORNERS, CORNERS, false);
    return at.shown ? Placed{true, at.x + TEXT_PANEL_PADDING, at.y + TEXT_PANEL_PADDING + TEXT_ASCENT} : at;
}
