// The entry point: opens the one "Spline" window, registers every callback and the mode
// menu, sets the fixed OpenGL state and hands control to the toolkit's event loop for good.
// The program itself reads no options; the toolkit's own (such as -display) still work.
#include "app.h"

#include "../explore/explore.h"
#include "../render/render.h"

#include "../platform/gl.h"
#include "../platform/platform.h"

namespace {

void create_window()
{
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(g_window_width, g_window_height);
    glutInitWindowPosition(WINDOW_X, WINDOW_Y);
    glutCreateWindow(WINDOW_TITLE);
}

void register_callbacks()
{
    glutReshapeFunc(on_reshape);
    glutMotionFunc(on_drag);
    glutPassiveMotionFunc(on_hover);
    glutDisplayFunc(on_display);
    glutMouseFunc(on_mouse_button);
}

void create_mode_menu()
{
    glutCreateMenu(on_menu);
    for (const MenuEntry& entry : MODE_MENU) {
        glutAddMenuEntry(entry.label, entry.mode);
    }
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutMenuStatusFunc(on_menu_status);
}

}  // namespace

int main(int argc, char** argv)
{
    // First of all: the standard descriptors, before the toolkit opens any of its own; then
    // the allocator, so that every block the renderer frees is kept for reuse.
    ensure_standard_streams();
    ignore_broken_pipe();
    tune_allocator();
    // freeglut needs glutInit before any other toolkit call; handing it the real
    // arguments lets its standard options work.
    glutInit(&argc, argv);
    create_window();
    watch_window_lifetime();
    set_input_waiting(input_waiting);
    set_stray_menu_closer(close_stray_menu_soon);
    register_callbacks();
    create_mode_menu();
    register_exploring_keys();
    init_gl_state();
    glutMainLoop();
    return 0;
}
