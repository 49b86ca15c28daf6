// The undo history, the one for the drawing and the lesson: undo and redo of the entered data,
// as whole copies of the drawing kept in a ring, beneath them the lesson's last change of steps.
// The editor tells it whenever the data may have settled (it registers as the editor's
// listener); the keys undo and redo.
#pragma once

constexpr int HISTORY_STEPS = 128;  // undo steps kept; the oldest is dropped first
// The editor's listener: records a step when the entered data differs from the last step.
void history_checkpoint();
// Undo and redo; false when there is nothing to undo or redo.
bool history_undo();
bool history_redo();
void reset_history();
// Undo and redo start anew at another step: the lesson's last change of steps (a step added or
// deleted, a lesson opened) stands beneath every change within the step, so undo past the last
// of them takes it back, and redo does it again while nothing has changed since.
void history_start_step(bool lesson_undoable, bool lesson_redoable);
int undo_steps();
int redo_steps();
