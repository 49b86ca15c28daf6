// The curve, the scene and the barycentric probe on their own, the curve and the probe each
// beside its floor:
//   - draw_hermite_curve at 100 points into a vertex sink, against feeding the same
//     precomputed vertices into the same sink;
//   - compute_barycentric, against the closed-form weights (Cramer's rule) printed the same
//     way;
//   - a frame's own work, build_scene, at 25, 50 and 100 points with every overlay on (all the
//     families with their table, the comb, the samples, the tangents and the probe), in each
//     family: made from values alone, with no window, so what it costs is the scene's, and its
//     growth with the points shows whether that work is linear.
// Standard output goes to /dev/null.
#include "app/app.h"
#include "barycentric/barycentric.h"
#include "gl_sink.h"
#include "render/render.h"
#include "tests/support/scene_now.h"

#include "platform/gl.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <random>
#include <vector>

namespace {

void place_random_points(int count)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, 699);
    std::uniform_int_distribution<int> y(0, 499);
    for (int i = 0; i < count; ++i) {
        g_points[i] = Point2{static_cast<double>(x(rng)), static_cast<double>(y(rng))};
    }
    g_point_count = count;
}

void set_vertex_rate(benchmark::State& state, int vertices)
{
    state.counters["vertices"] = vertices;
    state.counters["ns_per_vertex"] = benchmark::Counter(
        static_cast<double>(vertices) * static_cast<double>(state.iterations()) * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Curve(benchmark::State& state)
{
    place_random_points(MAX_POINTS);
    for (auto _ : state) {
        draw_curve_now();
        benchmark::DoNotOptimize(g_sink_vertices);
        benchmark::ClobberMemory();
    }
    set_vertex_rate(state, g_sink_count);
}
BENCHMARK(BM_Curve);

void BM_CurveCopyFloor(benchmark::State& state)
{
    place_random_points(MAX_POINTS);
    draw_curve_now();
    const std::vector<SinkVertex> precomputed(g_sink_vertices, g_sink_vertices + g_sink_count);
    for (auto _ : state) {
        glColor3f(CURVE_COLOUR.r, CURVE_COLOUR.g, CURVE_COLOUR.b);
        glBegin(GL_LINE_STRIP);
        for (const SinkVertex& v : precomputed) {
            glVertex2d(v.x, v.y);
        }
        glEnd();
        benchmark::DoNotOptimize(g_sink_vertices);
        benchmark::ClobberMemory();
    }
    set_vertex_rate(state, static_cast<int>(precomputed.size()));
}
BENCHMARK(BM_CurveCopyFloor);

void silence_stdout()
{
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::perror("/dev/null");
    }
}

void set_triangle_and_cursor()
{
    g_triangle[0] = Point2{100, 100};
    g_triangle[1] = Point2{300, 100};
    g_triangle[2] = Point2{100, 300};
    g_triangle_count = TRIANGLE_VERTICES;
    g_query = QueryPoint{150, 150, 1.0};
}

void BM_Query(benchmark::State& state)
{
    set_triangle_and_cursor();
    for (auto _ : state) {
        compute_barycentric();
        g_query.x = g_query.x == 150 ? 151 : 150;
    }
}
BENCHMARK(BM_Query);

// The same weights by Cramer's rule on the signed areas, printed and posted the same way.
void BM_QueryClosedFormFloor(benchmark::State& state)
{
    set_triangle_and_cursor();
    for (auto _ : state) {
        const Point2* t = g_triangle;
        const QueryPoint q = g_query;
        const double whole = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
        const double w1 = ((q.x - t[0].x) * (t[2].y - t[0].y) - (q.y - t[0].y) * (t[2].x - t[0].x)) / whole;
        const double w2 = ((t[1].x - t[0].x) * (q.y - t[0].y) - (t[1].y - t[0].y) * (q.x - t[0].x)) / whole;
        std::printf("( %.2lf , %.2lf , %.2lf )\n", 1.0 - w1 - w2, w1, w2);
        std::fflush(stdout);
        glutPostRedisplay();
        g_query.x = g_query.x == 150 ? 151 : 150;
    }
}
BENCHMARK(BM_QueryClosedFormFloor);

}  // namespace

// The scene of `points` random points in the Hermite mode shown with every overlay, the probe
// a little past the middle of the chosen family's curve and the pointer resting near it.
void BM_SceneEveryOverlay(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const CurveFamily family = static_cast<CurveFamily>(state.range(1));
    place_random_points(points);
    Drawing drawing = editor_drawing();
    drawing.mode = MODE_HERMITE;
    View view = DEFAULT_VIEW;
    view.curve.family = family;
    view.all_families = true;
    view.comb = true;
    view.samples = true;
    view.tangents = true;
    view.probe = true;
    SceneInputs in = plain_scene_inputs(drawing, view, 700, 500);
    in.probe_on_curve = true;
    in.probe_u = curve_piece_count(drawing_polygon(drawing), view.curve) * 0.55;
    in.probe_place_known = true;
    in.probe_place = drawing.points[points / 2];
    static Scene scene;
    for (auto _ : state) {
        build_scene(in, &scene);
        benchmark::DoNotOptimize(scene.probe.sum);
    }
    state.counters["points"] = points;
}
BENCHMARK(BM_SceneEveryOverlay)
    ->ArgsProduct({{25, 50, 100},
                   {FAMILY_HERMITE, FAMILY_CENTRIPETAL, FAMILY_CHORDAL, FAMILY_B_SPLINE, FAMILY_NATURAL, FAMILY_BEZIER, FAMILY_NURBS}})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The probe's lines go nowhere; the report goes to standard error (and to the file that
    // --benchmark_out names).
    silence_stdout();
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
