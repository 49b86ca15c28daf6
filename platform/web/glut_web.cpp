// The toolkit in the browser: the GLUT calls the program makes, answered over the page's
// canvas (platform/web/index.html), so the program's own code is the same in both builds.
// The page draws what WebGL cannot: the menu (an HTML element), the text (a 2D canvas over
// the GL one) and the printed lines (a log below the canvas). Pointer positions come from
// the browser's own events, in CSS pixels, the program's coordinates.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include "../capture.h"
#include "batches.h"
#include "../fonts.h"
#include "key_names.h"
#include "toolkit.h"

#include <cmath>
#include <cstring>
#include <vector>

// What the page does for the toolkit (window.splinePage in page.js, index.html's script).
// In platform/web/library_spline.js.
extern "C" void spline_page_create_context(int width, int height);
// A run of text starts at (x, y) in the colour given.
EM_JS(void, page_text_start, (int x, int y, float r, float g, float b), {
    window.splinePage.textStart(x, y, [r, g, b]);
});
EM_JS(void, page_set_title, (const char* title), { window.splinePage.nameWindow(UTF8ToString(title)); });
// The canvas's CSS pixels and its device pixels per pixel of the program's (1 and the
// screen's ratio at 1:1; more with Fit), and its place in the page.
EM_JS(double, page_canvas_scale, (), { return window.splinePage.scale(); });
EM_JS(double, page_device_scale, (), { return window.splinePage.deviceScale(); });
EM_JS(double, page_canvas_left, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, page_canvas_top, (), { return Module.canvas.getBoundingClientRect().top; });
EM_JS(void, page_add_menu_entry, (const char* label, int value), {
    window.splinePage.addMenuEntry(UTF8ToString(label), value);
});
EM_JS(void, page_open_menu, (int x, int y), { window.splinePage.openMenu(x, y); });
EM_JS(int, page_menu_open, (), { return window.splinePage.menuOpen() ? 1 : 0; });
EM_JS(int, page_focus_keeps_keys, (), { return window.splinePage.focusKeepsKeys() ? 1 : 0; });
EM_JS(void, page_text_char, (int cell, int size, int character), {
    window.splinePage.textChar(cell, size, character);
});
EM_JS(void, page_present, (), { window.splinePage.present(); });
// Ctrl+S, Ctrl+E and Ctrl+P: the page downloads the drawing (0), its picture (1) or the handout (2).
EM_JS(void, page_keep, (int what), { window.splinePage.keep(what); });

