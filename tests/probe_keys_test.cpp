// The probe as the user meets it: p puts a marker on the curve at the parameter of the place
// nearest the pointer, the keys step it and Space moves it on a timer, a frame is drawn only
// when the parameter changes; discs on the points that carry weight there; the triangle's
// three areas; panels that keep clear of every point and the marker; and with p off again,
// the identical frame.
#include "editor_fixture.h"
#include "frame_text.h"
#include "explore/internal.h"
#include "curve/curve.h"
#include "render/render.h"
#include "barycentric/barycentric.h"

#include "platform/gl.h"
#include "platform/keys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using ProbeTest = EditorTest;

constexpr unsigned char ESCAPE = 27;
const std::initializer_list<Point2> POINTS = {{90, 380}, {200, 160}, {340, 330}, {470, 140}, {610, 300}};

void press(unsigned char key)
{
    on_key(key, 0, 0);
}

Point2 centre_of(const RecordedBatch& b)
{
    Point2 sum{0, 0};
    for (const RecordedVertex& v : b.vertices) {
        sum = plus(sum, Point2{v.x, v.y});
    }
    return times(sum, 1.0 / static_cast<double>(b.vertices.size()));
}

double radius_of(const RecordedBatch& b)
{
    const Point2 c = centre_of(b);
    return std::hypot(b.vertices[0].x - c.x, b.vertices[0].y - c.y);
}

// The probe's marker in the last frame: the black disc; false when none is drawn.
bool marker(Point2* at)
{
    const std::vector<RecordedBatch> discs = batches_in(GL_TRIANGLE_FAN, PROBE_COLOUR);
    if (discs.empty()) {
        return false;
    }
    *at = centre_of(discs[0]);
    return true;
}

double distance(Point2 a, Point2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The curve's point nearest p by brute force along a dense sampling.
Point2 nearest_on_curve(CurveChoice choice, Point2 p)
{
    CubicSegment pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_segments(editor_polygon(), choice, pieces);
    Point2 best = pieces[0].p0;
    for (int k = 0; k <= count * 3000; ++k) {
        const CurveParameter at = curve_parameter(k / 3000.0, count);
        const Point2 q = segment_point(pieces[at.piece], at.t);
        if (distance(q, p) < distance(best, p)) {
            best = q;
        }
    }
    return best;
}

void hermite_with_probe()
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    press('p');
}

}  // namespace

