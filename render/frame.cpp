// The frame renderer: makes the frame's scene, draws it with immediate-mode OpenGL and presents
// it. Drawing only reads: the data already follows the mode (the editor sees to that when a
// mode is chosen), and everything worked out for the frame is in the scene.
#include "render.h"

#include "../platform/gl.h"

#include <climits>

namespace {

FrameLayer g_layer = {nullptr, nullptr};  // hands the scene its part and draws last, when registered
Scene g_scene;                            // the frame's scene, made as the frame begins

void make_scene()
{
    SceneInputs in = plain_scene_inputs();
    if (g_layer.inputs != nullptr) {
        g_layer.inputs(&in);
    }
    build_scene(in, &g_scene);
}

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

// The square under the picked point, as much larger as its dot is (thick lines).
void draw_highlight(Point2 p, int scale)
{
    const double half = HIGHLIGHT_HALF_SIZE * scale;
    set_colour(HIGHLIGHT_COLOUR);
    glBegin(GL_QUADS);
    vertex_on_pixel(p.x - half, p.y - half);
    vertex_on_pixel(p.x - half, p.y + half);
    vertex_on_pixel(p.x + half, p.y + half);
    vertex_on_pixel(p.x + half, p.y - half);
    glEnd();
}

void draw_control_points(int scale)
{
    for (int i = 0; i < g_point_count; ++i) {
        if (i == g_selected) {
            draw_highlight(g_points[i], scale);
        }
        glBegin(GL_POINTS);
        set_colour(CONTROL_POINT_COLOUR);
        vertex_on_pixel(g_points[i].x, g_points[i].y);
        glEnd();
    }

    set_colour(CONTROL_POLYGON_COLOUR);
    glBegin(curve_closed(editor_polygon()) ? GL_LINE_LOOP : GL_LINE_STRIP);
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

}  // namespace

void on_display()
{
    // A window too large to present has been asked to shrink; the frame for the size it
    // shrinks to follows, and this one would end the program in the buffer swap.
    if (window_too_large_to_present()) {
        return;
    }
    make_scene();
    const Scene& scene = g_scene;
    const int scale = scene.line_scale;
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY, 1.0f);
    glPointSize(DOT_SIZE * static_cast<float>(scale));
    // Thick lines (for a projector): every line this frame that much wider, and back to one
    // pixel after it. Without them no width is set at all.
    if (scale != 1) {
        glLineWidth(static_cast<float>(scale));
    }

    if (g_mode != MODE_BARYCENTRIC) {
        draw_control_points(scale);
        if (g_mode == MODE_HERMITE) {
            draw_hermite_curve(scene);
        }
    } else {
        draw_triangle();
    }

    // The exploring keys' overlays come last, over everything; with none switched on they
    // draw nothing at all.
    if (g_layer.draw != nullptr) {
        g_layer.draw(scene);
    }
    if (scale != 1) {
        glLineWidth(1.0f);
    }

    glFlush();
    glutSwapBuffers();
}

void set_frame_layer(FrameLayer layer)
{
    g_layer = layer;
}

const Scene& frame_scene()
{
    return g_scene;
}
