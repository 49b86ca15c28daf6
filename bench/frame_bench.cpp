// The frame: the real on_display drawing into a real window (Mesa's software renderer here),
// finished with glFinish so every pixel is drawn, beside its floor: the identical picture from
// prebuilt vertex arrays, one glDrawArrays per batch. Hermite mode with one point selected,
// at 2, 10, 50 and 100 points; minor page faults per frame are counted beside the time. Then
// each curve family's frame and curve at 100 points, and every family at once.
//
//     frame_bench [--allocator=default] [benchmark options]
//
// By default the process sets the allocator up as the program does at start-up; with
// --allocator=default it keeps the C library's defaults, to show what that setting changes.
#define SPLINE_GL_UNWRAPPED  // defines (or measures against) the drawing calls themselves
#include "app/app.h"
#include "explore/internal.h"
#include "overlays/overlays.h"
#include "curve/curve.h"
#include "render/render.h"
#include "tests/support/scene_now.h"

#include "platform/capture.h"
#include "platform/fonts.h"
#include "platform/gl.h"
#include "platform/keys.h"

#include <GL/freeglut.h>  // glutMainLoopEvent: the benchmarks run where freeglut does
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>

namespace {

constexpr int POINT_COUNTS[] = {2, 10, 50, 100};
constexpr unsigned char ESCAPE_KEY = KEY_ESCAPE;  // every overlay off

long minor_faults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void open_window()
{
    int argc = 1;
    char name[] = "frame_bench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(INITIAL_WINDOW_WIDTH, INITIAL_WINDOW_HEIGHT);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Spline benchmark");
    glutDisplayFunc([] {});
    for (int i = 0; i < 10; ++i) {
        glutMainLoopEvent();  // let the window be mapped
    }
    init_gl_state();
    on_reshape(INITIAL_WINDOW_WIDTH, INITIAL_WINDOW_HEIGHT);
    // As the program does: the exploring layer hands the frame its part, so the keys pressed
    // below draw their overlays (without it every frame would be the plain one).
    register_exploring_keys();
}

// Every benchmark starts from the program as it starts, whichever ran before it (they run in
// a random order): the drawing, the interaction (the pointer's place, a drag), the probe and
// the lesson afresh. Only the view the benchmark chose before is kept, without a probe's place.
void set_state(int points)
{
    View view = current_view();
    view.probe_u = 0.0;
    view.probe_held = false;
    editor_reset();
    reset_exploring();
    set_view(view);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> x(20, 679);
    std::uniform_int_distribution<int> y(20, 479);
    for (int i = 0; i < points; ++i) {
        g_points[i] = Point2{static_cast<double>(x(rng)), static_cast<double>(y(rng))};
    }
    g_point_count = points;
    g_selected = 0;
    g_mode = MODE_HERMITE;
}

// The frame's batches, prebuilt: the same vertices, colours and order as on_display.
// Everything here lives in static storage: a large block taken and freed by the benchmark
// itself would move the C library's adaptive thresholds and hide what the default settings
// do to the renderer's own allocations.
struct Batch {
    GLenum primitive;
    Colour colour;
    int first;  // index of the first vertex in g_floor_xy
    int count;
};

constexpr int MAX_FLOOR_VERTICES = 5 * MAX_POINTS + SAMPLES_PER_SEGMENT * MAX_POINTS;
constexpr int MAX_FLOOR_BATCHES = 2 * MAX_POINTS + 2;
double g_floor_xy[2 * MAX_FLOOR_VERTICES];
int g_floor_vertex_count = 0;
Batch g_floor_batches[MAX_FLOOR_BATCHES];
int g_floor_batch_count = 0;

void begin_batch(GLenum primitive, Colour colour)
{
    g_floor_batches[g_floor_batch_count++] = Batch{primitive, colour, g_floor_vertex_count, 0};
}

void add_vertex(double x, double y)
{
    g_floor_xy[2 * g_floor_vertex_count] = x;
    g_floor_xy[2 * g_floor_vertex_count + 1] = y;
    ++g_floor_vertex_count;
    ++g_floor_batches[g_floor_batch_count - 1].count;
}

