// The program's batches (glBegin to glEnd) in the browser. WebGL has no such calls; the GL
// emulation answers them one call per vertex and per colour, each a step out of WebAssembly
// into JavaScript, thousands a frame for a long curve, and readies its shaders and buffers
// again for every batch. Here the vertices are kept in the program's own memory instead, with
// the colour in force at each, and each draw goes to WebGL whole, with one small shader
// (platform/web/library_spline.js), from a vertex buffer:
// - batches of separate points, lines, triangles or quads that follow one another with
//   nothing changed between them are drawn together (a control point is a batch of its own: a
//   hundred points, one draw); OpenGL draws a draw's primitives in order, so the pixels are
//   the same; whatever changes how the next draw comes out (the point size, the viewport, the
//   matrices), or shows or reads the picture, draws what waits first;
// - a draw keeps its vertices in a buffer of its own from one frame to the next and sends
//   them again only when they changed: while nothing moves, the curve's thousands of
//   vertices are not sent to the GPU each frame;
// - what WebGL lacks becomes what it has: quads two triangles each (split as OpenGL splits
//   them), a quad strip a triangle strip, a (convex) polygon a fan, and every line (WebGL draws
//   lines one pixel wide only, and aliased) a rectangle of two triangles each, its ends squared
//   half the width beyond the line's, so a strip's joins close: the canvas's multisampling
//   smooths their edges as it does every triangle's.
#include "batches.h"

#include "../colour_byte.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

extern "C" void spline_page_draw(unsigned primitive, const void* vertices, int count, int stride, int colour_at,
                                 int slot, int send);
extern "C" void spline_page_draws_done();

namespace {

struct WebVertex {
    float x;
    float y;
    unsigned char colour[4];
};
constexpr int VERTEX_STRIDE = static_cast<int>(sizeof(WebVertex));
constexpr int VERTEX_COLOUR_AT = static_cast<int>(offsetof(WebVertex, colour));

constexpr GLenum QUADS = 0x0007;       // the old calls' primitives WebGL lacks
constexpr GLenum QUAD_STRIP = 0x0008;
constexpr GLenum POLYGON = 0x0009;

// A draw's vertices as the GPU has them, for the draw in the same place of the next frame
// (the frame's first draws; a frame with overlays has a few dozen).
constexpr int MAX_KEPT_DRAWS = 64;
constexpr int STREAM = -1;  // the page's buffer for draws not kept

std::vector<WebVertex> g_batch;  // the vertices not yet drawn: whole batches, and the open one
std::size_t g_open_from = 0;     // where the open batch starts
// The open batch's primitive, as the program gave it; every batch waiting is drawn as this
// one is (a batch drawn another way draws what waits first).
GLenum g_open_primitive = GL_POINTS;
float g_line_width = 1.0F;  // in the program's pixels
// The colour in force (OpenGL's first is white), and as the vertices carry it.
float g_colour[3] = {1.0F, 1.0F, 1.0F};
unsigned char g_colour_bytes[4] = {255, 255, 255, 255};
std::vector<std::vector<WebVertex>> g_kept;       // what each kept draw's buffer holds
// For a kept draw of lines: the lines it was made from (their ends, the primitive and the
// width), so that the same lines next frame need not be made into rectangles again.
struct KeptLines {
    bool kept;
    GLenum primitive;
    float width;
    std::vector<WebVertex> ends;
};
std::vector<KeptLines> g_kept_lines;
int g_draw_in_frame = 0;                            // the next draw's place in the frame

// Every line: WebGL's own lines are one device pixel wide and never anti-aliased, where
// triangles are (the canvas is multisampled).
bool widened(GLenum primitive)
{
    return primitive == GL_LINES || primitive == GL_LINE_STRIP || primitive == GL_LINE_LOOP;
}

GLenum drawn_as(GLenum primitive)
{
    if (widened(primitive)) {
        return GL_TRIANGLES;
    }
    switch (primitive) {
    case QUADS: return GL_TRIANGLES;
    case QUAD_STRIP: return GL_TRIANGLE_STRIP;
    case POLYGON: return GL_TRIANGLE_FAN;
    default: return primitive;
    }
}

// How many vertices one primitive takes where each stands alone, or 0 where a batch's
// primitives join one another (strips, loops, fans) and the batch must be drawn alone.
std::size_t separate_group(GLenum primitive)
{
    if (widened(primitive)) {
        return 0;
    }
    switch (primitive) {
    case GL_POINTS: return 1;
    case GL_LINES: return 2;
    case GL_TRIANGLES: return 3;
    case QUADS: return 4;
    default: return 0;
    }
}

// The open batch's quads (whole ones: the program's batch ends there) as triangles.
void quads_to_triangles()
{
    std::vector<WebVertex> quads(g_batch.begin() + static_cast<std::ptrdiff_t>(g_open_from), g_batch.end());
    g_batch.resize(g_open_from);
    for (std::size_t q = 0; q + 3 < quads.size(); q += 4) {
        for (const std::size_t corner : {0, 1, 2, 0, 2, 3}) {
            g_batch.push_back(quads[q + corner]);
        }
    }
}

// One line, from a to b, as a rectangle of the line's width (two triangles), its ends a half
// width beyond a and b; each end in its own vertex's colour. Nothing for a line of no length.
void widen(const WebVertex& a, const WebVertex& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    if (length == 0.0F) {
        return;
    }
    const float half = g_line_width / 2.0F;
    const float ux = dx / length * half;  // along the line, half the width long
    const float uy = dy / length * half;
    WebVertex corners[4] = {a, a, b, b};
    const float sides[4] = {1.0F, -1.0F, -1.0F, 1.0F};
    const float along[4] = {-1.0F, -1.0F, 1.0F, 1.0F};
    for (int k = 0; k < 4; ++k) {
        corners[k].x += along[k] * ux - sides[k] * uy;
        corners[k].y += along[k] * uy + sides[k] * ux;
    }
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
        g_batch.push_back(corners[corner]);
    }
}

