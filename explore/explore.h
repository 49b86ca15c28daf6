// The exploring keys: an opt-in layer over the editor. Keys switch overlays on and off (help,
// tangents, curve samples, labelled barycentric weights), delete the picked point, undo and
// redo changes to the entered data, and scale the curve's tangents. With no key pressed
// nothing here draws, prints or changes anything: the program is exactly as it is without it.
//
// The rest of the program calls in at four places: main registers the keys, the button
// handler reports which buttons are held, the frame renderer calls explore_frame last, and
// the Hermite curve multiplies its tangents by tangent_scale().
#pragma once

// Registers the keyboard callbacks with the toolkit, with key auto-repeat ignored so that
// holding a key down toggles its overlay once.
void register_exploring_keys();

// The toolkit's keyboard callbacks: ordinary keys (with Ctrl, the control characters) and
// special keys (F1).
void on_key(unsigned char key, int x, int y);
void on_special_key(int key, int x, int y);

// The button handler reports every button event first: while the left or middle button is
// held, a drag is under way and the history waits for its end to record it as one step.
void note_button(int button, int state);

// Called by the frame renderer after the frame is drawn and before it is presented: records
// a history step when the entered data changed since the last step, then draws the
// overlays that are switched on. With every overlay off and the tangent scale at 1 it
// issues no OpenGL call at all.
void explore_frame();

// The factor every curve tangent is multiplied by: 1 (the program's own rule) unless the
// [ and ] keys changed it.
double tangent_scale();

// Puts every overlay, the tangent scale and the history back to how the program starts
// (for tests that run many sequences in one process).
void reset_exploring();

// ---- For the tests: what is switched on, and the history's size.
struct OverlayState {
    bool help;
    bool tangents;
    bool samples;
    bool barycentric;
};
OverlayState overlay_state();
int undo_steps();
int redo_steps();
constexpr int HISTORY_STEPS = 128;  // undo steps kept; the oldest is dropped first

// ---- Between the files of explore/ (keys.cpp, history.cpp, overlays.cpp).
// Records a step when the entered data differs from the last step (not while a button is held).
void history_checkpoint();
// Undo and redo; false when there is nothing to undo or redo.
bool history_undo();
bool history_redo();
void reset_history();
// The help text, from the same table as the key bindings (so they cannot drift apart): one
// line each, the keys or mouse action and what it does.
struct HelpLine {
    const char* keys;
    const char* text;
};
int help_line_count();
HelpLine help_line(int i);
// Draws the overlays that are on; nothing at all when none is and the scale is 1.
void draw_overlays();