Point2 tangent_at(int k)
{
    const int before = k == 0 ? 0 : k - 1;
    const int after = k == g_point_count - 1 ? g_point_count - 1 : k + 1;
    return Point2{g_points[after].x - g_points[before].x, g_points[after].y - g_points[before].y};
}

void build_floor_batches()
{
    g_floor_vertex_count = 0;
    g_floor_batch_count = 0;
    for (int i = 0; i < g_point_count; ++i) {
        const Point2 p = g_points[i];
        if (i == g_selected) {
            begin_batch(GL_QUADS, HIGHLIGHT_COLOUR);
            add_vertex(p.x - 10, p.y - 10);
            add_vertex(p.x - 10, p.y + 10);
            add_vertex(p.x + 10, p.y + 10);
            add_vertex(p.x + 10, p.y - 10);
        }
        begin_batch(GL_POINTS, CONTROL_POINT_COLOUR);
        add_vertex(p.x, p.y);
    }
    begin_batch(GL_LINE_STRIP, CONTROL_POLYGON_COLOUR);
    for (int i = 0; i < g_point_count; ++i) {
        add_vertex(g_points[i].x, g_points[i].y);
    }

    // The curve from the same formula draw_hermite_curve evaluates.
    begin_batch(GL_LINE_STRIP, CURVE_COLOUR);
    for (int i = 0; i + 1 < g_point_count; ++i) {
        const Point2 p0 = g_points[i];
        const Point2 p1 = g_points[i + 1];
        const Point2 t0 = tangent_at(i);
        const Point2 t1 = tangent_at(i + 1);
        for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
            const double t = static_cast<double>(j) / SAMPLES_PER_SEGMENT;
            const double h00 = 2 * t * t * t - 3 * t * t + 1;
            const double h10 = t * t * t - 2 * t * t + t;
            const double h01 = -2 * t * t * t + 3 * t * t;
            const double h11 = t * t * t - t * t;
            add_vertex(h00 * p0.x + h10 * t0.x + h01 * p1.x + h11 * t1.x,
                       h00 * p0.y + h10 * t0.y + h01 * p1.y + h11 * t1.y);
        }
    }
}

void draw_floor_frame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY, 1.0f);
    glPointSize(10);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_DOUBLE, 0, g_floor_xy);
    for (int b = 0; b < g_floor_batch_count; ++b) {
        const Batch& batch = g_floor_batches[b];
        glColor3f(batch.colour.r, batch.colour.g, batch.colour.b);
        glDrawArrays(batch.primitive, batch.first, batch.count);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glFlush();
    glutSwapBuffers();
}

constexpr size_t FRAME_BYTES = static_cast<size_t>(INITIAL_WINDOW_WIDTH) * INITIAL_WINDOW_HEIGHT * 4;
unsigned char g_product_pixels[FRAME_BYTES];
unsigned char g_floor_pixels[FRAME_BYTES];

