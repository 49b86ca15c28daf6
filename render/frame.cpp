// The frame renderer: the window's frame takes the drawing, the view and the interaction from
// the editor once, as values, makes its scene from them, draws the scene with immediate-mode
// OpenGL and presents it. Drawing reads the scene alone: the data already follows the mode (the
// editor sees to that when a mode is chosen), and everything worked out for the frame is in
// the scene, so any scene (a lesson's step, for the handout) draws the same way.
#include "render.h"

#include "../platform/gl.h"

#include <climits>

namespace {

Scene g_scene;                            // the window's scene, made as its frame begins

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

void draw_control_points(const Scene& scene)
{
    const Drawing& d = scene.in.drawing;
    const int scale = scene.line_scale;
    for (int i = 0; i < d.point_count; ++i) {
        if (i == scene.in.selected) {
            draw_highlight(d.points[i], scale);
        }
        glBegin(GL_POINTS);
        set_colour(CONTROL_POINT_COLOUR);
        vertex_on_pixel(d.points[i].x, d.points[i].y);
        glEnd();
    }

    set_colour(CONTROL_POLYGON_COLOUR);
    glBegin(curve_closed(scene_polygon(d)) ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (int i = 0; i < d.point_count; ++i) {
        glVertex2d(d.points[i].x, d.points[i].y);
    }
    glEnd();
}

void draw_triangle(const Scene& scene)
{
    const Drawing& d = scene.in.drawing;
    glBegin(GL_POINTS);
    for (int i = 0; i < d.triangle_count; ++i) {
        set_colour(TRIANGLE_VERTEX_COLOUR);
        vertex_on_pixel(d.triangle[i].x, d.triangle[i].y);
    }
    glEnd();

    // The fill comes after the dots and covers their inner halves.
    if (d.triangle_count == TRIANGLE_VERTICES) {
        set_colour(TRIANGLE_FILL_COLOUR);
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
            glVertex2d(d.triangle[i].x, d.triangle[i].y);
        }
        glEnd();
    }
}

}  // namespace

SceneInputs frame_inputs()
{
    SceneInputs in = plain_scene_inputs(editor_drawing(), current_view(), g_window_width, g_window_height);
    in.selected = g_selected;
    in.query = g_query;
    // The layer above hands the scene its part (the probe's place, the picks, its panels' texts).
    if (layer().on_scene_inputs != nullptr) {
        layer().on_scene_inputs(&in);
    }
    return in;
}

void draw_scene(const Scene& scene)
{
    const int scale = scene.line_scale;
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY, 1.0f);
    glPointSize(DOT_SIZE * static_cast<float>(scale));
    // Thick lines (for a projector): every line this frame that much wider, and back to one
    // pixel after it. Without them no width is set at all.
    if (scale != 1) {
        glLineWidth(static_cast<float>(scale));
    }

    if (scene.mode != MODE_BARYCENTRIC) {
        draw_control_points(scene);
        if (scene.mode == MODE_HERMITE) {
            draw_hermite_curve(scene);
        }
    } else {
        draw_triangle(scene);
    }

    // The exploring keys' overlays come last, over everything; with none switched on they
    // draw nothing at all.
    if (layer().on_overlays != nullptr) {
        layer().on_overlays(scene);
    }
    if (scale != 1) {
        glLineWidth(1.0f);
    }
    glFlush();
}

void on_display()
{
    // A window too large to present has been asked to shrink; the frame for the size it
    // shrinks to follows, and this one would end the program in the buffer swap.
    if (window_too_large_to_present()) {
        return;
    }
    build_scene(frame_inputs(), &g_scene);
    draw_scene(g_scene);
    glutSwapBuffers();
}

const Scene& frame_scene()
{
    return g_scene;
}
