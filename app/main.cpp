// The entry point: opens the drawing file named on the command line, if any, then the one
// "Spline" window; registers every callback and the mode menu, sets the fixed OpenGL state
// and hands control to the toolkit's event loop for good. The toolkit's own options (such as
// -display) still work before the file's name.
//
//   spline [FILE]    exit status 2, and no window, when FILE is not a drawing it can open
#include "app.h"

#include "../document/document.h"
#include "../explore/explore.h"
#include "../render/render.h"

#include "../platform/gl.h"
#include "../platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int EXIT_BAD_FILE = 2;

// The drawing named after the toolkit's options, opened before any window: a file that cannot
// be opened ends the program with one line on standard error saying which and why.
void open_named_drawing(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [drawing.json]\n", argv[0]);
        std::exit(EXIT_BAD_FILE);
    }
    std::string error;
    if (argc == 2 && !open_drawing(argv[1], &error)) {
        std::fprintf(stderr, "spline: %s: %s\n", argv[1], error.c_str());
        std::exit(EXIT_BAD_FILE);
    }
}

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
    open_named_drawing(argc, argv);
    create_window();
    watch_window_lifetime();
    set_input_waiting(input_waiting);
    set_stray_menu_closer(close_stray_menu_soon);
    set_menu_pointer_handover(hand_pointer_to_menu);
    register_callbacks();
    create_mode_menu();
    register_exploring_keys();
    init_gl_state();
    glutMainLoop();
    return 0;
}
