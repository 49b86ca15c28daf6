// The exploring keys: an opt-in layer over the editor. Keys switch overlays on and off (help,
// tangents, curve samples, labelled barycentric weights), delete the picked point, undo and
// redo changes to the entered data, and scale the curve's tangents. With no key pressed
// nothing here draws, prints or changes anything: the program is exactly as it is without it.
//
// The rest of the program calls in at two places only: main registers the layer, and the
// frame renderer draws its overlays last. Building with -DSPLINE_EXPLORE=OFF leaves the layer
// out; these two calls then do nothing.
#pragma once

// Registers the keyboard callbacks with the toolkit (key auto-repeat ignored, so that holding
// a key down toggles its overlay once) and the undo history as the editor's listener.
void register_exploring_keys();

// Called by the frame renderer after the frame is drawn and before it is presented: draws
// the overlays that are switched on. With every overlay off and the tangent scale at 1 it
// issues no OpenGL call at all.
void draw_exploring_overlays();