TEST_F(ProbeTest, TheMarkerFollowsThePointerAndAFrameIsAskedOnlyWhenUChanges)
{
    hermite_with_probe();
    for (Point2 p : {Point2{400, 230}, Point2{150, 300}, Point2{650, 420}, Point2{20, 20}}) {
        reset_gl_record();
        on_hover(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_EQ(g_gl.redisplays, 1) << "a new place along the curve, one frame";
        on_display();
        Point2 at{};
        ASSERT_TRUE(marker(&at));
        EXPECT_LT(distance(at, nearest_on_curve(DEFAULT_CURVE, p)), 0.5) << "pointer at " << p.x << ", " << p.y;
        reset_gl_record();
        on_hover(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_EQ(g_gl.redisplays, 0) << "the same u: no frame";
    }
    // A hover over a control point still picks it.
    on_hover(341, 331);
    EXPECT_EQ(g_selected, 2);
}

// A burst of movements with more input waiting behind each is looked up once: each only notes
// its place, and the curve's point nearest the last one is found when the queue is empty (a
// timer due at once, which the toolkit runs after the input it holds and before the frame), or
// before the next key. A burst that leaves u where it was draws no frame.
TEST_F(ProbeTest, AFastMouseIsLookedUpOnceWhenTheQueueIsEmptyOrForTheNextKey)
{
    hermite_with_probe();
    const Point2 burst[] = {{150, 300}, {400, 230}, {560, 200}};
    const Point2 last = burst[2];
    for (bool key_first : {false, true}) {
        on_hover(60, 420);  // near the curve's start
        run_timers();
        const double before = probe_parameter();
        reset_gl_record();
        g_gl.input_waiting = true;
        for (Point2 p : burst) {
            on_hover(static_cast<int>(p.x), static_cast<int>(p.y));
            EXPECT_EQ(g_gl.redisplays, 0) << "no frame asked for yet";
            EXPECT_EQ(probe_parameter(), before) << "no look-up while input waits";
        }
        EXPECT_EQ(g_gl.timers.size(), 1u) << "one look-up asked for the whole burst";
        g_gl.input_waiting = false;
        if (key_first) {
            press('.');  // one sample on from where the pointer left the probe
        }
        EXPECT_EQ(run_timers(), 1);
        EXPECT_GT(g_gl.redisplays, 0) << "u changed: its frame";
        on_display();
        Point2 at{};
        ASSERT_TRUE(marker(&at));
        EXPECT_LT(distance(at, nearest_on_curve(DEFAULT_CURVE, last)), key_first ? 3.0 : 0.5)
            << (key_first ? "after the key" : "once the queue is empty") << ", at " << at.x << ", " << at.y;
        EXPECT_GT(probe_parameter(), before + 1.0);
    }
    // A burst that ends where u already is: no frame.
    on_hover(static_cast<int>(last.x), static_cast<int>(last.y));
    reset_gl_record();
    g_gl.input_waiting = true;
    on_hover(static_cast<int>(last.x), static_cast<int>(last.y));
    g_gl.input_waiting = false;
    on_hover(static_cast<int>(last.x), static_cast<int>(last.y));
    run_timers();
    EXPECT_EQ(g_gl.redisplays, 0);
}

// Switched on, the probe stands where the pointer rests, not at the curve's start until the
// pointer moves.
TEST_F(ProbeTest, TheProbeStartsWhereThePointerRests)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    const Point2 rest{400, 230};
    on_hover(static_cast<int>(rest.x), static_cast<int>(rest.y));
    press('p');
    on_display();
    Point2 at{};
    ASSERT_TRUE(marker(&at));
    EXPECT_LT(distance(at, nearest_on_curve(DEFAULT_CURVE, rest)), 0.5) << "the marker at " << at.x << ", " << at.y;
}

TEST_F(ProbeTest, TheKeysStepTheProbeBySamplesAndPiecesWithinTheCurve)
{
    hermite_with_probe();  // four pieces, u from 0
    struct Step {
        unsigned char key;
        int times;
        const char* label;  // "" where nothing changes and no frame is asked
    };
    const Step steps[] = {
        {',', 1, ""},                                       // at the start already
        {'<', 1, ""},
        {'>', 2, "u = 2.00  (piece 3, t = 0.00)"},
        {'.', 55, "u = 2.37  (piece 3, t = 0.37)"},
        {',', 5, "u = 2.33  (piece 3, t = 0.33)"},
        {'>', 3, "u = 4.00  (piece 4, t = 1.00)"},         // the end: the last piece at t = 1
        {'>', 1, ""},
        {'.', 1, ""},
        {'<', 1, "u = 3.00  (piece 4, t = 0.00)"},
    };
    for (const Step& step : steps) {
        reset_gl_record();
        for (int i = 0; i < step.times; ++i) {
            press(step.key);
        }
        const std::string label = step.label;
        EXPECT_EQ(g_gl.redisplays > 0, !label.empty()) << step.key << " x" << step.times;
        if (!label.empty()) {
            on_display();
            EXPECT_TRUE(shows_text(label)) << step.key << " x" << step.times << ": " << label;
        }
    }
    // With the probe off the same keys do nothing at all.
    press('p');
    reset_gl_record();
    for (unsigned char key : {',', '.', '<', '>', ' '}) {
        press(key);
    }
    EXPECT_EQ(g_gl.redisplays, 0);
    EXPECT_TRUE(g_gl.timers.empty());
}

// u typed: what read_u takes and what it refuses, in one table, for a curve of four pieces.
TEST(TypedU, ReadsAPlainNumberWithinTheCurve)
{
    const struct {
        const char* text;
        bool taken;
        double u;
    } cases[] = {
        {"0", true, 0.0},       {"2.5", true, 2.5},       {"4", true, 4.0},        {"0.125", true, 0.125},
        {".5", true, 0.5},      {"4.0000", true, 4.0},    {"", false, 0},          {"-1", false, 0},
        {"4.01", false, 0},     {"1.2.3", false, 0},      {"2-", false, 0},        {"abc", false, 0},
        {"1e0", false, 0},      {"nan", false, 0},        {"inf", false, 0},       {" 1", false, 0},
        {"-", false, 0},        {".", false, 0},
    };
    for (const auto& c : cases) {
        double u = -7.0;
        std::string why;
        EXPECT_EQ(read_u(c.text, 4, &u, &why), c.taken) << "\"" << c.text << "\"";
        if (c.taken) {
            EXPECT_EQ(u, c.u) << c.text;
        } else {
            EXPECT_EQ(u, -7.0) << "a refused text leaves u alone: " << c.text;
            EXPECT_FALSE(why.empty());
            EXPECT_LE(why.size(), 60u) << why;
        }
    }
}

// g, the number, Enter: the probe at that u (switched on if it was off, stopped if it moved);
// the status line shows what is typed meanwhile; every other key types nothing; Escape lets
// it go; a refused number says why and changes nothing.
TEST_F(ProbeTest, GTypesUAndEnterPutsTheProbeThere)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    const auto draw = [] {
        reset_gl_record();
        on_display();
    };
    const auto type = [](const char* keys) {
        for (const char* k = keys; *k != '\0'; ++k) {
            press(static_cast<unsigned char>(*k));
        }
    };
    type("g2.x5");  // x types nothing
    draw();
    EXPECT_TRUE(shows_text("u = 2.5_   Enter: the probe there, Escape: cancel"));
    EXPECT_FALSE(current_view().probe) << "nothing changes before Enter";
    press(KEY_ENTER);
    EXPECT_TRUE(current_view().probe);
    EXPECT_DOUBLE_EQ(probe_parameter(), 2.5);
    draw();
    EXPECT_TRUE(shows_text("u = 2.50  (piece 3, t = 0.50)"));
    EXPECT_FALSE(shows_text("Enter: the probe there")) << "the typing is over";

    // Backspace takes a character back; Escape lets the typing go, u as it was.
    type("g3");
    press(KEY_BACKSPACE);
    type("1");
    press(ESCAPE);
    EXPECT_DOUBLE_EQ(probe_parameter(), 2.5);
    EXPECT_TRUE(current_view().probe) << "Escape ended the typing, not the overlays";
    type("g1");
    press(KEY_BACKSPACE);
    type("1.75");
    press(KEY_ENTER);
    EXPECT_DOUBLE_EQ(probe_parameter(), 1.75);

    // Refused: beyond the curve, and no number at all; u stays, the status line says why.
    for (const char* typed : {"g9", "g1..2", "g"}) {
        type(typed);
        press(KEY_ENTER);
        EXPECT_DOUBLE_EQ(probe_parameter(), 1.75) << typed;
        draw();
        EXPECT_TRUE(shows_text(std::string(typed).size() > 1 ? "\"" + std::string(typed + 1) + "\": u " : "no u typed"))
            << typed;
    }
    // While it moves, a typed u stops it there.
    press(' ');
    ASSERT_TRUE(probe_moving());
    type("g3");
    press(KEY_ENTER);
    EXPECT_FALSE(probe_moving());
    EXPECT_DOUBLE_EQ(probe_parameter(), 3.0);
    // With no curve there is nowhere to put it.
    g_mode = MODE_NONE;
    type("g1");
    press(KEY_ENTER);
    draw();
    EXPECT_TRUE(shows_text("\"1\": no curve for the probe: the Hermite mode and two points"));
    EXPECT_STREQ(spline_probe_at("1"), "no curve for the probe: the Hermite mode and two points");
    g_mode = MODE_HERMITE;
    EXPECT_STREQ(spline_probe_at("0.5"), "");
    EXPECT_DOUBLE_EQ(probe_parameter(), 0.5);
}

