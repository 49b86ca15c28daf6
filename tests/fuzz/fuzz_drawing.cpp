// libFuzzer target for the drawing file's reader: any bytes as a file's text. It checks what
// the program relies on: the reader either refuses with a message or hands back a drawing
// that keeps the editor's limits (at most 100 points, at most 3 vertices, finite numbers
// within 1e9, points and triangle each only in their mode, tangents only for points that
// exist), and a drawing it hands back comes back unchanged through the writer and the reader
// again. Sanitizers catch any bad access or leak.
#include "document/document.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

bool within(Point2 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= MAX_DRAWING_COORDINATE &&
           std::fabs(p.y) <= MAX_DRAWING_COORDINATE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    DrawingDocument read{};
    std::string error;
    if (!read_drawing(text, DEFAULT_VIEW, &read, &error)) {
        check(!error.empty());
        return 0;
    }
    const Drawing& d = read.drawing;
    check(d.mode == MODE_NONE || d.mode == MODE_HERMITE || d.mode == MODE_BARYCENTRIC);
    check(d.point_count >= 0 && d.point_count <= MAX_POINTS);
    check(d.triangle_count >= 0 && d.triangle_count <= TRIANGLE_VERTICES);
    check(d.mode == MODE_BARYCENTRIC ? d.point_count == 0 : d.triangle_count == 0);
    for (int i = 0; i < d.point_count; ++i) {
        check(within(d.points[i]) && (!d.tangents[i].set || within(d.tangents[i].tangent)));
    }
    for (int i = d.point_count; i < MAX_POINTS; ++i) {
        check(!d.tangents[i].set);
    }
    for (int i = 0; i < d.triangle_count; ++i) {
        check(within(d.triangle[i]));
    }
    const double scale = read.view.curve.tangent_scale;
    check(std::isfinite(scale) && scale >= 0.0 && scale <= MAX_TANGENT_SCALE);
    DrawingDocument again{};
    check(read_drawing(write_drawing(d, read.view, read.title), DEFAULT_VIEW, &again, &error));
    check(again.title == read.title);
    check(write_drawing(again.drawing, again.view, again.title) == write_drawing(d, read.view, read.title));
    return 0;
}
