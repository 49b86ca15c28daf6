// The undo history: undo and redo of the entered data, as whole copies of the drawing kept in
// a ring. The editor tells it whenever the data may have settled (it registers as the editor's
// listener); the keys undo and redo.
#pragma once

constexpr int HISTORY_STEPS = 128;  // undo steps kept; the oldest is dropped first
// The editor's listener: records a step when the entered data differs from the last step.
void history_checkpoint();
// Undo and redo; false when there is nothing to undo or redo.
bool history_undo();
bool history_redo();
void reset_history();
int undo_steps();
int redo_steps();
