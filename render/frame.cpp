// The frame renderer: draws the editor state with immediate-mode OpenGL and presents it.
// Before drawing the data it has the editor make the data follow the mode (see on_display in
// render.h); apart from that it only reads the state.
#include "render.h"

#include "../app/app.h"

#include "../platform/gl.h"

#include <climits>

namespace {

FrameOverlay g_overlay = nullptr;  // drawn last on every frame, when registered

void set_colour(Colour c)
{
    glColor3f(c.r, c.g, c.b);
}

// Dots and the square are drawn on whole pixels: truncated toward zero, as a cast does,
// but held within int range so a point dragged far off the window never overflows.
int to_pixel(double v)
{
    if (v <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    if (v >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(v);
}

void vertex_on_pixel(double x, double y)
{
    glVertex2i(to_pixel(x), to_pixel(y));
}

void draw_highlight(Point2 p)
{
    set_colour(HIGHLIGHT_COLOUR);
    glBegin(GL_QUADS);
    vertex_on_pixel(p.x - HIGHLIGHT_HALF_SIZE, p.y - HIGHLIGHT_HALF_SIZE);
    vertex_on_pixel(p.x - HIGHLIGHT_HALF_SIZE, p.y + HIGHLIGHT_HALF_SIZE);
    vertex_on_pixel(p.x + HIGHLIGHT_HALF_SIZE, p.y + HIGHLIGHT_HALF_SIZE);
    vertex_on_pixel(p.x + HIGHLIGHT_HALF_SIZE, p.y - HIGHLIGHT_HALF_SIZE);
    glEnd();
}

void draw_control_points()
{
    for (int i = 0; i < g_point_count; ++i) {
        if (i == g_selected) {
            draw_highlight(g_points[i]);
        }
        glBegin(GL_POINTS);
        set_colour(CONTROL_POINT_COLOUR);
        vertex_on_pixel(g_points[i].x, g_points[i].y);
        glEnd();
    }

    set_colour(CONTROL_POLYGON_COLOUR);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < g_point_count; ++i) {
        glVertex2d(g_points[i].x, g_points[i].y);
    }
    glEnd();
}

void draw_triangle()
{
    glBegin(GL_POINTS);
    for (int i = 0; i < g_triangle_count; ++i) {
        set_colour(TRIANGLE_VERTEX_COLOUR);
        vertex_on_pixel(g_triangle[i].x, g_triangle[i].y);
    }
    glEnd();

    // The fill comes after the dots and covers their inner halves.
    if (g_triangle_count == TRIANGLE_VERTICES) {
        set_colour(TRIANGLE_FILL_COLOUR);
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
            glVertex2d(g_triangle[i].x, g_triangle[i].y);
        }
        glEnd();
    }
}

// A frame in a control-point mode: the triangle is discarded, the points drawn and, in
// Hermite mode, the curve over them. A pending reset wipes the picture drawn so far and the
// data with it, leaving the start-up state behind.
void draw_control_point_frame()
{
    const bool resets = g_mode == MODE_CLEAR;
    if (!resets) {
        editor_follow_mode();
    }
    draw_control_points();
    if (g_mode == MODE_HERMITE) {
        draw_hermite_curve();
    }
    if (resets) {
        glClear(GL_COLOR_BUFFER_BIT);
        editor_follow_mode();
    }
}

// A frame in barycentric mode: control points left over from another mode are wiped from the
// picture and the data, then the triangle is drawn.
void draw_barycentric_frame()
{
    if (editor_follow_mode() == FOLLOWED_DISCARDING_POINTS) {
        glClear(GL_COLOR_BUFFER_BIT);
    }
    draw_triangle();
}

}  // namespace

void on_display()
{
    // A window too large to present has been asked to shrink; the frame for the size it
    // shrinks to follows, and this one would end the program in the buffer swap.
    if (window_too_large_to_present()) {
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY, 1.0f);
    glPointSize(DOT_SIZE);

    if (g_mode != MODE_BARYCENTRIC) {
        draw_control_point_frame();
    } else {
        draw_barycentric_frame();
    }

    // The exploring keys' overlays come last, over everything; with none switched on they
    // draw nothing at all.
    if (g_overlay != nullptr) {
        g_overlay();
    }

    glFlush();
    glutSwapBuffers();
}

void set_frame_overlay(FrameOverlay overlay)
{
    g_overlay = overlay;
}