// The open batch's lines (separate ones, a strip or a loop), its ends, as wide rectangles.
void widen_lines(const std::vector<WebVertex>& ends)
{
    g_batch.resize(g_open_from);
    const std::size_t n = ends.size();
    const std::size_t step = g_open_primitive == GL_LINES ? 2 : 1;
    g_batch.reserve(g_open_from + (n / step + 1) * 6);
    for (std::size_t i = 0; i + 1 < n; i += step) {
        widen(ends[i], ends[i + 1]);
    }
    if (g_open_primitive == GL_LINE_LOOP && n > 2) {
        widen(ends[n - 1], ends[0]);
    }
}

bool same_vertices(const std::vector<WebVertex>& a, const WebVertex* b, std::size_t count)
{
    return a.size() == count && std::memcmp(a.data(), b, count * sizeof(WebVertex)) == 0;
}

// The lines of the open batch (drawn alone) into the draw at `place`: when they are the lines
// that draw was made from last time, its buffer already holds their rectangles; else they are
// made and kept with what they were made from.
void draw_lines(int place)
{
    const WebVertex* ends = g_batch.data() + g_open_from;
    const std::size_t count = g_batch.size() - g_open_from;
    const bool keeps = place < MAX_KEPT_DRAWS && g_open_from == 0;
    if (keeps && g_kept_lines.size() <= static_cast<std::size_t>(place)) {
        g_kept_lines.resize(static_cast<std::size_t>(place) + 1);
    }
    if (keeps) {
        KeptLines& kept = g_kept_lines[static_cast<std::size_t>(place)];
        if (kept.kept && kept.primitive == g_open_primitive && kept.width == g_line_width &&
            same_vertices(kept.ends, ends, count) && static_cast<std::size_t>(place) < g_kept.size()) {
            const std::vector<WebVertex>& rectangles = g_kept[static_cast<std::size_t>(place)];
            spline_page_draw(GL_TRIANGLES, rectangles.data(), static_cast<int>(rectangles.size()), VERTEX_STRIDE,
                             VERTEX_COLOUR_AT, place, 0);
            ++g_draw_in_frame;
            g_batch.clear();
            return;
        }
        kept.ends.assign(ends, ends + count);
        kept.primitive = g_open_primitive;
        kept.width = g_line_width;
        widen_lines(kept.ends);
        spline_web_draw_waiting();
        kept.kept = g_draw_in_frame > place;  // drawn (lines of no length are not): its buffer holds them
        return;
    }
    const std::vector<WebVertex> copy(ends, ends + count);
    widen_lines(copy);
    spline_web_draw_waiting();
}

