// The shapes every overlay draws: text in the toolkit's bitmap fonts, panels behind text, the
// outline of what a drag would take, the dots drawn again over a panel or a disc.
#include "draw.h"

#include "../editor/editor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

void draw_text_in(void* font, double x, double y, const char* text)
{
    glRasterPos2i(static_cast<int>(x), static_cast<int>(y));
    for (const char* c = text; *c != '\0'; ++c) {
        glutBitmapCharacter(font, static_cast<unsigned char>(*c));  // Latin-1 beyond ASCII
    }
}

}  // namespace

void set_colour(Colour c)
{
    glColor3f(c.r, c.g, c.b);
}

void draw_text(double x, double y, const char* text)
{
    draw_text_in(FONT, x, y, text);
}

void draw_help_text(double x, double y, const char* text)
{
    draw_text_in(HELP_FONT, x, y, text);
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

void filled(const Box& box)
{
    filled_box(static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.right),
               static_cast<int>(box.bottom));
}

// A label on its halo: a box of the background just round its letters, so that no line under it
// strikes through them and a fill under it (the triangle's) leaves them their contrast; over the
// bare background the halo does not show.
void draw_label(Placed at, const char* text)
{
    if (!at.shown) {
        return;
    }
    glColor3f(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY);
    filled(text_box(at.x, at.y, text, HALO_PADDING));
    set_colour(OVERLAY_TEXT_COLOUR);
    draw_text(at.x, at.y, text);
}

// The help's font on a halo of `halo` (the colour of the panel it stands on).
void draw_help_text_on_halo(double x, double y, const char* text, Colour colour, Colour halo)
{
    // The help's font: 11 pixels above its baseline, 2 below.
    constexpr int ASCENT = HELP_LINE_HEIGHT - 2;
    constexpr int DESCENT = 2;
    set_colour(halo);
    filled(Box{x - HALO_PADDING, y - ASCENT - HALO_PADDING, x + help_text_width(text) + HALO_PADDING,
               y + DESCENT + HALO_PADDING});
    set_colour(colour);
    draw_help_text(x, y, text);
}

// Text on a small panel of its own, legible over the triangle's fill as over the grey.
void draw_text_on_panel(Placed at, const char* text)
{
    set_colour(HELP_PANEL_COLOUR);
    filled(text_box(at.x, at.y, text, TEXT_PANEL_PADDING));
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

void point_size(const Scene& s, float size)
{
    glPointSize(size * static_cast<float>(s.line_scale));
}

void dots_on_top(const Scene& s)
{
    const bool triangle = s.mode == MODE_BARYCENTRIC;
    const Point2* points = triangle ? s.in.drawing.triangle : s.in.drawing.points;
    const int count = triangle ? s.in.drawing.triangle_count : s.in.drawing.point_count;
    if (count == 0) {
        return;
    }
    point_size(s, DOT_SIZE);
    set_colour(triangle ? TRIANGLE_VERTEX_COLOUR : CONTROL_POINT_COLOUR);
    glBegin(GL_POINTS);
    for (int j = 0; j < count; ++j) {
        glVertex2d(points[j].x, points[j].y);
    }
    glEnd();
}

void circle(GLenum primitive, Point2 centre, double radius, int steps)
{
    glBegin(primitive);
    for (int k = 0; k < steps; ++k) {
        const double a = 2.0 * PI * k / steps;
        glVertex2d(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    glEnd();
}

int circle_steps(double radius)
{
    // A chord of angle a strays radius (1 - cos(a / 2)) from the circle.
    if (!(radius > CIRCLE_CHORD_ERROR)) {
        return CIRCLE_STEPS_LEAST;
    }
    const double steps = std::ceil(PI / std::acos(1.0 - CIRCLE_CHORD_ERROR / radius));
    return static_cast<int>(
        std::clamp(steps, static_cast<double>(CIRCLE_STEPS_LEAST), static_cast<double>(CIRCLE_STEPS)));
}

// A weight as a disc on its point: its area proportional to the weight's size, filled for a
// positive weight and an outline for a negative one.
void weight_disc(Point2 at, double w)
{
    const double radius = weight_disc_radius(w);
    circle(w > 0.0 ? GL_TRIANGLE_FAN : GL_LINE_LOOP, at, radius, circle_steps(radius));
}
