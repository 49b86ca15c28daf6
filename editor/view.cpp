// The view: which overlays show, the curve family drawn, all families at once and the tangent
// scale, kept as one value. The keys set it whole; the renderer and the overlays are handed it.
#include "internal.h"

namespace {

View g_view = DEFAULT_VIEW;  // start-up: the program's own picture

}  // namespace

View current_view()
{
    return g_view;
}

void set_view(const View& view)
{
    g_view = view;
}

bool view_is_default(const View& view)
{
    for (const ViewSwitch& s : VIEW_SWITCHES) {
        if (view.*(s.field)) {
            return false;
        }
    }
    return view.curve.family == DEFAULT_CURVE.family && view.curve.tangent_scale == DEFAULT_CURVE.tangent_scale;
}

bool same_view(const View& a, const View& b)
{
    for (const ViewSwitch& s : VIEW_SWITCHES) {
        if (a.*(s.field) != b.*(s.field)) {
            return false;
        }
    }
    return a.curve.family == b.curve.family && a.curve.tangent_scale == b.curve.tangent_scale &&
           a.probe_u == b.probe_u && a.probe_held == b.probe_held;
}

View view_for_step(const View& step, const View& now)
{
    View view = step;
    for (const ViewSwitch& s : VIEW_SWITCHES) {
        if (!s.per_step) {
            view.*(s.field) = now.*(s.field);
        }
    }
    return view;
}

void reset_view()
{
    g_view = DEFAULT_VIEW;
}
