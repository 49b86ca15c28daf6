// One fixed session of mouse and menu input, with no key pressed, through the real handlers
// against the recording stand-in. Everything the program does is written to standard output
// in order: after each event the OpenGL and GLUT calls it made, every batch with its vertices,
// colours and point size, and, as they happen, the barycentric lines. The build runs it with
// the exploring keys built in and built out and compares the two outputs byte for byte: the
// layer must change nothing that a session without keys can see or read.
#include "editor_reset.h"
#include "gl_recorder.h"

#include "platform/gl.h"

#include <cstdio>
#include <functional>

namespace {

void dump(const char* event)
{
    std::printf("== %s\n", event);
    for (const std::string& call : g_gl.calls) {
        std::printf("%s\n", call.c_str());
    }
    for (const RecordedBatch& b : g_gl.batches) {
        std::printf("batch %u size %.9g:", b.primitive, b.point_size);
        for (const RecordedVertex& v : b.vertices) {
            std::printf(" (%.17g %.17g %d %.9g %.9g %.9g)", v.x, v.y, v.whole_pixels ? 1 : 0,
                        v.colour.r, v.colour.g, v.colour.b);
        }
        std::printf("\n");
    }
    std::fflush(stdout);
    reset_gl_record();
}

void step(const char* event, const std::function<void()>& run)
{
    run();
    dump(event);
}

void click(int x, int y)
{
    step("left press", [=] { on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y); });
    step("left release", [=] { on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, x, y); });
}

void hover(int x, int y)
{
    step("hover", [=] { on_hover(x, y); });
}

void choose(int value, int x, int y)
{
    step("menu opens", [=] { on_menu_status(GLUT_MENU_IN_USE, x, y); });
    step("menu choice", [=] { on_menu(value); });
    step("menu closes", [=] { on_menu_status(GLUT_MENU_NOT_IN_USE, x, y); });
    step("frame", [] { on_display(); });
}

}  // namespace

int main()
{
    reset_editor_state();
    reset_gl_record();
    step("start-up", [] { init_gl_state(); });
    step("reshape", [] { on_reshape(700, 500); });
    step("first frame", [] { on_display(); });

    // Points, a pick, a drag with each button, a hover off the point.
    for (int i = 0; i < 6; ++i) {
        click(60 + 100 * i, 100 + 60 * (i % 3));
    }
    hover(160, 160);
    hover(163, 158);
    step("left press on the pick", [] { on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 163, 158); });
    for (int i = 0; i < 5; ++i) {
        step("drag", [=] { on_drag(170 + 7 * i, 200 + 9 * i); });
        step("frame", [] { on_display(); });
    }
    step("left release", [] { on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, 198, 236); });
    hover(198, 236);
    step("middle press", [] { on_mouse_button(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 198, 236); });
    step("middle drag", [] { on_drag(250, 250); });
    step("middle release", [] { on_mouse_button(GLUT_MIDDLE_BUTTON, GLUT_UP, 250, 250); });
    hover(400, 400);

    // The curve, a point added and dragged under it, a resize.
    choose(MODE_HERMITE, 380, 20);
    click(640, 420);
    hover(640, 420);
    step("left press", [] { on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 640, 420); });
    step("drag", [] { on_drag(600, 380); });
    step("left release", [] { on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, 600, 380); });
    step("reshape", [] { on_reshape(900, 600); });
    step("frame", [] { on_display(); });

    // The triangle, probed inside, on a vertex and outside; a click right behind the choice.
    hover(10, 10);
    choose(MODE_BARYCENTRIC, 20, 20);
    click(100, 100);
    click(300, 100);
    hover(200, 200);
    click(100, 300);
    for (int i = 0; i < 8; ++i) {
        hover(90 + 40 * i, 80 + 35 * i);
    }
    hover(100, 100);
    hover(400, 100);

    // Clear, a click right behind it, then back to points and the curve.
    step("menu choice", [] { on_menu(MODE_CLEAR); });
    click(50, 50);
    click(150, 80);
    choose(MODE_HERMITE, 300, 300);
    click(250, 60);
    hover(150, 80);
    step("menu choice", [] { on_menu(MODE_CLEAR); });
    step("frame", [] { on_display(); });
    hover(150, 80);
    step("frame", [] { on_display(); });
    return 0;
}
