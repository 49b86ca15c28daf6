// The application shell: the process's set-up, the window's viewing set-up and the input
// handlers with the mode menu. The state they share is the editor's (editor/), drawing lives
// in render/, the barycentric probe in barycentric/, the curve in curve/, the maths in numeric/.
#pragma once

#include "../editor/editor.h"

constexpr int WINDOW_X = 100;               // screen position of the window, pixels
constexpr int WINDOW_Y = 100;
constexpr char WINDOW_TITLE[] = "Spline";

// ---- The command line (command_line.cpp): spline [OPTIONS] [--] [FILE], read before the
// toolkit starts; the toolkit's own options (-display NAME, -geometry WxH, -sync, -iconic,
// -direct, -indirect, -gldebug) are left for it.
enum CommandAction { COMMAND_RUN, COMMAND_HELP, COMMAND_VERSION, COMMAND_WRONG };
struct CommandLine {
    CommandAction action;
    const char* file;   // the drawing to open, or nullptr
    const char* why;    // for COMMAND_WRONG: what is wrong, and with which argument
    const char* what;
};
CommandLine read_command_line(int argc, char** argv);

// ---- Process set-up, before anything else runs.
// Keeps freed memory in the process so frames do not fault pages in.
void tune_allocator();
// Opens the null device on any of descriptors 0, 1 and 2 that is closed, so the X
// connection can never take one of them.
void ensure_standard_streams();
// A reader of standard output that goes away makes writes fail instead of ending the program.
void ignore_broken_pipe();

// ---- Window and viewing.
void init_gl_state();
void on_reshape(int width, int height);

// ---- Input handlers and the mode menu.
void on_menu(int value);
void on_mouse_button(int button, int state, int x, int y);
void on_drag(int x, int y);
void on_hover(int x, int y);
// The toolkit reports the menu opening and closing, with the pointer's window position.
void on_menu_status(int status, int x, int y);
// The window system's part (platform/platform.h) is asked directly: whether more input waits
// behind a hover, and its help for the toolkit's menu as it opens and closes.
