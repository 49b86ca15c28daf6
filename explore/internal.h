// Between the files of explore/ (keys, history, hands, the overlays) and their tests; the
// rest of the program includes explore.h only.
#pragma once

#include "explore.h"

#include "../document/document.h"
#include "../editor/editor.h"
#include "../history/history.h"
#include "../overlays/overlays.h"
#include "../scene/scene.h"

#include <cstddef>
#include <string>
#include <vector>

// The toolkit's keyboard callbacks: ordinary keys (with Ctrl, the control characters) and
// special keys (F1).
void on_key(unsigned char key, int x, int y);
void on_special_key(int key, int x, int y);
// What a key does with the toolkit's modifier bits (GLUT_ACTIVE_...) as they were when it was
// pressed: the callbacks above ask the toolkit for them; a benchmark hands them in.
void press_key(unsigned char key, int special, int modifiers);

// Whether lines and dots are drawn twice as wide (w: for a projector).
// Puts every overlay, the tangent scale and the history back to how the program starts
// (for tests that run many sequences in one process).
void reset_exploring();

// ---- The help text (keys.cpp), from the same table as the key bindings (so they cannot
// drift apart): one line each, the keys or mouse action and what it does (HelpLine, as the
// scene holds it).
int help_line_count();
HelpLine help_line(int i);

// The key bindings, for the facts the tests in other languages read: the ordinary key (or 0),
// the special key (or 0), whether Shift is held with Ctrl, whether Shift is held with a
// special key, and the name of the action, the same for every key bound to it.
struct KeyFact {
    unsigned char key;
    int special;
    bool ctrl_shift;
    bool shift;
    const char* action;
};
int key_binding_count();
KeyFact key_binding(int i);

// The keys as buttons (toolbar.cpp): one for each action of the key table, its first key with
// the modifiers it needs, and its line as the help shows it now (an action with no line of
// its own, such as ] beside [: its key and its name).
struct KeyButton {
    HelpLine line;
    const char* action;
    const char* group;  // the page's group of controls it stands in: its job (see key_group)
    bool offered;  // a page shows it as a button: not the saves (a page keeps drawings its own
                   // way), the arrows (a drag moves a point where there is no keyboard) nor
                   // typing u (a page has a field for it)
    unsigned char key;
    int special;
    bool ctrl;
    bool shift;
};
int key_button_count();
KeyButton key_button(int i);
// For a page that holds the program: the buttons it offers as JSON ([{"index", "action", "group",
// "keys", "text", "pressable", "pressed"}, ...]), and pressing one by its index, exactly as
// its key.
extern "C" const char* spline_key_buttons_text();
// For a page that draws from the keyboard (hands.cpp): the hand's state as JSON ({"mode":
// "points" or "triangle", "count", "steps": [the arrows' step, with Shift], "picked":
// {"number", "x", "y"} or null}), and letting go of
// what is picked as a hover away from everything does.
extern "C" const char* spline_hand_text();
extern "C" void spline_drop_pick();
// Whether the program takes the keys as typing (u, a weight, a caption or a title).
extern "C" int spline_typing();
// For a page that holds the program: what the last frame shows in numbers (readings.cpp), as
// JSON: {"mode", "points", "probe": {"on", "u", "weights": [{"point", "weight"}], "sum",
// "table"} or {"on", "hint"}, "joins": {"on", "joins", "length"} or {"on", "hint"}} for a curve,
// {"mode", "points", "triangle"} (the cursor's weights, as printed) for the triangle.
extern "C" const char* spline_readings_text();
extern "C" void spline_press_key_button(int i);

// ---- The hand on the curve (hands.cpp): the mouse hooks for the drags and Shift+click, and
// what the overlays and the status line show of them.
// The arrows' steps, in pixels: a point nudged, the page's cross moved (with Shift: far).
constexpr int NUDGE_NEAR_STEP = 1;
constexpr int NUDGE_FAR_STEP = 10;
MouseHooks hands_mouse_hooks();
void reset_hands();
// A tangent handle's end: the point it belongs to (or -1 for none) and which end, -1 for
// P - T/3, +1 for P + T/3.
struct HandleEnd {
    int point;
    int side;
};
// Whether the handles can be dragged now: t on, the Hermite curve in Hermite mode, two points.
bool handles_draggable();
// The handle end whose pick box holds (x, y), the first in point order, minus end first;
// none unless handles_draggable().
HandleEnd handle_end_at(double x, double y);
// The triangle vertex whose pick box holds (x, y), or -1; none unless b is on and the
// triangle complete.
int vertex_at(double x, double y);
// What is picked for a drag now: under the pointer, or being dragged.
HandleEnd picked_handle_end();
int picked_vertex();
// For a page with touch: whether a press where the pointer is would take hold of something to
// drag (a point, a handle end, a vertex), so a swipe from empty canvas can place nothing.
extern "C" int spline_press_would_drag();
// Moves the picked point by (dx, dy) pixels, kept inside the window; one undo step.
void nudge_picked_point(int dx, int dy);