// A probe put at a number (g, the page's field, a lesson's step) stays there: hovering anywhere
// does not move it, the keys still step it, the status line says how to free it, and the whole
// lesson (Ctrl+S) keeps the number. p twice lets the pointer move it again.
TEST_F(ProbeTest, AProbePutAtANumberStaysThereUntilMovedOnPurpose)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    const auto type = [](const char* keys) {
        for (const char* k = keys; *k != '\0'; ++k) {
            press(static_cast<unsigned char>(*k));
        }
    };
    const auto hover_about = [] {
        for (const Point2& p : POINTS) {
            on_hover(static_cast<int>(p.x), static_cast<int>(p.y) + 3);
        }
        on_hover(650, 470);
    };
    const auto step_u = [] { return lesson_document().steps[0].view.probe_u; };
    type("g1.5");
    press(KEY_ENTER);
    hover_about();
    EXPECT_DOUBLE_EQ(probe_parameter(), 1.5) << "a hover moved the probe a number put";
    EXPECT_DOUBLE_EQ(step_u(), 1.5) << "Ctrl+S would keep the pointer's place";
    press('i');  // the status line
    reset_gl_record();
    on_display();
    EXPECT_TRUE(shows_text("probe held at u = 1.50: , . < > step it, p twice frees it"));
    press('>');
    hover_about();
    EXPECT_DOUBLE_EQ(probe_parameter(), 2.5) << "the keys step a held probe, and it stays held";
    EXPECT_STREQ(spline_probe_at("0.25"), "");
    hover_about();
    EXPECT_DOUBLE_EQ(probe_parameter(), 0.25) << "the page's field holds it too";

    press('p');
    press('p');
    on_hover(static_cast<int>(POINTS.begin()[3].x), static_cast<int>(POINTS.begin()[3].y));
    EXPECT_NEAR(probe_parameter(), 3.0, 0.05) << "p twice: the pointer moves it again";
}

TEST_F(ProbeTest, SpaceMovesTheProbeOnATimerUntilStopped)
{
    hermite_with_probe();
    press(' ');
    ASSERT_EQ(g_gl.timers.size(), 1u);
    double last = probe_parameter();
    for (int tick = 0; tick < 5; ++tick) {
        ASSERT_EQ(run_timers(), 1) << "one timer at a time, re-armed by each tick";
        EXPECT_GT(probe_parameter(), last) << "tick " << tick;
        last = probe_parameter();
    }
    // Hovering does not pull it back while it moves.
    on_hover(100, 380);
    EXPECT_EQ(probe_parameter(), last);
    // Space stops it: the tick already asked for runs and asks for no other.
    press(' ');
    EXPECT_EQ(run_timers(), 1);
    EXPECT_EQ(probe_parameter(), last);
    EXPECT_TRUE(g_gl.timers.empty());
    // Started again and stopped by Escape (every overlay off).
    press(' ');
    press(ESCAPE);
    run_timers();
    EXPECT_TRUE(g_gl.timers.empty());
    EXPECT_FALSE(probe_moving());
    // Moving on to the end comes round to the start.
    press('p');
    press('>');
    press('>');
    press('>');
    press('>');
    press(' ');
    run_timers();
    EXPECT_EQ(probe_parameter(), 0.0);
}

