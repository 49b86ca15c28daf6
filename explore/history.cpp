// Undo and redo of the entered data. The whole editable state is a few kilobytes of fixed
// arrays, so a step is a copy of it (a snapshot) taken before a change, kept in a bounded
// ring; redo is a second stack of copies. No per-change inverse to keep in step with the
// changes: comparing the data after each frame with the last snapshot finds every change,
// whatever made it (a click, a drag, a deletion, or "Clear" and a mode switch discarding
// data), and a drag, press to release, is one step because nothing is recorded while a
// button is held.
#include "explore.h"

#include "../app/app.h"
#include "../platform/gl.h"
#include "../render/render.h"

namespace {

struct Snapshot {
    int mode;                                // the mode the data belongs to
    Point2 points[MAX_POINTS];
    int point_count;
    Point2 triangle[TRIANGLE_VERTICES];
    int triangle_count;
};

Snapshot g_last = {MODE_NONE, {}, 0, {}, 0};  // the data as of the last step (start-up: empty)
Snapshot g_undo[HISTORY_STEPS];               // ring of states before each step, oldest first
int g_undo_first = 0;                         // index of the oldest in the ring
int g_undo_count = 0;                         // steps that can be undone
Snapshot g_redo[HISTORY_STEPS];               // states undone, most recent last
int g_redo_count = 0;
bool g_left_held = false;                     // a drag or a click is under way while held
bool g_middle_held = false;

Snapshot current_state()
{
    Snapshot s{g_mode, {}, g_point_count, {}, g_triangle_count};
    for (int i = 0; i < g_point_count; ++i) {
        s.points[i] = g_points[i];
    }
    for (int i = 0; i < g_triangle_count; ++i) {
        s.triangle[i] = g_triangle[i];
    }
    return s;
}

bool same_point(Point2 a, Point2 b)
{
    return a.x == b.x && a.y == b.y;
}

// True when the editor's data is that of the snapshot. Compared in place: this runs after
// every frame, and a copy is taken only when something changed.
bool editor_holds(const Snapshot& s)
{
    if (g_point_count != s.point_count || g_triangle_count != s.triangle_count) {
        return false;
    }
    for (int i = 0; i < s.point_count; ++i) {
        if (!same_point(g_points[i], s.points[i])) {
            return false;
        }
    }
    for (int i = 0; i < s.triangle_count; ++i) {
        if (!same_point(g_triangle[i], s.triangle[i])) {
            return false;
        }
    }
    return true;
}

void push_undo(const Snapshot& s)
{
    if (g_undo_count == HISTORY_STEPS) {
        g_undo_first = (g_undo_first + 1) % HISTORY_STEPS;  // drop the oldest
        --g_undo_count;
    }
    g_undo[(g_undo_first + g_undo_count) % HISTORY_STEPS] = s;
    ++g_undo_count;
}

Snapshot pop_undo()
{
    --g_undo_count;
    return g_undo[(g_undo_first + g_undo_count) % HISTORY_STEPS];
}

// Puts a snapshot into the editor. A snapshot always keeps the rule of its mode (it was
// taken after a frame had made the data follow the mode), and the selection is dropped, so
// it never names a point that is gone; the next hover picks again.
void restore(const Snapshot& s)
{
    g_mode = s.mode;
    for (int i = 0; i < MAX_POINTS; ++i) {
        g_points[i] = i < s.point_count ? s.points[i] : Point2{0.0, 0.0};
    }
    g_point_count = s.point_count;
    for (int i = 0; i < s.triangle_count; ++i) {
        g_triangle[i] = s.triangle[i];
    }
    g_triangle_count = s.triangle_count;
    g_query = QueryPoint{0.0, 0.0, 0.0};
    g_selected = NO_SELECTION;
    g_last = s;
    glutPostRedisplay();
}

// Before undoing or redoing, whatever changed since the last frame (a deletion, a mode
// just chosen) becomes a step of its own, exactly as the next frame would record it.
bool settle()
{
    if (g_left_held || g_middle_held) {
        return false;  // not in the middle of a drag
    }
    apply_mode_to_data();
    history_checkpoint();
    return true;
}

}  // namespace

void note_button(int button, int state)
{
    if (button == GLUT_LEFT_BUTTON) {
        g_left_held = state == GLUT_DOWN;
    } else if (button == GLUT_MIDDLE_BUTTON) {
        g_middle_held = state == GLUT_DOWN;
    }
}

void history_checkpoint()
{
    if (g_left_held || g_middle_held) {
        return;
    }
    if (editor_holds(g_last)) {
        // The mode may have changed with no data lost; an undo later returns to it.
        g_last.mode = g_mode;
        return;
    }
    push_undo(g_last);
    g_redo_count = 0;  // a new change drops what was undone
    g_last = current_state();
}

bool history_undo()
{
    if (!settle() || g_undo_count == 0) {
        return false;
    }
    g_redo[g_redo_count++] = g_last;
    restore(pop_undo());
    return true;
}

bool history_redo()
{
    if (!settle() || g_redo_count == 0) {
        return false;
    }
    push_undo(g_last);
    restore(g_redo[--g_redo_count]);
    return true;
}

void reset_history()
{
    g_last = Snapshot{MODE_NONE, {}, 0, {}, 0};
    g_undo_first = 0;
    g_undo_count = 0;
    g_redo_count = 0;
    g_left_held = false;
    g_middle_held = false;
}

int undo_steps()
{
    return g_undo_count;
}

int redo_steps()
{
    return g_redo_count;
}