namespace {

// Ctrl+Z and Ctrl+Y as the toolkit hands them over (their control characters): the only
// keys with Ctrl the page takes from the browser, as undo and redo.
constexpr unsigned char CTRL_Z = ctrl_key('z');
constexpr unsigned char CTRL_S = ctrl_key('s');  // Ctrl+S and Ctrl+E, which the page answers
constexpr unsigned char CTRL_E = ctrl_key('e');
constexpr unsigned char CTRL_P = ctrl_key('p');  // and Ctrl+P: the handout, instead of printing the page
constexpr unsigned char CTRL_Y = ctrl_key('y');
constexpr int MAX_BUTTONS = 3;
constexpr const char* CANVAS = "#canvas";

struct Toolkit {
    void (*display)() = nullptr;
    void (*reshape)(int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    void (*motion)(int, int) = nullptr;
    void (*passive)(int, int) = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*menu)(int) = nullptr;
    void (*menu_status)(int, int, int) = nullptr;
    int menu_button = -1;
    int width = 300;
    int height = 300;
    bool redisplay_pending = false;
    bool ignore_repeat = false;
    bool held[MAX_BUTTONS] = {false, false, false};
    int modifiers = 0;  // of the event being handled
    int pointer_x = 0;
    int pointer_y = 0;
    bool pointer_known = false;  // a mouse event has placed the pointer
};

Toolkit g_toolkit;

int modifiers_of(bool shift, bool ctrl, bool alt)
{
    return (shift ? GLUT_ACTIVE_SHIFT : 0) | (ctrl ? GLUT_ACTIVE_CTRL : 0) | (alt ? GLUT_ACTIVE_ALT : 0);
}

int glut_button(unsigned short dom_button)
{
    switch (dom_button) {
    case 0: return GLUT_LEFT_BUTTON;
    case 1: return GLUT_MIDDLE_BUTTON;
    case 2: return GLUT_RIGHT_BUTTON;
    default: return -1;
    }
}

bool any_held()
{
    for (bool held : g_toolkit.held) {
        if (held) {
            return true;
        }
    }
    return false;
}

// The pointer in the canvas's CSS pixels, from the event's own place in the page (also for
// events on the whole window, as a drag leaving the canvas sends), whole pixels as the desktop
// toolkit reports them.
// The event's place in the program's pixels: whole pixels, as the desktop toolkit reports them.
int event_x(const EmscriptenMouseEvent* event)
{
    return static_cast<int>(std::floor((event->clientX - page_canvas_left()) / page_canvas_scale()));
}

int event_y(const EmscriptenMouseEvent* event)
{
    return static_cast<int>(std::floor((event->clientY - page_canvas_top()) / page_canvas_scale()));
}

void note_pointer(const EmscriptenMouseEvent* event)
{
    g_toolkit.pointer_x = event_x(event);
    g_toolkit.pointer_y = event_y(event);
    g_toolkit.pointer_known = true;
    g_toolkit.modifiers = modifiers_of(event->shiftKey, event->ctrlKey, event->altKey);
}

// Whether a move lands on the whole pixel the pointer is already on: the browser reports
// moves of a fraction of a pixel, which the desktop's X server never sends, and each would
// be handed on as a move to the same place (and print the same line again).
bool on_the_same_pixel(const EmscriptenMouseEvent* event)
{
    return g_toolkit.pointer_known && event_x(event) == g_toolkit.pointer_x && event_y(event) == g_toolkit.pointer_y;
}

// The mouse's steps as the desktop toolkit hands them to the program, at the pointer's place:
// a button pressed, released, and the pointer moved (a drag with a button held, a hover over
// the canvas with none). Mouse, touch and pen all come through here.
void press(int button)
{
    g_toolkit.held[button] = true;
    if (g_toolkit.mouse != nullptr) {
        g_toolkit.mouse(button, GLUT_DOWN, g_toolkit.pointer_x, g_toolkit.pointer_y);
    }
}

void release(int button)
{
    if (!g_toolkit.held[button]) {
        return;
    }
    g_toolkit.held[button] = false;
    if (g_toolkit.mouse != nullptr) {
        g_toolkit.mouse(button, GLUT_UP, g_toolkit.pointer_x, g_toolkit.pointer_y);
    }
}

void moved()
{
    const int x = g_toolkit.pointer_x;
    const int y = g_toolkit.pointer_y;
    if (any_held()) {
        if (g_toolkit.motion != nullptr) {
            g_toolkit.motion(x, y);
        }
    } else if (x >= 0 && y >= 0 && x < g_toolkit.width && y < g_toolkit.height && g_toolkit.passive != nullptr) {
        g_toolkit.passive(x, y);
    }
}

// As the desktop toolkit: the menu takes the pointer, and with it every button held (a touch
// or pen drag, a mouse drag when the menu key is pressed): the program hears the menu open and
// ends its drags then, so no release it would never hear is left waiting. The status callback
// hears it open.
void open_menu_at(int x, int y)
{
    for (bool& held : g_toolkit.held) {
        held = false;
    }
    if (g_toolkit.menu_status != nullptr) {
        g_toolkit.menu_status(GLUT_MENU_IN_USE, x, y);
    }
    page_open_menu(x, y);
}

EM_BOOL on_mouse_down(int, const EmscriptenMouseEvent* event, void*)
{
    const int button = glut_button(event->button);
    if (button < 0) {
        return EM_TRUE;
    }
    if (page_menu_open()) {
        // As the desktop toolkit: the press that closes the menu is the menu's, and the program
        // never hears it; but the button is down, so the moves while it is held are a drag and
        // its release is told. The page closes the menu right after this.
        if (button != g_toolkit.menu_button) {
            g_toolkit.held[button] = true;
        }
        return EM_TRUE;
    }
    note_pointer(event);
    if (button == g_toolkit.menu_button && g_toolkit.menu != nullptr) {
        open_menu_at(g_toolkit.pointer_x, g_toolkit.pointer_y);
        return EM_TRUE;
    }
    press(button);
    return EM_TRUE;
}

EM_BOOL on_mouse_up(int, const EmscriptenMouseEvent* event, void*)
{
    const int button = glut_button(event->button);
    if (button < 0 || !g_toolkit.held[button]) {
        return EM_FALSE;
    }
    note_pointer(event);
    release(button);
    return EM_TRUE;
}

// With a button held the canvas follows the pointer anywhere, as the desktop's pointer grab
// does; with none, only moves over the canvas count.
EM_BOOL on_mouse_move(int, const EmscriptenMouseEvent* event, void*)
{
    if (page_menu_open() || on_the_same_pixel(event)) {
        return EM_FALSE;
    }
    note_pointer(event);
    moved();
    return EM_FALSE;
}

// The key as the desktop toolkit hands it over: an ordinary key's character (with Ctrl a
// letter's control character), or a special key's code; 0 for neither.
struct Key {
    unsigned char ordinary;
    int special;
};

Key key_of(const EmscriptenKeyboardEvent* event)
{
    const char* name = event->key;
    for (const WebKeyName& n : WEB_KEY_NAMES) {
        if (std::strcmp(name, n.name) == 0) {
            return Key{n.ordinary, n.special};
        }
    }
    if (name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
        const int number = name[2] == '\0' ? name[1] - '0' : (name[1] - '0') * 10 + (name[2] - '0');
        if (number >= 1 && number <= WEB_FUNCTION_KEYS) {
            return Key{0, GLUT_KEY_F1 + number - 1};
        }
    }
    if (name[0] != '\0' && name[1] == '\0' && static_cast<unsigned char>(name[0]) < 128) {
        const char c = name[0];
        if (event->ctrlKey && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return Key{ctrl_key(c), 0};
        }
        return Key{static_cast<unsigned char>(c), 0};
    }
    return Key{0, 0};
}

EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* event, void*)
{
    if (page_menu_open()) {
        return EM_FALSE;  // the menu's own keys
    }
    if (page_focus_keeps_keys()) {
        return EM_FALSE;  // a button, a field or the log has the focus: the keys are its own
    }
    if (std::strcmp(event->key, "Tab") == 0) {
        return EM_FALSE;  // Tab and Shift+Tab move the focus on from the canvas
    }
    // The menu's keys, as the common convention has them: ContextMenu and Shift+F10 open it
    // where the pointer last was, or in the canvas's middle before it has been anywhere.
    if (g_toolkit.menu != nullptr &&
        (std::strcmp(event->key, "ContextMenu") == 0 || (std::strcmp(event->key, "F10") == 0 && event->shiftKey))) {
        if (!event->repeat) {
            open_menu_at(g_toolkit.pointer_known ? g_toolkit.pointer_x : g_toolkit.width / 2,
                         g_toolkit.pointer_known ? g_toolkit.pointer_y : g_toolkit.height / 2);
        }
        return EM_TRUE;
    }
    const Key key = key_of(event);
    if (key.ordinary == 0 && key.special == 0) {
        return EM_FALSE;
    }
    // Keeping the drawing is the page's in the browser: a download instead of the browser's
    // own saving of the page.
    if ((key.ordinary == CTRL_S || key.ordinary == CTRL_E || key.ordinary == CTRL_P) && !event->metaKey) {
        if (!event->repeat) {
            page_keep(key.ordinary == CTRL_S ? 0 : key.ordinary == CTRL_E ? 1 : 2);
        }
        return EM_TRUE;
    }
    // The browser's own meaning of a key the page hands over is suppressed (Backspace going
    // back, F1 opening help); the browser keeps its shortcuts with Ctrl or Meta but these.
    const bool ours = !event->metaKey && (!event->ctrlKey || key.ordinary == CTRL_Z || key.ordinary == CTRL_Y);
    if (event->repeat && g_toolkit.ignore_repeat) {
        return ours ? EM_TRUE : EM_FALSE;
    }
    g_toolkit.modifiers = modifiers_of(event->shiftKey, event->ctrlKey, event->altKey);
    if (key.ordinary != 0 && g_toolkit.keyboard != nullptr) {
        g_toolkit.keyboard(key.ordinary, g_toolkit.pointer_x, g_toolkit.pointer_y);
    } else if (key.special != 0 && g_toolkit.special != nullptr) {
        g_toolkit.special(key.special, g_toolkit.pointer_x, g_toolkit.pointer_y);
    }
    return ours ? EM_TRUE : EM_FALSE;
}

