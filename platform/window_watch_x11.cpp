// The window's lifetime on X11, whether more input waits on the toolkit's connection, and the
// toolkit's menu window: painted again just after it opens and given the pointer while open
// (taken again every moment, so no hold let go in between stays lost),
// taken away when it is left on screen after its menu closed. freeglut ends the program when
// the window manager closes the window, but not when another client destroys it (`xdotool
// windowclose`): the program would live on without a window, forever, or, when the window went
// while a frame was being presented, end with the X error and status 1. A timer asks the X
// server, twice a second, whether the window still exists, and an error handler in place for
// the whole run takes any error that says the window is gone; either way the program ends with
// status 0, as a normal close does, and says nothing.
#include "platform.h"

#include "gl.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned WATCH_INTERVAL_MS = 500;
// How long after the menu closed its window is looked for: after the toolkit's own work on
// its windows for that batch of events is done.
constexpr unsigned STRAY_MENU_CHECK_MS = 100;
// The ids our connection gave its first windows lie this close above the program's window,
// far below any other client's.
constexpr Window OWN_WINDOW_IDS = 4096;
// How long after the menu opened its window is exposed again and given the pointer: by then
// the server shows it.
constexpr unsigned MENU_SHOWN_MS = 50;
constexpr int MENU_SHOWN_TRIES = 10;

Display* g_display = nullptr;  // the toolkit's connection
Window g_window = 0;           // the program's window
bool g_window_gone = false;    // set by the error handler while a query is under way
XErrorHandler g_toolkit_errors = nullptr;  // the handler in place before ours: every other error

int note_missing_window(Display*, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        g_window_gone = true;
    }
    return 0;
}

// For as long as the program runs: an error saying the program's own window is gone (another
// client destroyed it while a frame was being presented, say) ends the program with status 0,
// as a normal close does; every other error goes to the handler that was there before.
int end_when_window_gone(Display* display, XErrorEvent* error)
{
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == g_window) {
        // Ended at once, without the toolkit's clean-up at exit: inside an error handler the
        // connection is held, and that clean-up would wait on it for ever. Every printed line
        // has already been flushed.
        std::_Exit(EXIT_SUCCESS);
    }
    return g_toolkit_errors != nullptr ? g_toolkit_errors(display, error) : 0;
}


// Asks for the window's attributes with errors caught here rather than by the toolkit's
// handler, and waits for the answer.
bool window_exists()
{
    g_window_gone = false;
    XSync(g_display, False);
    const auto previous = XSetErrorHandler(note_missing_window);
    XWindowAttributes attributes;
    const Status found = XGetWindowAttributes(g_display, g_window, &attributes);
    XSync(g_display, False);
    XSetErrorHandler(previous);
    return found != 0 && !g_window_gone;
}

void check_window(int)
{
    if (!window_exists()) {
        // The toolkit's clean-up at exit destroys the window again; that error, expected
        // now, is passed over rather than reported as a failure.
        XSetErrorHandler(note_missing_window);
        std::exit(EXIT_SUCCESS);
    }
    glutTimerFunc(WATCH_INTERVAL_MS, check_window, 0);
}

bool (*g_menu_in_use)() = nullptr;  // asked when a timer set as the menu opened or closed runs

bool is_own_menu_window(Window window)
{
    if (window < g_window || window >= g_window + OWN_WINDOW_IDS) {
        return false;
    }
    char* name = nullptr;
    const bool named = XFetchName(g_display, window, &name) != 0 && name != nullptr &&
                       std::strcmp(name, TOOLKIT_MENU_WINDOW_NAME) == 0;
    if (name != nullptr) {
        XFree(name);
    }
    return named;
}

