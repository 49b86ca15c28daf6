// The entry point: reads the command line and opens the drawing file named on it, if any,
// before the toolkit starts (so a file is checked with or without a display), then the one
// "Spline" window; registers every callback and the mode menu, sets the fixed OpenGL state
// and hands control to the toolkit's event loop for good. The toolkit's own options (such as
// -display) still work.
//
//   spline [OPTIONS] [--] [FILE]   exit status 2, and no window, when FILE is not a drawing it
//                                  can open or the command line is wrong; --help, --version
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

void print_usage(std::FILE* to, const char* program)
{
    std::fprintf(to,
                 "usage: %s [toolkit options] [--] [drawing.json]\n"
                 "Draw a Hermite curve through control points and probe a triangle's barycentric\n"
                 "coordinates; the weights at the pointer are printed on standard output.\n"
                 "  drawing.json   a drawing saved with Ctrl+S, opened as it was kept\n"
                 "  --             what follows is the file's name, even one starting with -\n"
                 "  -h, --help     print this and end\n"
                 "  --version      print the version and end\n"
                 "The toolkit's -display NAME, -sync, -iconic, -direct, -indirect and -gldebug are\n"
                 "handed to it. Press h in the window for the keys.\n",
                 program);
}

// The command line, answered before the toolkit starts: --help and --version end the program
// at once (status 0), a wrong line with the usage (status 2); a drawing named is opened, and
// one that cannot be ends the program with one line on standard error saying which and why.
// What the window should say of a drawing that opened (its unknown keys) is handed back, to be
// shown once the window is there.
std::string follow_command_line(int argc, char** argv)
{
    const CommandLine line = read_command_line(argc, argv);
    switch (line.action) {
    case COMMAND_HELP:
        print_usage(stdout, argv[0]);
        std::exit(0);
    case COMMAND_VERSION:
        std::printf("spline %s\n", SPLINE_VERSION);
        std::exit(0);
    case COMMAND_WRONG:
        std::fprintf(stderr, "spline: %s: %s\n", line.why, printable_name(line.what).c_str());
        print_usage(stderr, argv[0]);
        std::exit(EXIT_BAD_FILE);
    case COMMAND_RUN:
        break;
    }
    std::string error;
    std::string notice;
    if (line.file == nullptr) {
        return std::string();
    }
    const std::string name = printable_name(line.file);
    if (!open_drawing(line.file, &error, &notice)) {
        // A file that does not exist yet is a new lesson's: the window opens empty, named after
        // it, and Ctrl+S creates it.
        if (error != NO_SUCH_FILE || !start_drawing_file(line.file, &error)) {
            std::fprintf(stderr, "spline: %s: %s\n", name.c_str(), error.c_str());
            std::exit(EXIT_BAD_FILE);
        }
        return name + " is new: Ctrl+S creates it";
    }
    if (notice.empty()) {
        return std::string();
    }
    // The drawing opened, but a key it holds is unknown here: said once, here and on the
    // status line.
    std::fprintf(stderr, "spline: %s: %s\n", name.c_str(), notice.c_str());
    return name + ": " + notice;
}

void create_window()
{
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(g_window_width, g_window_height);
    glutInitWindowPosition(WINDOW_X, WINDOW_Y);
    glutCreateWindow(WINDOW_TITLE);
}

// The window is named after the drawing's file once there is one ("lesson.json - Spline"),
// and stays "Spline" while there is none.
void name_window(const std::string& file_name)
{
    const std::string title = file_name.empty() ? WINDOW_TITLE : file_name + " - " + WINDOW_TITLE;
    glutSetWindowTitle(title.c_str());
}

std::string g_named_after;  // the file name the window's title shows ("": none, "Spline" alone)

// Every frame shows the drawing's file as it is now in the title too: a save to a new name (or
// a file opened) draws a frame for its message, and the title follows there.
void on_window_display()
{
    const std::string file_name = drawing_file_name();
    if (file_name != g_named_after) {
        g_named_after = file_name;
        name_window(file_name);
    }
    on_display();
}

void register_callbacks()
{
    glutReshapeFunc(on_reshape);
    glutMotionFunc(on_drag);
    glutPassiveMotionFunc(on_hover);
    glutDisplayFunc(on_window_display);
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
    const std::string notice = follow_command_line(argc, argv);
    // freeglut needs glutInit before any other toolkit call; handing it the real
    // arguments lets its standard options work.
    glutInit(&argc, argv);
    create_window();
    if (!notice.empty()) {
        show_message(notice.c_str());
    }
    watch_window_lifetime();
    register_callbacks();
    create_mode_menu();
    register_exploring_keys();
    init_gl_state();
    glutMainLoop();
    return 0;
}