// Discs on the points that carry weight at u, their areas the weights' sizes: Catmull-Rom on
// piece 3 weighs points 2 .. 5 only; the natural spline weighs every point.
TEST_F(ProbeTest, DiscsStandOnThePointsThatCarryWeight)
{
    const std::initializer_list<Point2> six = {{60, 300}, {160, 120}, {320, 340}, {360, 200}, {470, 150}, {620, 310}};
    struct Case {
        unsigned char family_key;
        CurveFamily family;
        std::vector<int> weighted;
    };
    const Case cases[] = {{'2', FAMILY_CENTRIPETAL, {1, 2, 3, 4}}, {'5', FAMILY_NATURAL, {0, 1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        reset_editor_state();
        set_points(six);
        g_mode = MODE_HERMITE;
        press(c.family_key);
        press('p');
        press('>');
        press('>');
        for (int i = 0; i < 75; ++i) {
            press('.');  // u = 2.5
        }
        CurveWeights w{};
        ASSERT_TRUE(curve_weights(editor_polygon(), CurveChoice{c.family, 1.0}, 2.5, &w));
        frame();
        // A weight whose disc would hide under the point's 10 by 10 dot is shown by a thin ring
        // just outside the dot's corners instead of the disc.
        const double ring = 5.0 * std::sqrt(2.0) + 2.0;
        std::vector<int> found;
        std::vector<int> ringed;
        std::vector<int> want_ringed;
        for (int j = 0; j < 6; ++j) {
            if (w.of_point[j] != 0.0 && 24.0 * std::sqrt(std::fabs(w.of_point[j])) <= 5.0) {
                want_ringed.push_back(j);
            }
        }
        for (GLenum primitive : {GL_TRIANGLE_FAN, GL_LINE_LOOP}) {
            for (const RecordedBatch& b : batches_of(primitive)) {
                for (int j = 0; j < 6; ++j) {
                    const Point2 centre = centre_of(b);
                    if (distance(centre, g_points[j]) < 1e-6 && primitive == GL_LINE_LOOP &&
                        std::fabs(radius_of(b) - ring) < 1e-6) {
                        ringed.push_back(j);
                        const double n = static_cast<double>(b.vertices.size());
                        EXPECT_LE(ring * (1.0 - std::cos(M_PI / n)), 0.1 + 1e-9) << "ring " << j;
                    } else if (distance(centre, g_points[j]) < 1e-6 && b.vertices.size() > 8) {
                        found.push_back(j);
                        // Round to a tenth of a pixel: a chord of n strays r (1 - cos(pi / n)).
                        const double n = static_cast<double>(b.vertices.size());
                        EXPECT_LE(radius_of(b) * (1.0 - std::cos(M_PI / n)), 0.1 + 1e-9) << "point " << j;
                        EXPECT_NEAR(radius_of(b), 24.0 * std::sqrt(std::fabs(w.of_point[j])), 0.05) << "point " << j;
                        EXPECT_EQ(primitive == GL_TRIANGLE_FAN, w.of_point[j] > 0.0) << "filled for a positive weight";
                    }
                }
            }
        }
        std::sort(found.begin(), found.end());
        std::vector<int> discs;
        for (int j : c.weighted) {
            if (std::find(want_ringed.begin(), want_ringed.end(), j) == want_ringed.end()) {
                discs.push_back(j);
            }
        }
        EXPECT_EQ(found, discs) << "family " << c.family;
        EXPECT_EQ(ringed, want_ringed) << "family " << c.family;
        if (c.family == FAMILY_NATURAL) {
            EXPECT_FALSE(want_ringed.empty()) << "test set-up: the natural spline's far points weigh little";
        }
    }
}

// The weights' plot can be read: "sum 1.00" above it, every piece's start marked below it with
// the piece's number, and each point's number on its curve at the curve's peak (for the
// program's Hermite curve point j weighs 1 at u = j - 1, where the curve passes through it).
TEST_F(ProbeTest, ThePlotIsLabelled)
{
    hermite_with_probe();  // five points, four pieces
    on_reshape(900, 600);
    frame();
    const Scene& s = frame_scene();
    ASSERT_TRUE(s.texts.basis.shown);
    const Box area = plot_area(s.texts.basis);
    EXPECT_TRUE(shows_text("sum 1.00"));
    const double piece = BASIS_PLOT_WIDTH / 4.0;
    std::vector<int> pieces_named;
    std::vector<int> points_named;
    for (const RecordedText& t : g_gl.texts) {
        const int number = std::atoi(t.text.c_str());
        if (number < 1 || t.text != std::to_string(number) || t.x < area.left - 1 || t.x > area.right) {
            continue;
        }
        if (t.y > area.bottom) {  // under the plot: a piece's number at its start
            pieces_named.push_back(number);
            EXPECT_NEAR(t.x, area.left + (number - 1) * piece, 2.0) << "piece " << number;
        } else if (t.y > area.top) {  // in it: a point's, at its curve's peak
            points_named.push_back(number);
            const double peak = area.left + (number - 1) * piece;
            const double width = HELP_CHAR_WIDTH * static_cast<double>(t.text.size());
            EXPECT_NEAR(t.x, std::clamp(peak - width / 2.0, area.left, area.right - width), 2.5) << "point " << number;
        }
    }
    std::sort(points_named.begin(), points_named.end());
    EXPECT_EQ(pieces_named, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(points_named, (std::vector<int>{1, 2, 3, 4, 5}));
    // The sum holds for every family and every u.
    for (unsigned char key : {'2', '4', '5'}) {
        press(key);
        for (int i = 0; i < 40; ++i) {
            press('.');
        }
        frame();
        EXPECT_TRUE(shows_text("sum 1.00")) << key;
    }
}

// The point of a family's curve nearest p, by brute force: every piece at 4000 values of t.
Point2 brute_nearest(CurveFamily family, Point2 p)
{
    CurvePiece pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_pieces(editor_polygon(), CurveChoice{family, 1.0}, pieces);
    Point2 best{0, 0};
    double nearest = 1e300;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k <= 4000; ++k) {
            const Point2 q = piece_point(pieces[i], k / 4000.0);
            if (distance(q, p) < nearest) {
                nearest = distance(q, p);
                best = q;
            }
        }
    }
    return best;
}

// The u of a family's point nearest p, by brute force: every piece at 4000 values of t.
double brute_nearest_u(CurveFamily family, Point2 p)
{
    CurvePiece pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_pieces(editor_polygon(), CurveChoice{family, 1.0}, pieces);
    double best = 0.0;
    double nearest = 1e300;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k <= 4000; ++k) {
            const double d = distance(piece_point(pieces[i], k / 4000.0), p);
            if (d < nearest) {
                nearest = d;
                best = i + k / 4000.0;
            }
        }
    }
    return best;
}

