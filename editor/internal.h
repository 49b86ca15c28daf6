// Between the editor's own files (editor.cpp, view.cpp, interaction.cpp); the rest of the
// program includes editor.h only.
#pragma once

#include "editor.h"

// Tells the listener the data may have settled, when no button is held.
void editor_settled();
// The start-up view and interaction, for editor_reset.
void reset_view();
void reset_interaction();
// A press starts a new click: the refusal of the last one is forgotten.
void editor_forget_refusal();
