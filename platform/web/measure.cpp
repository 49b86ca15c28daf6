// What the browser benchmark (bench/web_frame.mjs) asks of the page's program, kept out of the
// toolkit: a frame drawn a number of times and timed, and a frame as plain numbers for the
// floor that draws the same picture from vertex buffers.
#include "toolkit.h"

#include "../capture.h"

#include <GL/gl.h>
#include <emscripten.h>

#include <vector>

namespace {

std::vector<float> g_frame_numbers;  // the last frame as numbers, for the measurements' floor

}  // namespace

extern "C" {

// For the measurements: draws the frame `count` times, each finished (a pixel read back waits
// for the renderer), and returns the milliseconds one took on average.
EMSCRIPTEN_KEEPALIVE double spline_web_time_frames(int count)
{
    if (count <= 0 || !web_display_now()) {
        return 0.0;
    }
    unsigned char pixel[4];
    const double start = emscripten_get_now();
    for (int i = 0; i < count; ++i) {
        web_display_now();
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return (emscripten_get_now() - start) / count;
}

// For the measurements' floor, which draws the same picture from vertex buffers filled once:
// the frame, taken as a capture (nothing drawn), as plain numbers. First the clear colour and
// how many texts the frame has (the floor draws none), then per batch its primitive, point
// size and vertex count, and x, y, r, g, b per vertex. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const float* spline_web_frame_numbers()
{
    std::vector<float>& numbers = g_frame_numbers;
    numbers.clear();
    start_capture();
    const bool drawn = web_display_now();
    const CapturedFrame frame = end_capture();
    if (!drawn) {
        return numbers.data();
    }
    numbers.insert(numbers.end(), frame.clear, frame.clear + 3);
    numbers.push_back(0.0F);
    for (const CapturedItem& item : frame.items) {
        if (item.text) {
            numbers[3] += 1.0F;
            continue;
        }
        numbers.push_back(static_cast<float>(item.primitive));
        numbers.push_back(item.point_size);
        numbers.push_back(static_cast<float>(item.vertices.size()));
        for (const CapturedVertex& v : item.vertices) {
            const float values[] = {static_cast<float>(v.x), static_cast<float>(v.y), v.r, v.g, v.b};
            numbers.insert(numbers.end(), values, values + 5);
        }
    }
    return numbers.data();
}

EMSCRIPTEN_KEEPALIVE int spline_web_frame_numbers_size()
{
    return static_cast<int>(g_frame_numbers.size());
}

}  // extern "C"