void read_pixels(unsigned char* pixels)
{
    glReadBuffer(GL_FRONT);
    glReadPixels(0, 0, INITIAL_WINDOW_WIDTH, INITIAL_WINDOW_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// How many pixels differ between the product's frame and the floor's: the floor must draw
// the identical picture to be a fair one. Run after the measurements, since reading pixels
// back takes and frees a large block of its own.
long differing_pixels(int points)
{
    set_state(points);
    build_floor_batches();
    on_display();
    glFinish();
    read_pixels(g_product_pixels);
    draw_floor_frame();
    glFinish();
    read_pixels(g_floor_pixels);
    long differ = 0;
    for (size_t i = 0; i < FRAME_BYTES; i += 4) {
        differ += std::memcmp(&g_product_pixels[i], &g_floor_pixels[i], 3) != 0 ? 1 : 0;
    }
    return differ;
}

template <typename Draw>
void run_frames(benchmark::State& state, int points, Draw draw)
{
    set_state(points);
    build_floor_batches();
    draw();
    glFinish();
    const long faults_before = minor_faults();
    for (auto _ : state) {
        draw();
        glFinish();
    }
    state.counters["faults_per_frame"] =
        static_cast<double>(minor_faults() - faults_before) / static_cast<double>(state.iterations());
    state.counters["curve_vertices"] = SAMPLES_PER_SEGMENT * (g_point_count - 1);
}

void BM_Frame(benchmark::State& state)
{
    run_frames(state, static_cast<int>(state.range(0)), [] { on_display(); });
}

// The same frame with every overlay that draws in Hermite mode switched on (tangents, samples,
// help), against the frame with them off: the exploring keys' cost.
void BM_FrameWithOverlays(benchmark::State& state)
{
    for (unsigned char key : {'t', 's', 'h'}) {
        press_key(key, 0, 0);
    }
    run_frames(state, static_cast<int>(state.range(0)), [] { on_display(); });
    press_key(ESCAPE_KEY, 0, 0);
}

// Each curve family's frame at 100 points (the argument is the family), against the program's
// own; and each family's curve alone, drawn and finished, beside every family drawn at once.
// Runs `draw` at 100 points with `curve` in force, then gives the program its own curve back.
template <typename Draw>
void run_with_curve(benchmark::State& state, View view, Draw draw)
{
    set_view(view);
    run_frames(state, MAX_POINTS, draw);
    set_view(DEFAULT_VIEW);
}

// The curve of the family the benchmark's argument names, labelled with its name.
View family_of(benchmark::State& state)
{
    const CurveFamily family = static_cast<CurveFamily>(state.range(0));
    state.SetLabel(family_name(family));
    View view = DEFAULT_VIEW;
    view.curve.family = family;
    return view;
}

// The probe's benchmark keeps its points out of the window's lower right, where the plot goes.
constexpr double PROBE_CORNER_LEFT = 380.0;
constexpr double PROBE_CORNER_TOP = 330.0;
constexpr double FAMILY_PANELS_BOTTOM = 130.0;
constexpr int FAMILY_WINDOW_WIDTH = 900;

constexpr View all_families_view()
{
    View view{};
    view.all_families = true;
    return view;
}
constexpr View ALL_FAMILIES = all_families_view();

void BM_FrameFamily(benchmark::State& state)
{
    run_with_curve(state, family_of(state), [] { on_display(); });
}

void BM_FrameAllFamilies(benchmark::State& state)
{
    run_with_curve(state, ALL_FAMILIES, [] { on_display(); });
}

void BM_CurveFamily(benchmark::State& state)
{
    run_with_curve(state, family_of(state), [] { draw_curve_now(); });
}

void BM_CurveAllFamilies(benchmark::State& state)
{
    run_with_curve(state, ALL_FAMILIES, [] { draw_curve_now(); });
}

// The heaviest frame the probe draws: 100 points, the natural spline (every point carries a
// weight everywhere), the probe half-way along, the weights' plot in its corner; against the
// same frame without the probe. The points keep clear of the lower right corner, so the plot
// has a place.
// The probe's frame (probe on) or the same frame without it, with the natural spline chosen,
// and every family drawn too (all_families). With every family the frame is wider, both with
// the probe and without: at 700 pixels the legend (upper right) and the families' table of six
// columns (upper left) cannot stand side by side, and the table would be left out.
void run_probe_frame(benchmark::State& state, bool probe, bool all_families)
{
    View view = DEFAULT_VIEW;
    view.curve.family = FAMILY_NATURAL;
    view.all_families = all_families;
    set_view(view);
    set_state(MAX_POINTS);
    if (all_families) {
        on_reshape(FAMILY_WINDOW_WIDTH, INITIAL_WINDOW_HEIGHT);
    }
    for (int i = 0; i < g_point_count; ++i) {
        Point2& p = g_points[i];
        if (p.x > PROBE_CORNER_LEFT && p.y > PROBE_CORNER_TOP) {
            p.x -= PROBE_CORNER_LEFT;
        }
        // With every family, the legend's corner (upper right) and the table's (upper left) too.
        if (all_families && p.y < FAMILY_PANELS_BOTTOM) {
            p.y += FAMILY_PANELS_BOTTOM;
        }
    }
    if (probe) {
        press_key('p', 0, 0);
        for (int i = 0; i < MAX_POINTS / 2 * SAMPLES_PER_SEGMENT + SAMPLES_PER_SEGMENT / 2; ++i) {
            press_key('.', 0, 0);
        }
    }
    on_display();
    if (probe && !frame_scene().texts.basis.shown) {
        state.SkipWithError("the weights' plot found no corner: the frame is not the heaviest");
    }
    if (probe && all_families && !frame_scene().texts.table.shown) {
        state.SkipWithError("the families' table found no corner: the frame is not the heaviest");
    }
    for (auto _ : state) {
        on_display();
        glFinish();
    }
    press_key(ESCAPE_KEY, 0, 0);
    on_reshape(INITIAL_WINDOW_WIDTH, INITIAL_WINDOW_HEIGHT);
}

void BM_FrameProbe(benchmark::State& state)
{
    run_probe_frame(state, true, false);
}

// The same with every family drawn: a marker on each at its own place and the families' table
// of weights, against the same frame without the probe.
void BM_FrameProbeAllFamilies(benchmark::State& state)
{
    run_probe_frame(state, true, true);
}

void BM_FrameAllFamiliesNatural(benchmark::State& state)
{
    run_probe_frame(state, false, true);
}

// The heaviest frame of all: 100 points, the natural spline, every family beneath it, the
// comb with its joins, the samples, the tangents and the probe half-way along with its weights
// and plot; against the same frame's drawing calls, captured once and replayed without the
// work that makes them (the scene, the layout).
void set_heaviest_frame()
{
    set_state(MAX_POINTS);
    for (int i = 0; i < g_point_count; ++i) {
        if (g_points[i].x > PROBE_CORNER_LEFT && g_points[i].y > PROBE_CORNER_TOP) {
            g_points[i].x -= PROBE_CORNER_LEFT;
        }
    }
    for (unsigned char key : {'5', 'a', 'k', 's', 't', 'p'}) {
        press_key(key, 0, 0);
    }
    for (int i = 0; i < MAX_POINTS / 2 * SAMPLES_PER_SEGMENT + SAMPLES_PER_SEGMENT / 2; ++i) {
        press_key('.', 0, 0);
    }
}

// The B-spline on knots at 100 points with every point weighted, interior knots of multiplicity
// 1, 2 and 3 in turn, the probe half-way along and the comb on: at degree 7 (the argument) or 3.
void BM_FrameNurbs(benchmark::State& state)
{
    const int degree = static_cast<int>(state.range(0));
    set_state(MAX_POINTS);
    press_key('7', 0, 0);
    editor_set_degree(degree);
    for (int i = 0; i < MAX_POINTS; ++i) {
        editor_set_weight(i, 0.5 + (i % 5) * 0.4);
    }
    double knots[MAX_KNOTS];
    const int count = MAX_POINTS + degree + 1;
    int at = 0;
    for (int k = 0; k <= degree; ++k) {
        knots[at++] = 0.0;
    }
    for (int value = 1; at < count - degree - 1; ++value) {
        for (int m = 0; m < 1 + value % 3 && at < count - degree - 1; ++m) {
            knots[at++] = value;
        }
    }
    const double last = knots[at - 1] + 1.0;
    while (at < count) {
        knots[at++] = last;
    }
    if (!editor_set_knots(knots, count)) {
        state.SkipWithError("the knots were refused");
    }
    for (unsigned char key : {'p', 'k'}) {
        press_key(key, 0, 0);
    }
    probe_put(curve_piece_count(editor_polygon(), current_view().curve) / 2.0);
    for (auto _ : state) {
        on_display();
        glFinish();
    }
    press_key(ESCAPE_KEY, 0, 0);
}

void BM_FrameHeaviest(benchmark::State& state)
{
    set_heaviest_frame();
    for (auto _ : state) {
        on_display();
        glFinish();
    }
    press_key(ESCAPE_KEY, 0, 0);
}

// Draws a captured frame with the same calls, the colour set only where it changes, as the
// program sets it.
void replay(const CapturedFrame& frame)
{
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(frame.clear[0], frame.clear[1], frame.clear[2], 1.0f);
    float colour[3] = {-1.0f, -1.0f, -1.0f};
    const auto set_colour = [&colour](const CapturedVertex& v) {
        if (v.r != colour[0] || v.g != colour[1] || v.b != colour[2]) {
            colour[0] = v.r;
            colour[1] = v.g;
            colour[2] = v.b;
            glColor3f(v.r, v.g, v.b);
        }
    };
    for (const CapturedItem& item : frame.items) {
        if (item.text) {
            set_colour(item.vertices[0]);
            glRasterPos2i(static_cast<int>(item.vertices[0].x), static_cast<int>(item.vertices[0].y));
            void* font = item.cell_width == FONT_8_BY_13_METRICS.cell ? GLUT_BITMAP_8_BY_13 : GLUT_BITMAP_9_BY_15;
            for (char c : item.characters) {
                glutBitmapCharacter(font, c);
            }
            continue;
        }
        glPointSize(item.point_size);
        glBegin(item.primitive);
        for (const CapturedVertex& v : item.vertices) {
            set_colour(v);
            glVertex2d(v.x, v.y);
        }
        glEnd();
    }
    glFlush();
    glutSwapBuffers();
}

void BM_FrameHeaviestReplayed(benchmark::State& state)
{
    set_heaviest_frame();
    start_capture();
    on_display();
    const CapturedFrame frame = end_capture();
    for (auto _ : state) {
        replay(frame);
        glFinish();
    }
    press_key(ESCAPE_KEY, 0, 0);
}

void BM_FrameVertexArrayFloor(benchmark::State& state)
{
    run_frames(state, static_cast<int>(state.range(0)), [] { draw_floor_frame(); });
}

}  // namespace

int main(int argc, char** argv)
{
    bool default_allocator = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--allocator=default") == 0) {
            default_allocator = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (!default_allocator) {
        tune_allocator();
    }

    open_window();
    for (int points : POINT_COUNTS) {
        // The renderer works in threads of its own: wall time and the whole process's CPU
        // time are what a frame costs.
        for (auto* bench : {benchmark::RegisterBenchmark("BM_Frame", BM_Frame),
                            benchmark::RegisterBenchmark("BM_FrameVertexArrayFloor", BM_FrameVertexArrayFloor)}) {
            bench->Arg(points)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
        }
    }
    for (auto* bench : {benchmark::RegisterBenchmark("BM_FrameProbe", BM_FrameProbe),
                        benchmark::RegisterBenchmark("BM_FrameProbeAllFamilies", BM_FrameProbeAllFamilies),
                        benchmark::RegisterBenchmark("BM_FrameAllFamiliesNatural", BM_FrameAllFamiliesNatural)}) {
        bench->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
    }
    benchmark::RegisterBenchmark("BM_FrameNurbs", BM_FrameNurbs)
        ->Arg(MAX_DEGREE)->Arg(DEFAULT_DEGREE)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
    for (auto* bench : {benchmark::RegisterBenchmark("BM_FrameHeaviest", BM_FrameHeaviest),
                        benchmark::RegisterBenchmark("BM_FrameHeaviestReplayed", BM_FrameHeaviestReplayed)}) {
        bench->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
    }
    benchmark::RegisterBenchmark("BM_FrameWithOverlays", BM_FrameWithOverlays)
        ->Arg(MAX_POINTS)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
    for (auto* bench : {benchmark::RegisterBenchmark("BM_FrameFamily", BM_FrameFamily),
                        benchmark::RegisterBenchmark("BM_CurveFamily", BM_CurveFamily)}) {
        bench->DenseRange(0, CURVE_FAMILIES - 1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
    }
    for (auto* bench : {benchmark::RegisterBenchmark("BM_FrameAllFamilies", BM_FrameAllFamilies),
                        benchmark::RegisterBenchmark("BM_CurveAllFamilies", BM_CurveAllFamilies)}) {
        bench->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("allocator", default_allocator ? "C library defaults" : "as the program starts");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    int unfair = 0;
    for (int points : POINT_COUNTS) {
        const long differ = differing_pixels(points);
        std::fprintf(stderr, "picture check at %d points: %ld pixels differ between the frame and its floor\n",
                     points, differ);
        unfair += differ != 0 ? 1 : 0;
    }
    return unfair == 0 ? 0 : 1;
}
