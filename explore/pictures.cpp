// The lesson's handout made from its value: each step's picture is the scene of the step's own
// drawing, view and probe's place (in the window's size, with its thick lines), drawn into a
// capture; the window, the probe moving along its curve, the cursor's weights and the pick are
// never touched. A step's picture shows the drawing and the overlays its view has on, without
// the caption (the handout prints it beside the picture), the status line or the help, which
// speak of the window's interaction rather than of the step.
#include "internal.h"

#include "../document/document.h"
#include "../render/render.h"
#include "../platform/page_call.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The window's size and thick lines are the window's own, as its frame has them now.
SceneInputs step_inputs(const LessonStep& step, const SceneInputs& window)
{
    SceneInputs in = plain_scene_inputs(step.drawing, view_for_step(step.view, window.view), window.width, window.height);
    const Drawing& d = step.drawing;
    in.probe_on_curve = step.view.probe && d.mode == MODE_HERMITE && d.point_count > 1;
    const int pieces = curve_piece_count(drawing_polygon(d), step.view.curve);
    in.probe_u = std::clamp(step.view.probe_u, 0.0, static_cast<double>(pieces));
    return in;
}

std::string g_text;  // the page's handout, valid until the next call

}  // namespace

std::vector<std::string> step_pictures(const LessonDocument& lesson)
{
    const SceneInputs window = frame_inputs();
    std::vector<std::string> pictures;
    for (const LessonStep& step : lesson.steps) {
        pictures.push_back(picture_svg_of(step_inputs(step, window)));
    }
    return pictures;
}

std::string lesson_handout()
{
    const LessonDocument lesson = lesson_document();
    return handout_html(lesson, step_pictures(lesson));
}

PAGE_CALLABLE const char* spline_handout_text()
{
    g_text = lesson_handout();
    return g_text.c_str();
}
