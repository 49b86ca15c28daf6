// The exploring keys: an opt-in layer over the editor. Keys switch overlays on and off (help,
// tangents, curve samples, labelled barycentric weights), delete the picked point, undo and
// redo changes to the entered data, and scale the curve's tangents. With no key pressed
// nothing here draws, prints or changes anything: the program is exactly as it is without it.
//
// The rest of the program calls in at one place: main registers the layer, which hands the
// toolkit its keyboard callbacks, the frame renderer its overlays (drawn last on every frame)
// and the editor its undo history (told whenever the data settles). Building with
// -DSPLINE_EXPLORE=OFF leaves the layer out; registering it then does nothing.
#pragma once

// Registers the keyboard callbacks with the toolkit (key auto-repeat ignored, so that holding
// a key down toggles its overlay once), the overlays with the frame renderer and the undo
// history as the editor's listener.
void register_exploring_keys();
// A message on the status line (shown even while the status line is off) until the next key
// or button, as a write's message is: for what the program has to say about a drawing it
// opened.
void show_message(const char* message);