// The buffer this draw keeps from frame to frame, and whether its vertices must be sent.
int kept_slot(int place, bool& send)
{
    send = true;
    if (place >= MAX_KEPT_DRAWS) {
        return STREAM;
    }
    if (g_kept.size() <= static_cast<std::size_t>(place)) {
        g_kept.resize(static_cast<std::size_t>(place) + 1);
    }
    std::vector<WebVertex>& kept = g_kept[static_cast<std::size_t>(place)];
    send = kept.size() != g_batch.size() ||
           std::memcmp(kept.data(), g_batch.data(), g_batch.size() * sizeof(WebVertex)) != 0;
    if (send) {
        kept = g_batch;
    }
    return place;
}

}  // namespace

void spline_web_draw_waiting()
{
    if (g_batch.empty()) {
        return;
    }
    bool send = true;
    if (static_cast<std::size_t>(g_draw_in_frame) < g_kept_lines.size()) {
        g_kept_lines[static_cast<std::size_t>(g_draw_in_frame)].kept = false;  // a draw of its own now
    }
    const int slot = kept_slot(g_draw_in_frame++, send);
    spline_page_draw(drawn_as(g_open_primitive), g_batch.data(), static_cast<int>(g_batch.size()), VERTEX_STRIDE,
                     VERTEX_COLOUR_AT, slot, send ? 1 : 0);
    g_batch.clear();
}

void spline_web_line_width(float width)
{
    spline_web_draw_waiting();
    g_line_width = width;
}

void spline_web_frame_done()
{
    spline_web_draw_waiting();
    spline_page_draws_done();
    g_draw_in_frame = 0;
}

void spline_web_begin(GLenum primitive)
{
    if (drawn_as(primitive) != drawn_as(g_open_primitive) || separate_group(primitive) == 0) {
        spline_web_draw_waiting();
    }
    g_open_primitive = primitive;
    g_open_from = g_batch.size();
}

void spline_web_end()
{
    if (widened(g_open_primitive)) {
        draw_lines(g_draw_in_frame);
        return;
    }
    const std::size_t group = separate_group(g_open_primitive);
    if (group == 0) {
        spline_web_draw_waiting();
        return;
    }
    // A batch's last, incomplete primitive is not drawn; dropped here, it cannot take
    // vertices of the next batch into it.
    g_batch.resize(g_open_from + (g_batch.size() - g_open_from) / group * group);
    if (g_open_primitive == QUADS) {
        quads_to_triangles();
    }
}

void spline_web_vertex(double x, double y)
{
    const WebVertex vertex{static_cast<float>(x), static_cast<float>(y),
                           {g_colour_bytes[0], g_colour_bytes[1], g_colour_bytes[2], g_colour_bytes[3]}};
    g_batch.push_back(vertex);
}

void spline_web_colour(float r, float g, float b)
{
    const float rgb[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        g_colour[i] = std::clamp(rgb[i], 0.0F, 1.0F);
        g_colour_bytes[i] = colour_byte(g_colour[i]);
    }
}

void spline_web_colour_in_force(float rgb[3])
{
    std::copy(g_colour, g_colour + 3, rgb);
}
