// What differs between the window systems the program runs on, behind plain calls.
#pragma once

// Ends the program, as closing its window does, once its window is gone by any other means
// (another client destroying it, say), which the toolkit does not report on every window
// system. Called once, right after the window is created, with its context current. Where
// the toolkit reports every way a window can go, it does nothing.
void watch_window_lifetime();
// True when more input waits in the toolkit's queue behind the event being handled: a frame
// drawn now would be replaced by the next one before anybody saw it. Always false where the
// window system cannot tell.
bool input_waiting();
// The help's last line: how a session ends and what is kept of it, where the program runs.
#if defined(__EMSCRIPTEN__)
constexpr char SESSION_HELP[] = "The page's address keeps the drawing; Ctrl+S downloads it.";
#else
constexpr char SESSION_HELP[] = "Closing the window ends the program; Ctrl+S saves first.";
#endif
// The name freeglut gives its menu windows (the tests of the real window look for it too).
constexpr char TOOLKIT_MENU_WINDOW_NAME[] = "freeglut menu";
// Called as the toolkit's menu opens, under the button that opened it:
// - it lets the menu's own window have the pointer, so that moving onto an entry with the
//   button still held and releasing it there chooses the entry (a press, a move, a release:
//   the usual way with context menus). On X11 the press gives its window the pointer until
//   the release, and freeglut's menu, which follows only its own window's pointer, would see
//   neither the move nor the release;
// - a moment later, with the menu still open (`menu_in_use` is asked then), it has the menu's
//   window painted again: on an X server without a window manager freeglut often draws a
//   newly shown menu before the server shows it, and the menu would stay black until the
//   pointer crossed it;
// - and it holds the pointer for the menu, the program's own windows still getting their own
//   events: a click outside the program's windows goes to the menu, which it ends. Without a
//   window manager freeglut's menu never hears that click and would stay open.
// Nothing where the toolkit needs none of it.
void settle_opened_menu(bool (*menu_in_use)());
// Called as the toolkit's menu closes: the pointer held for it is let go, and its window is
// not left on screen: a quick chord (the right button pressed, a left click, the right
// released, all in one batch) can leave freeglut's menu window mapped with no menu active, an
// unpainted rectangle that takes every click over it. `menu_in_use` is asked at the time of
// the check, a moment later. Nothing where the toolkit does not leave one.
void settle_closed_menu(bool (*menu_in_use)());