// With a and p: a marker on every family's curve at its point nearest the pointer, in the
// family's colour, and a table of each family's weights there (the points that weigh in any
// of them). Stepped from the keyboard, the others follow the chosen family's point.
TEST_F(ProbeTest, FamiliesAreComparedAtTheSamePlace)
{
    on_reshape(1000, 700);
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    press('a');
    press('p');
    const Point2 pointer{300, 250};
    on_hover(static_cast<int>(pointer.x), static_cast<int>(pointer.y));
    frame();
    const Scene& s = frame_scene();
    ASSERT_TRUE(s.probe.compared);
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        SCOPED_TRACE(f);
        const FamilyPlace& place = s.probe.family_places[f];
        ASSERT_TRUE(place.shown);
        EXPECT_LT(distance(place.at, brute_nearest(static_cast<CurveFamily>(f), pointer)), 0.5);
        CurveWeights w{};
        ASSERT_TRUE(curve_weights(editor_polygon(), CurveChoice{static_cast<CurveFamily>(f), 1.0}, place.u, &w));
        double sum = 0.0;
        for (int j = 0; j < g_point_count; ++j) {
            EXPECT_NEAR(place.weights[j], w.of_point[j], 1e-12);
            sum += place.weights[j];
        }
        EXPECT_NEAR(sum, 1.0, 1e-9);
        if (f != s.view.curve.family) {
            bool drawn = false;
            for (const RecordedBatch& b : batches_in(GL_TRIANGLE_FAN, FAMILY_COLOURS[f])) {
                drawn = drawn || distance(centre_of(b), place.at) < 1e-6;
            }
            EXPECT_TRUE(drawn) << "a marker in the family's colour at its place";
        }
    }
    // The table: a row a family, a column for each point that weighs 0.01 or more in any.
    ASSERT_TRUE(s.texts.table.shown);
    EXPECT_TRUE(shows_text("point"));
    for (const char* name : {"Hermite", "centripetal", "chordal", "B-spline", "natural"}) {
        EXPECT_TRUE(shows_text(name)) << name;
    }
    for (int c = 0; c < s.probe.columns; ++c) {
        double most = 0.0;
        for (const FamilyPlace& place : s.probe.family_places) {
            most = std::max(most, std::fabs(place.weights[s.probe.column_points[c]]));
        }
        EXPECT_GE(most, 0.005) << "column " << c;
    }
    char row[TEXT_MAX];
    std::snprintf(row, sizeof row, "%-12s", "natural");
    std::string natural = row;
    for (int c = 0; c < s.probe.columns; ++c) {
        std::snprintf(row, sizeof row, "%6.2f", shown_weight(s.probe.family_places[FAMILY_NATURAL].weights[s.probe.column_points[c]]));
        natural += row;
    }
    EXPECT_TRUE(shows_text(natural)) << natural;

    // Stepped by the keys: the chosen family's point moves, the others go to their points
    // nearest it.
    const Point2 followed = s.probe.marker;  // the next frame makes the scene anew
    for (int i = 0; i < 30; ++i) {
        press('.');
    }
    frame();
    const Scene& stepped = frame_scene();
    const Point2 chosen = stepped.probe.marker;
    EXPECT_GT(distance(chosen, followed), 1.0) << "the keys moved the probe";
    for (int f = 1; f < CURVE_FAMILIES; ++f) {
        EXPECT_LT(distance(stepped.probe.family_places[f].at, brute_nearest(static_cast<CurveFamily>(f), chosen)), 0.5)
            << "family " << f;
    }
}

// The families' table over many random drawings and pointers: a column for exactly the points
// that weigh 0.01 or more (as printed) in some family at that family's own marker, the six that
// weigh most, each marker found by brute force; no column reads 0.00 in every row.
TEST_F(ProbeTest, TheFamiliesTableHasAColumnForEachPointThatWeighs)
{
    on_reshape(1000, 700);
    std::mt19937 random(39);
    std::uniform_real_distribution<double> x(60.0, 940.0);
    std::uniform_real_distribution<double> y(60.0, 640.0);
    int checked = 0;
    for (int trial = 0; trial < 48; ++trial) {
        g_point_count = 4 + trial % 9;
        for (int i = 0; i < g_point_count; ++i) {
            g_points[i] = Point2{x(random), y(random)};
        }
        g_mode = MODE_HERMITE;
        if (trial == 0) {
            press('a');
            press('p');
        }
        const Point2 pointer{x(random), y(random)};
        on_hover(static_cast<int>(pointer.x), static_cast<int>(pointer.y));
        frame();
        const Scene& s = frame_scene();
        ASSERT_TRUE(s.probe.compared);
        double most[MAX_POINTS] = {};
        bool near_the_edge = false;
        for (int f = 0; f < CURVE_FAMILIES; ++f) {
            const CurveFamily family = static_cast<CurveFamily>(f);
            const Point2 at{std::floor(pointer.x), std::floor(pointer.y)};
            CurveWeights w{};
            ASSERT_TRUE(curve_weights(editor_polygon(), CurveChoice{family, 1.0}, brute_nearest_u(family, at), &w));
            for (int j = 0; j < g_point_count; ++j) {
                most[j] = std::max(most[j], std::fabs(w.of_point[j]));
            }
        }
        std::vector<int> weighing;
        for (int j = 0; j < g_point_count; ++j) {
            near_the_edge = near_the_edge || std::fabs(most[j] - 0.005) < 1e-3;
            if (most[j] >= 0.005) {
                weighing.push_back(j);
            }
        }
        if (near_the_edge) {
            continue;  // a weight this close to 0.005 rounds either way with the marker's last digit
        }
        std::stable_sort(weighing.begin(), weighing.end(), [&most](int a, int b) { return most[a] > most[b]; });
        weighing.resize(std::min<size_t>(weighing.size(), 6));
        std::sort(weighing.begin(), weighing.end());
        const std::vector<int> columns(s.probe.column_points, s.probe.column_points + s.probe.columns);
        EXPECT_EQ(columns, weighing) << "trial " << trial;
        ++checked;
        for (int c = 0; c < s.probe.columns; ++c) {
            bool shows = false;
            for (const FamilyPlace& place : s.probe.family_places) {
                char text[16];
                std::snprintf(text, sizeof text, "%.2f", std::fabs(place.weights[s.probe.column_points[c]]));
                shows = shows || std::string(text) != "0.00";
            }
            EXPECT_TRUE(shows) << "trial " << trial << ": point " << s.probe.column_points[c] + 1 << " reads 0.00 in every row";
        }
    }
    EXPECT_GE(checked, 32) << "too few drawings were clear of the rounding edge to check";
}