EM_BOOL on_frame(double, void*)
{
    g_toolkit.redisplay_pending = false;
    if (g_toolkit.display != nullptr) {
        g_toolkit.display();
    }
    return EM_FALSE;  // one frame per request
}

double device_scale()
{
    const double scale = page_device_scale();
    return scale > 0.0 ? scale : 1.0;
}

// A timer asked for and not yet run: what to call, with what.
struct PendingTimer {
    void (*callback)(int);
    int value;
};

void on_timer(void* data)
{
    PendingTimer* timer = static_cast<PendingTimer*>(data);
    const PendingTimer due = *timer;
    delete timer;
    due.callback(due.value);
}

}  // namespace

bool web_display_now()
{
    if (g_toolkit.display == nullptr) {
        return false;
    }
    g_toolkit.display();
    return true;
}

// ---- Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void spline_web_menu_choose(int value)
{
    if (g_toolkit.menu != nullptr) {
        g_toolkit.menu(value);
    }
}

// Touch and pen, as the page has made them into the mouse's steps (it tells a tap, a drag and
// a long press apart): the pointer over (x, y) with no button (the pick a hover makes, which
// touch has no other way to make), the left button pressed or released there, a move with it
// held, or the menu opened there.
EMSCRIPTEN_KEEPALIVE void spline_web_touch(int step, int x, int y)
{
    enum { HOVER, PRESS, DRAG, RELEASE, MENU };
    if (page_menu_open()) {
        return;
    }
    g_toolkit.pointer_x = x;
    g_toolkit.pointer_y = y;
    g_toolkit.pointer_known = true;
    g_toolkit.modifiers = 0;
    switch (step) {
    case HOVER:
    case DRAG: moved(); break;  // a hover with no button held, a drag with the left one
    case PRESS: press(GLUT_LEFT_BUTTON); break;
    case RELEASE: release(GLUT_LEFT_BUTTON); break;
    case MENU:
        if (!any_held() && g_toolkit.menu != nullptr) {
            open_menu_at(x, y);
        }
        break;
    default: break;
    }
}