// Calls `act` on each of the program's own menu windows that is mapped; how many there were.
int for_each_shown_menu_window(void (*act)(Window))
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(g_display, DefaultRootWindow(g_display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    int shown = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (is_own_menu_window(children[i]) && XGetWindowAttributes(g_display, children[i], &attributes) != 0 &&
            attributes.map_state != IsUnmapped) {
            act(children[i]);
            ++shown;
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    XFlush(g_display);
    return shown;
}

void unmap(Window window)
{
    XUnmapWindow(g_display, window);
}

void close_stray_menu(int)
{
    if (g_menu_in_use != nullptr && !g_menu_in_use()) {
        for_each_shown_menu_window(unmap);
    }
}

// The pointer taken for the menu's window: the program's own windows still get their own
// events, and a click anywhere else goes to the menu, which ends it.
void hold_pointer(Window window)
{
    XGrabPointer(g_display, window, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
}

// The whole menu window exposed again, so the toolkit paints it, and the pointer held for it.
void paint_and_hold_pointer(Window window)
{
    XClearArea(g_display, window, 0, 0, 0, 0, True);
    hold_pointer(window);
}

// While the menu is open its hold on the pointer is taken again, MENU_SHOWN_MS apart: a hold the
// toolkit let go with the release of the press that opened it, or one another client had for a
// moment when it was asked for, comes back.
int g_menu_opening = 0;  // counts the menu's openings: a tick of an earlier one's timer ends it

void keep_holding(int opening)
{
    if (opening == g_menu_opening && g_menu_in_use != nullptr && g_menu_in_use()) {
        for_each_shown_menu_window(hold_pointer);
        glutTimerFunc(MENU_SHOWN_MS, keep_holding, opening);
    }
}

// `tries` counts the looks: an open menu whose window the server does not show yet (a busy
// toolkit maps it late) is looked for again, a few times.
void settle_shown_menu(int tries)
{
    if (g_menu_in_use == nullptr || !g_menu_in_use()) {
        return;
    }
    if (for_each_shown_menu_window(paint_and_hold_pointer) > 0) {
        glutTimerFunc(MENU_SHOWN_MS, keep_holding, g_menu_opening);
    } else if (tries + 1 < MENU_SHOWN_TRIES) {
        glutTimerFunc(MENU_SHOWN_MS, settle_shown_menu, tries + 1);
    }
}

}  // namespace

void watch_window_lifetime()
{
    g_display = glXGetCurrentDisplay();
    g_window = glXGetCurrentDrawable();
    if (g_display != nullptr && g_window != 0) {
        g_toolkit_errors = XSetErrorHandler(end_when_window_gone);
        glutTimerFunc(WATCH_INTERVAL_MS, check_window, 0);
    }
}

bool input_waiting()
{
    // Events read from the connection and not yet handled, or waiting on it (read without
    // flushing, so asking costs no round trip).
    return g_display != nullptr && XEventsQueued(g_display, QueuedAfterReading) > 0;
}

void settle_opened_menu(bool (*menu_in_use)())
{
    // The press's own hold on the pointer ends; from here the pointer's events go to the
    // window under it, which is the menu's once it lies there. A moment later, when the server
    // shows the menu's window, it is exposed again so the toolkit paints it, and it takes the
    // pointer for clicks outside the program's windows.
    if (g_display != nullptr && g_window != 0) {
        g_menu_in_use = menu_in_use;
        ++g_menu_opening;
        XUngrabPointer(g_display, CurrentTime);
        XFlush(g_display);
        glutTimerFunc(MENU_SHOWN_MS, settle_shown_menu, 0);
    }
}

void settle_closed_menu(bool (*menu_in_use)())
{
    // The pointer held for the menu is let go at once; a menu window left behind is looked
    // for once the toolkit is done with this batch of events.
    if (g_display != nullptr && g_window != 0) {
        g_menu_in_use = menu_in_use;
        XUngrabPointer(g_display, CurrentTime);
        XFlush(g_display);
        glutTimerFunc(STRAY_MENU_CHECK_MS, close_stray_menu, 0);
    }
}