TEST_F(ProbeTest, TheTrianglesAreasAreItsWeights)
{
    g_mode = MODE_BARYCENTRIC;
    set_triangle({140, 120}, {560, 180}, {260, 440});
    g_query = QueryPoint{300, 250, 1.0};
    press('p');
    frame();
    // Inside: three tinted triangles, each with Q in place of the vertex it faces.
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        const std::vector<RecordedBatch> tint = batches_in(GL_TRIANGLES, AREA_COLOURS[i]);
        ASSERT_EQ(tint.size(), 1u) << "area " << i;
        EXPECT_EQ(tint[0].vertices[i].x, 300.0);
        EXPECT_EQ(tint[0].vertices[i].y, 250.0);
    }
    double weights[TRIANGLE_VERTICES];
    ASSERT_TRUE(barycentric_weights(g_triangle, g_query, weights));
    char line[BARYCENTRIC_LINE_MAX];
    barycentric_line(weights, line, sizeof line);
    // The labels are the printed line's three numbers.
    std::istringstream printed(line);
    std::string open, a, comma1, b, comma2, c;
    printed >> open >> a >> comma1 >> b >> comma2 >> c;
    for (const std::string& number : {a, b, c}) {
        EXPECT_TRUE(shows_text(number)) << number;
    }
    // Outside beyond the edge from vertex 2 to 3: the area facing vertex 1 is negative, hatched
    // (outlined), not tinted; the other two tinted.
    g_query = QueryPoint{560, 420, 1.0};
    frame();
    EXPECT_TRUE(batches_in(GL_TRIANGLES, AREA_COLOURS[0]).empty());
    EXPECT_EQ(batches_in(GL_LINE_LOOP, AREA_COLOURS[0]).size(), 2u) << "its outline and its vertex's outlined disc";
    EXPECT_EQ(batches_in(GL_TRIANGLES, AREA_COLOURS[1]).size(), 1u);
    EXPECT_EQ(batches_in(GL_TRIANGLES, AREA_COLOURS[2]).size(), 1u);
}

// Each probe key on and off again leaves the identical frame, in both modes that have one.
TEST_F(ProbeTest, OnAndOffAgainIsTheIdenticalFrame)
{
    for (int mode : {MODE_HERMITE, MODE_BARYCENTRIC, MODE_NONE}) {
        reset_editor_state();
        set_points(POINTS);
        g_mode = mode;
        if (mode == MODE_BARYCENTRIC) {
            g_point_count = 0;
            set_triangle({140, 120}, {560, 180}, {260, 440});
            g_query = QueryPoint{300, 250, 1.0};
        }
        const std::string before = frame();
        press('p');
        const std::string with = frame();
        if (mode != MODE_NONE) {
            EXPECT_NE(with, before) << "mode " << mode;
        }
        press('>');
        press(' ');
        press(' ');
        press('P');
        EXPECT_EQ(frame(), before) << "mode " << mode;
    }
}

