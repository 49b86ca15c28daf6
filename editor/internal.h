// Between the editor's own files (editor.cpp, view.cpp, interaction.cpp); the rest of the
// program includes editor.h only.
#pragma once

#include "editor.h"

// What a change of the drawing means for the interaction (interaction.cpp): the data may have
// settled (the listener is told when no button is held); the pick names no point now; the
// query point is gone with the triangle; a placing click found every place taken.
void editor_settled();
void interaction_drop_pick();
void interaction_forget_query();
void interaction_refuse_click();
// The start-up view and interaction, for editor_reset.
void reset_view();
void reset_interaction();
