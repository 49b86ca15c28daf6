// The probe on the curve: a parameter u along the chosen family's curve (0 at its start, the
// number of pieces at its end) that follows the pointer, steps by a sample or a piece from the
// keyboard and moves along the curve at a steady pace on a timer. Put at a number (a lesson's
// step that gives one, g, the page's field) it is held there: the pointer no longer moves it, so
// the place a teacher gave is the place kept, until the probe is switched on again. Only the parameter lives
// here; probe_overlay.cpp draws what makes the curve's point there. The place itself (u, and
// whether it is held) is the view's; what only the window's hand and timer know stays here.
#include "internal.h"

#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../platform/platform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned int PROBE_TICK_MS = 40;   // between the moving probe's steps: 25 a second
constexpr double PROBE_PACE = 0.5;            // pieces a second while it moves

bool g_followed = false;   // the pointer set u last, from g_followed_place
Point2 g_followed_place{0.0, 0.0};
bool g_follow_waiting = false;  // the pointer's last place, its u not looked up yet
bool g_settle_armed = false;    // a timer will look it up
bool g_moving = false;     // Space set it moving
int g_motion = 0;          // which run of the timer is the live one: a stopped run's tick ends it

int curve_pieces()
{
    return curve_piece_count(editor_polygon(), current_view().curve);
}

// Sets u, taken into the curve, and draws it when it changed.
void set_parameter(double u)
{
    const double within = std::clamp(u, 0.0, static_cast<double>(curve_pieces()));
    View view = current_view();
    if (within != view.probe_u) {
        view.probe_u = within;
        set_view(view);
        glutPostRedisplay();
    }
}

// The parameter of the curve's point nearest the pointer's last place.
double followed_parameter()
{
    static CurvePiece pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_pieces(editor_polygon(), current_view().curve, pieces);
    return nearest_on_pieces(pieces, count, g_followed_place);
}

void on_settle_tick(int)
{
    g_settle_armed = false;
    probe_settle();
}

void hold(bool held)
{
    View view = current_view();
    view.probe_held = held;
    set_view(view);
}

void on_probe_tick(int motion)
{
    if (motion != g_motion || !g_moving) {
        return;  // a run stopped, or replaced by a newer one
    }
    if (!probe_on_curve()) {
        g_moving = false;
        return;
    }
    const int pieces = curve_pieces();
    const double next = current_view().probe_u + PROBE_PACE * PROBE_TICK_MS / 1000.0;
    set_parameter(probe_parameter() >= pieces ? 0.0 : std::min(next, static_cast<double>(pieces)));
    glutTimerFunc(PROBE_TICK_MS, on_probe_tick, motion);
}

}  // namespace

bool probe_on_curve()
{
    return current_view().probe && g_mode == MODE_HERMITE && g_point_count > 1;
}

double probe_parameter()
{
    return std::clamp(current_view().probe_u, 0.0, static_cast<double>(curve_pieces()));
}

bool probe_moving()
{
    return g_moving && probe_on_curve();
}

void probe_follow(int x, int y)
{
    if (!probe_on_curve() || g_moving || current_view().probe_held) {
        return;  // while it moves the timer has the probe; held, the number given does
    }
    const Point2 place{static_cast<double>(x), static_cast<double>(y)};
    if (!g_followed || !same_point(place, g_followed_place)) {
        g_followed = true;
        g_followed_place = place;
        if (current_view().all_families) {
            glutPostRedisplay();  // the other families' places follow the pointer, u or not
        }
    }
    // With more input already waiting, this place is only noted: a fast mouse looks the curve
    // up once, when the queue is empty (the toolkit runs a timer due now after the input it
    // holds and before the frame) or for the next key or button, not once a movement.
    if (input_waiting()) {
        g_follow_waiting = true;
        if (!g_settle_armed) {
            g_settle_armed = true;
            glutTimerFunc(0, on_settle_tick, 0);
        }
        return;
    }
    g_follow_waiting = false;
    set_parameter(followed_parameter());
}

void probe_settle()
{
    const bool follows = probe_on_curve() && !g_moving && !current_view().probe_held;
    if (g_follow_waiting && follows) {
        set_parameter(followed_parameter());
    }
    g_follow_waiting = false;
}

bool probe_followed_place(Point2* place)
{
    *place = g_followed_place;
    return g_followed;
}

void probe_step(double by)
{
    g_followed = false;  // from here the other families follow the chosen one's point
    g_follow_waiting = false;
    if (probe_on_curve()) {
        set_parameter(probe_parameter() + by);
    }
}

void probe_put(double u)
{
    g_followed = false;
    g_follow_waiting = false;
    hold(true);
    if (g_moving) {
        g_moving = false;  // a u given exactly is where the probe stays
        ++g_motion;
    }
    set_parameter(u);
}

void probe_start_or_stop()
{
    if (!probe_on_curve()) {
        return;
    }
    g_moving = !g_moving;
    g_followed = false;
    ++g_motion;
    if (g_moving) {
        glutTimerFunc(PROBE_TICK_MS, on_probe_tick, g_motion);
    }
}

void probe_stop()
{
    g_followed = false;
    g_follow_waiting = false;
    if (g_moving) {
        g_moving = false;
        ++g_motion;
    }
}

void probe_follow_pointer()
{
    hold(false);
}

void reset_probe()
{
    View view = current_view();
    view.probe_u = 0.0;
    view.probe_held = false;
    set_view(view);
    g_followed = false;
    g_follow_waiting = false;
    g_moving = false;
    ++g_motion;
}