// ---- The probe (probe.cpp): a parameter u along the chosen curve, 0 at its start and the
// number of pieces at its end.
// Whether the probe is on the curve: p on, the Hermite mode, two points or more.
bool probe_on_curve();
// u, within the curve as it now is.
double probe_parameter();
// Whether Space has the probe moving along the curve.
bool probe_moving();
// Hovering: u becomes the parameter of the curve's point nearest (x, y); drawn when it changes.
// With more input waiting the place is only noted: probe_settle looks its u up once the queue
// is empty, or before the next key or button acts.
void probe_follow(int x, int y);
void probe_settle();
// The keys: u steps by `by` (kept on the curve); Space sets it moving, and stops it.
void probe_step(double by);
void probe_start_or_stop();
// Where the pointer was when it last set u (true), or false when the keys, the timer or a
// typed u set it since.
bool probe_followed_place(Point2* place);
// u given exactly (kept on the curve); a moving probe stops there, and the probe is held there:
// hovering no longer moves it (the keys and Space still do) until probe_follow_pointer.
void probe_put(double u);
// Another step shown (its view brings its own place): a moving probe stops, and the pointer's
// place is forgotten.
void probe_stop();
void probe_follow_pointer();
void reset_probe();

// ---- Typing u exactly (typed_u.cpp): g, the number, Enter.
// Reads a typed u for a curve of `pieces` pieces: a plain decimal number from 0 to pieces;
// false with *why (a short line) otherwise.
bool read_u(const std::string& text, int pieces, double* u, std::string* why);
// Puts the probe (switched on if it is off) at the u `text` gives on the chosen curve; false
// with *why, nothing changed, when there is no curve or read_u refuses the text.
bool put_probe_at(const std::string& text, std::string* why);
bool typing_u();
void start_typing_u();
// The same for the weight of a point (from 0), typed as u is.
void start_typing_weight(int point);
// A key while typing: a digit, a point or a minus sign, Backspace, Enter (the probe goes
// there, or a message says why not) or Escape (the typing goes); every other key does nothing.
void type_u_key(unsigned char key, int special);
// The status line while typing: what is typed, and what Enter and Escape do.
void typed_u_prompt(char* out, std::size_t size);
void reset_typing_u();
// ---- Typing a lesson's words (typed_text.cpp): Ctrl+K the caption, Ctrl+T the title.
bool typing_words();
void start_typing_caption();
void start_typing_title();
// A key while typing: a character (added), Backspace, Enter (the words kept, or a message says
// why not) or Escape (the words as they were); every other key does nothing.
void type_words_key(unsigned char key, int special);
// The status line while typing, at most `room` pixels wide: the words' end, and the keys.
void typed_words_prompt(char* out, std::size_t size, int room);
void reset_typing_words();
// UTF-8 text as the fonts draw it, a byte a character: a character up to U+00FF as itself (the
// fonts' Latin-1), every other (and a C1 control) as "?".
void as_latin1(const std::string& text, char* out, size_t size);

// For a page that holds the program: the probe at the u of `text`; an empty string when it
// went there, else why not.
extern "C" const char* spline_probe_at(const char* text);

// ---- The handout (pictures.cpp): every step's picture made from the lesson's value, in order,
// and the lesson in the window as a handout; nothing in the running program changes. For a page
// that holds the program, the handout's HTML, valid until the next call.
std::vector<std::string> step_pictures(const LessonDocument& lesson);
std::string lesson_handout();
extern "C" const char* spline_handout_text();

// ---- Keeping the drawing (keeping.cpp): Ctrl+S, Ctrl+E and Ctrl+P, and the message saying where
// each write went (nullptr when there is none to show).
void save_drawing_to_file();
void export_picture_to_file();
void write_handout_to_file();
const char* keeping_message();
void forget_keeping_message();

// ---- What the layer hands each frame's scene (scene_inputs.cpp).
// The status line's text, shortened to `room` pixels where it can be (the pointer's place,
// then the count, left out); `handle` is the handle end picked now (picked_handle_end).
void status_text(HandleEnd handle, char* out, size_t size, int room);
// The layer's part of a frame's scene: the probe's place, the picks, the status line, the help.
void fill_scene_inputs(SceneInputs* in);