// The page has given the canvas another backing store (Fit pressed, the page zoomed, the window
// moved to another screen): the viewport and the point size follow it, and a frame is drawn.
EMSCRIPTEN_KEEPALIVE void spline_web_resized()
{
    if (g_toolkit.reshape != nullptr) {
        g_toolkit.reshape(g_toolkit.width, g_toolkit.height);
    }
    glutPostRedisplay();
}

EMSCRIPTEN_KEEPALIVE void spline_web_menu_closed(int x, int y)
{
    g_toolkit.pointer_x = x;
    g_toolkit.pointer_y = y;
    g_toolkit.pointer_known = true;
    if (g_toolkit.menu_status != nullptr) {
        g_toolkit.menu_status(GLUT_MENU_NOT_IN_USE, x, y);
    }
}

// ---- The toolkit's calls.
void* glutBitmap9By15 = nullptr;
void* glutBitmap8By13 = nullptr;

void glutInit(int*, char**) {}
void glutInitDisplayMode(unsigned int) {}
void glutInitWindowPosition(int, int) {}

void glutInitWindowSize(int width, int height)
{
    g_toolkit.width = width;
    g_toolkit.height = height;
}

int glutCreateWindow(const char* title)
{
    page_set_title(title);
    spline_page_create_context(g_toolkit.width, g_toolkit.height);
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, on_mouse_down);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_mouse_up);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_mouse_move);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, on_key_down);
    return 1;
}

