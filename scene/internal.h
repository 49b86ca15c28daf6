// Between the scene's own files: the layout pass, run once the mathematics of the frame is done.
#pragma once

#include "scene.h"

// Places every text and panel of the scene, by priority, clear of every mark and of each other.
void lay_out_scene(Scene* s);
// The help's panel (help_layout.cpp), or the note that the window is too small for it.
void lay_out_help(Scene* s);