// No panel covers a control point, a triangle vertex or the marker: each tries the corners
// and, where none is free, is left out with a note.
TEST_F(ProbeTest, PanelsCoverNoPointAndNoMarker)
{
    struct Case {
        const char* what;
        int width;
        int height;
        std::vector<Point2> points;
        int shown;  // panels or their notes: all three where there is room for them
    };
    const Case cases[] = {
        {"points in the middle", 1400, 900, {{600, 400}, {700, 500}, {800, 420}}, 3},
        {"points in three corners", 1400, 900, {{30, 30}, {1370, 30}, {30, 870}, {700, 450}}, 3},
        {"points everywhere", 700, 500, {{20, 20}, {680, 20}, {20, 480}, {680, 480}, {350, 250}, {200, 400}}, 2},
        {"the program's window", 700, 500, {{90, 380}, {200, 160}, {340, 330}, {470, 140}, {610, 300}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_editor_state();
        on_reshape(c.width, c.height);
        g_point_count = 0;
        for (Point2 p : c.points) {
            g_points[g_point_count++] = p;
        }
        g_mode = MODE_HERMITE;
        for (unsigned char key : {'a', 'p'}) {
            press(key);
        }
        on_hover(c.width / 2, c.height / 2);
        frame();
        Point2 at{};
        ASSERT_TRUE(marker(&at));
        int panels = 0;
        for (const RecordedBatch& b : batches_in(GL_QUADS, HELP_PANEL_COLOUR)) {
            const double left = b.vertices[0].x;
            const double top = b.vertices[0].y;
            const double right = b.vertices[2].x;
            const double bottom = b.vertices[2].y;
            if (right - left < 100 || bottom - top < 60) {
                continue;  // a text's own small panel, not one of the panels
            }
            ++panels;
            std::vector<Point2> marks(c.points);
            marks.push_back(at);
            for (const FamilyPlace& place : frame_scene().probe.family_places) {
                if (place.shown) {
                    marks.push_back(place.at);  // each family's marker
                }
            }
            for (Point2 p : marks) {
                EXPECT_FALSE(p.x > left && p.x < right && p.y > top && p.y < bottom)
                    << "a panel at " << left << ", " << top << " covers " << p.x << ", " << p.y;
            }
        }
        const int notes = shows_text(LEGEND_NO_ROOM) + shows_text(BASIS_NO_ROOM) + shows_text(TABLE_NO_ROOM);
        EXPECT_GE(panels + notes, c.shown) << "each panel (the legend, the plot, the families' table) shown, or its note";
    }
}

// With the comb, each join of the curve says what holds there: C1 for the program's rule, C2
// for the natural spline.
TEST_F(ProbeTest, TheCombMarksEachJoin)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    press('k');
    frame();
    int c1 = 0;
    for (const RecordedText& t : g_gl.texts) {
        c1 += t.text == "C1" ? 1 : 0;
    }
    EXPECT_EQ(c1, 3) << "three inner points, three joins";
    press('5');
    frame();
    int c2 = 0;
    for (const RecordedText& t : g_gl.texts) {
        c2 += t.text == "C2" ? 1 : 0;
    }
    EXPECT_EQ(c2, 3);
}

// The help names the probe's keys, from the same table as the bindings.
TEST_F(ProbeTest, TheHelpNamesTheProbesKeys)
{
    std::vector<std::string> keys;
    for (int i = 0; i < help_line_count(); ++i) {
        keys.push_back(help_line(i).keys);
    }
    for (const char* key : {"p", ", . < > g", "Space"}) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
}

// Where a hand-set tangent takes part, what it adds is drawn as the vector from the weighted
// sum of the points to the marker; where none does, no such vector is drawn.
TEST_F(ProbeTest, AHandSetTangentsShareIsDrawnAsTheVectorItAdds)
{
    hermite_with_probe();
    press('.');  // u = 1/150, on piece 1
    frame();
    EXPECT_TRUE(batches_in(GL_LINES, HAND_TANGENT_COLOUR).empty()) << "no tangent set by hand";
    editor_set_tangent(1, Point2{240.0, 0.0});
    for (int i = 0; i < 74; ++i) {
        press('.');  // u = 0.5
    }
    frame();
    CurveWeights w{};
    ASSERT_TRUE(curve_weights(editor_polygon(), DEFAULT_CURVE, 0.5, &w));
    const std::vector<RecordedBatch> arrows = batches_in(GL_LINES, HAND_TANGENT_COLOUR);
    ASSERT_EQ(arrows.size(), 1u);
    const RecordedVertex from = arrows[0].vertices[0];
    const RecordedVertex to = arrows[0].vertices[1];
    EXPECT_NEAR(to.x, w.point.x, 1e-9);
    EXPECT_NEAR(to.y, w.point.y, 1e-9);
    EXPECT_NEAR(to.x - from.x, w.hand.x, 1e-9);
    EXPECT_NEAR(to.y - from.y, w.hand.y, 1e-9);
    EXPECT_NEAR(w.hand.x, 240.0 * (0.125 - 0.25), 1e-9) << "h11 at t = 0.5 times the tangent";
}

// The keys as buttons for a page: one for each action of the key table, in its order, each
// pressing the action's first key with the modifiers it needs, its help line where it has one
// (and its key and name where it shares a line), and whether it is on.
TEST_F(ProbeTest, TheKeyButtonsAreTheKeyTablesActions)
{
    std::vector<std::string> actions;
    for (int i = 0; i < key_binding_count(); ++i) {
        if (std::find(actions.begin(), actions.end(), key_binding(i).action) == actions.end()) {
            actions.push_back(key_binding(i).action);
        }
    }
    ASSERT_EQ(key_button_count(), static_cast<int>(actions.size()));
    for (int i = 0; i < key_button_count(); ++i) {
        EXPECT_EQ(actions[static_cast<size_t>(i)], key_button(i).action);
    }
    int scale_up = -1;
    for (int i = 0; i < key_button_count(); ++i) {
        scale_up = std::string(key_button(i).action) == "scale up" ? i : scale_up;
    }
    ASSERT_GE(scale_up, 0);
    EXPECT_STREQ(key_button(scale_up).line.keys, "]");
    // Every button names exactly the keys it presses: one whose line of help speaks of other
    // actions too names its own key and its own action.
    for (int i = 0; i < key_button_count(); ++i) {
        const KeyButton b = key_button(i);
        const std::string action = b.action;
        if (action == "scale down" || action == "probe back") {
            EXPECT_EQ(std::string(b.line.keys), std::string(1, static_cast<char>(b.key))) << action;
            EXPECT_EQ(std::string(b.line.text), action);
        }
    }
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    int tangents = -1;
    int save = -1;
    for (int i = 0; i < key_button_count(); ++i) {
        tangents = std::string(key_button(i).line.keys) == "t" ? i : tangents;
        save = std::string(key_button(i).line.keys).rfind("Ctrl+S", 0) == 0 ? i : save;
    }
    ASSERT_GE(tangents, 0);
    ASSERT_GE(save, 0);
    EXPECT_TRUE(key_button(save).ctrl) << "Ctrl+S's button presses it with Ctrl";
    EXPECT_FALSE(key_button(tangents).line.marked);
    spline_press_key_button(tangents);
    EXPECT_TRUE(current_view().tangents) << "the button acts as the key";
    EXPECT_TRUE(key_button(tangents).line.marked);
    EXPECT_NE(std::string(spline_key_buttons_text()).find("\"action\":\"tangents\",\"group\":\"show\",\"keys\":\"t\",\"text\":\"tangent handles, P - T/3 to P + T/3\",\"pressable\":true,\"pressed\":true}"),
              std::string::npos);
    // A page keeps drawings its own way, and drags where it has no arrow keys: those are no buttons.
    const std::string offered = spline_key_buttons_text();
    for (const char* kept : {"\"save\"", "\"export\"", "\"nudge\"", "\"nudge far\""}) {
        EXPECT_EQ(offered.find(std::string("\"action\":") + kept), std::string::npos) << kept;
    }
    // Each button stands in the page's group for its job.
    const std::pair<const char*, const char*> groups[] = {
        {"\"action\":\"probe\",\"group\":\"probe\"", "p"}, {"\"action\":\"probe moving\",\"group\":\"probe\"", "Space"},
        {"\"action\":\"nurbs\",\"group\":\"curve\"", "7"}, {"\"action\":\"closed\",\"group\":\"curve\"", "c"},
        {"\"action\":\"next step\",\"group\":\"lesson\"", "PgDn"}, {"\"action\":\"undo\",\"group\":\"edit\"", "u"},
        {"\"action\":\"thick lines\",\"group\":\"show\"", "w"}};
    for (const auto& g : groups) {
        EXPECT_NE(offered.find(g.first), std::string::npos) << g.second;
    }
    // The last family's button has its own line of help, though F1's binding follows it.
    EXPECT_NE(offered.find("\"action\":\"nurbs\",\"group\":\"curve\",\"keys\":\"7\",\"text\":\"B-spline"),
              std::string::npos);
    spline_press_key_button(-1);  // no such button: nothing happens
    spline_press_key_button(key_button_count());
    EXPECT_TRUE(current_view().tangents);
}

// The readings a page shows beside the canvas, from the frame: the probe's u and every point's
// weight that does not round to zero with their sum (the Hermite rule's weights at t = 1/2 on
// piece 3, worked out here from the basis), then what holds at each join and the length, and
// in the triangle mode the printed line. Off, a reading names its key.
TEST_F(ProbeTest, TheReadingsAreTheFramesNumbers)
{
    reset_exploring();
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    const auto readings = [] {
        reset_gl_record();
        on_display();
        return nlohmann::json::parse(spline_readings_text());
    };
    nlohmann::json r = readings();
    EXPECT_EQ(r["mode"], "curve");
    EXPECT_EQ(r["points"], 5);
    EXPECT_EQ(r["probe"]["on"], false);
    EXPECT_EQ(r["probe"]["hint"], "press p for the probe");
    EXPECT_EQ(r["joins"]["hint"], "press k for the joins and the length");

    for (const char c : std::string("g2.5")) {
        press(static_cast<unsigned char>(c));
    }
    press(KEY_ENTER);
    r = readings();
    EXPECT_EQ(r["probe"]["u"], "u = 2.50  (piece 3, t = 0.50)");
    // At t = 1/2: h00 = h10... the four Hermite functions 1/2, 1/8, 1/2, -1/8; the tangents
    // P3 - P1 at point 2 (from 0) and P4 - P2 at point 3.
    const double h0 = 0.5, h1 = 0.125, h2 = 0.5, h3 = -0.125;
    const double expected[] = {0.0, -h1, h0 - h3, h2 + h1, h3};
    std::vector<std::pair<int, std::string>> want;
    for (int j = 0; j < 5; ++j) {
        if (std::fabs(expected[j]) >= 0.005) {
            char text[16];
            std::snprintf(text, sizeof text, "%.2f", expected[j]);
            want.emplace_back(j + 1, text);
        }
    }
    std::vector<std::pair<int, std::string>> got;
    for (const auto& w : r["probe"]["weights"]) {
        got.emplace_back(w["point"].get<int>(), w["weight"].get<std::string>());
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(r["probe"]["sum"], "1.00");
    EXPECT_FALSE(r["probe"].contains("table")) << "one family: no table";

    press('a');
    r = readings();
    ASSERT_TRUE(r["probe"].contains("table"));
    EXPECT_EQ(r["probe"]["table"].size(), static_cast<size_t>(CURVE_FAMILIES + 1)) << "the points, then a row a family";
    press('a');

    press('k');
    r = readings();
    EXPECT_EQ(r["joins"]["joins"], nlohmann::json::array({"C1", "C1", "C1"})) << "the Hermite rule's own tangents";
    // The length along the drawn strip, against the reference curve's samples: each piece at
    // t = k / SAMPLES_PER_SEGMENT for k below it, so the strip stops a sample short of the end.
    double length = 0.0;
    const std::vector<Point2> p(POINTS);
    Point2 last = p[0];
    for (int i = 0; i < 4; ++i) {
        const Point2 t0 = minus(p[std::min(i + 1, 4)], p[std::max(i - 1, 0)]);
        const Point2 t1 = minus(p[std::min(i + 2, 4)], p[i]);
        for (int k = 0; k < SAMPLES_PER_SEGMENT; ++k) {
            const double t = static_cast<double>(k) / SAMPLES_PER_SEGMENT;
            const double a = 2 * t * t * t - 3 * t * t + 1, b = t * t * t - 2 * t * t + t, c = -2 * t * t * t + 3 * t * t,
                         d = t * t * t - t * t;
            const Point2 q{a * p[i].x + b * t0.x + c * p[i + 1].x + d * t1.x, a * p[i].y + b * t0.y + c * p[i + 1].y + d * t1.y};
            length += std::hypot(q.x - last.x, q.y - last.y);
            last = q;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f px", length);
    EXPECT_EQ(r["joins"]["length"].get<std::string>(), std::string(text));

    editor_choose_mode(MODE_BARYCENTRIC);
    set_triangle({100, 150}, {300, 150}, {100, 350});
    g_mode = MODE_BARYCENTRIC;
    testing::internal::CaptureStdout();
    on_hover(150, 200);
    const std::string printed = testing::internal::GetCapturedStdout();
    press('b');
    r = readings();
    EXPECT_EQ(r["mode"], "triangle");
    EXPECT_EQ(r["triangle"].get<std::string>() + "\n", printed);
    reset_exploring();
}