// The page names itself after the drawing's title; the program names no window here.
void glutSetWindowTitle(const char*) {}
void glutDisplayFunc(void (*callback)()) { g_toolkit.display = callback; }
void glutReshapeFunc(void (*callback)(int, int)) { g_toolkit.reshape = callback; }
void glutMouseFunc(void (*callback)(int, int, int, int)) { g_toolkit.mouse = callback; }
void glutMotionFunc(void (*callback)(int, int)) { g_toolkit.motion = callback; }
void glutPassiveMotionFunc(void (*callback)(int, int)) { g_toolkit.passive = callback; }
void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { g_toolkit.keyboard = callback; }
void glutSpecialFunc(void (*callback)(int, int, int)) { g_toolkit.special = callback; }
void glutMenuStatusFunc(void (*callback)(int, int, int)) { g_toolkit.menu_status = callback; }
void glutIgnoreKeyRepeat(int ignore) { g_toolkit.ignore_repeat = ignore != 0; }
int glutGetModifiers() { return g_toolkit.modifiers; }

int glutCreateMenu(void (*callback)(int))
{
    g_toolkit.menu = callback;
    return 1;
}

void glutAddMenuEntry(const char* label, int value) { page_add_menu_entry(label, value); }
void glutAttachMenu(int button) { g_toolkit.menu_button = button; }

void glutPostRedisplay()
{
    if (!g_toolkit.redisplay_pending) {
        g_toolkit.redisplay_pending = true;
        emscripten_request_animation_frame(on_frame, nullptr);
    }
}

void glutSwapBuffers()
{
    spline_web_frame_done();  // the frame's end: nothing of it waits for the next one
    page_present();
}

// A timer: the browser's own, handing the callback its value back.
void glutTimerFunc(unsigned int milliseconds, void (*callback)(int), int value)
{
    PendingTimer* timer = new PendingTimer{callback, value};
    emscripten_set_timeout(on_timer, milliseconds, timer);
}

// The page's canvas keeps the size it was opened with; a request to change it is answered
// with that size.
void glutReshapeWindow(int, int)
{
    if (g_toolkit.reshape != nullptr) {
        g_toolkit.reshape(g_toolkit.width, g_toolkit.height);
    }
}

void glutMainLoop()
{
    if (g_toolkit.reshape != nullptr) {
        g_toolkit.reshape(g_toolkit.width, g_toolkit.height);
    }
    glutPostRedisplay();
    emscripten_exit_with_live_runtime();
}

// ---- What WebGL's emulation of the old OpenGL lacks (the batches' vertices go to
// batches.cpp instead of the emulation).
void glRasterPos2i(GLint x, GLint y)
{
    // In the colour in force, as OpenGL's raster position takes the current colour.
    float rgb[3];
    spline_web_colour_in_force(rgb);
    page_text_start(x, y, rgb[0], rgb[1], rgb[2]);
}

void glutBitmapCharacter(void* font, int character)
{
    // The page draws a monospace face in the font's cells, at the font's height.
    const BitmapFontMetrics& face = font == GLUT_BITMAP_8_BY_13 ? FONT_8_BY_13_METRICS : FONT_9_BY_15_METRICS;
    page_text_char(face.cell, face.size, character);
}

}  // extern "C"

// The program works in its own pixels; the canvas's backing store has device pixels, so many
// to each of the program's as the page's scale and the screen's ratio make. The viewport is
// rounded as the page rounds the backing store: the whole window is exactly the whole canvas.
void spline_web_viewport(int x, int y, int width, int height)
{
    spline_web_draw_waiting();  // drawn where it was meant to go, with the matrices it was meant for
    const double scale = device_scale();
    glViewport(static_cast<GLint>(std::lround(x * scale)), static_cast<GLint>(std::lround(y * scale)),
               static_cast<GLsizei>(std::lround(width * scale)), static_cast<GLsizei>(std::lround(height * scale)));
}

void spline_web_point_size(float size)
{
    spline_web_draw_waiting();
    glPointSize(static_cast<GLfloat>(size * device_scale()));
}
