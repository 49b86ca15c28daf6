// The exploring keys against the recording stand-in: each overlay's geometry against an
// independent computation, the frame's call stream unchanged with every overlay off, delete,
// undo and redo as tables, the history's bound, and the tangent scale's curves.
#include "barycentric/barycentric.h"
#include "document/document.h"
#include "editor_fixture.h"
#include "explore/internal.h"
#include "render/render.h"
#include "scene_now.h"

#include "platform/gl.h"
#include "platform/platform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using ExploreTest = EditorTest;

constexpr unsigned char CTRL_Z = 26;
constexpr unsigned char CTRL_Y = 25;
constexpr unsigned char ESCAPE = 27;
constexpr unsigned char DELETE_KEY = 127;
constexpr unsigned char BACKSPACE = 8;

// Presses a key with the modifiers the toolkit reports for it: Ctrl with the control
// characters of Ctrl+Z and Ctrl+Y, nothing with the rest.
void press_with(unsigned char key, int modifiers)
{
    g_gl.modifiers = modifiers;
    on_key(key, 0, 0);
    g_gl.modifiers = 0;
}

void press(unsigned char key)
{
    press_with(key, key == CTRL_Z || key == CTRL_Y ? GLUT_ACTIVE_CTRL : 0);
}

std::vector<std::string> texts()
{
    std::vector<std::string> out;
    for (const RecordedText& t : g_gl.texts) {
        out.push_back(t.text);
    }
    return out;
}

const RecordedText* text_starting(const std::string& prefix)
{
    for (const RecordedText& t : g_gl.texts) {
        if (t.text.rfind(prefix, 0) == 0) {
            return &t;
        }
    }
    return nullptr;
}

void expect_points(const std::vector<Point2>& want)
{
    ASSERT_EQ(g_point_count, static_cast<int>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(g_points[i].x, want[i].x) << "point " << i;
        EXPECT_EQ(g_points[i].y, want[i].y) << "point " << i;
    }
}

// The rules every state must keep, whatever the keys did.
void expect_mode_rules()
{
    if (g_mode == MODE_BARYCENTRIC) {
        EXPECT_EQ(g_point_count, 0) << "control points in barycentric mode";
    } else {
        EXPECT_EQ(g_triangle_count, 0) << "a triangle in a control-point mode";
    }
    EXPECT_TRUE(g_selected == NO_SELECTION || (g_selected >= 0 && g_selected < g_point_count))
        << "selection " << g_selected << " of " << g_point_count;
}

std::vector<Point2> curve_vertices()
{
    reset_gl_record();
    draw_curve_now();
    std::vector<Point2> out;
    for (const RecordedVertex& v : g_gl.batches.at(0).vertices) {
        out.push_back(Point2{v.x, v.y});
    }
    return out;
}

}  // namespace

TEST_F(ExploreTest, KeysAreRegisteredWithAutoRepeatIgnored)
{
    register_exploring_keys();
    EXPECT_TRUE(g_gl.keyboard_registered);
    EXPECT_TRUE(g_gl.special_registered);
    // Holding a key down must not toggle its overlay over and over.
    EXPECT_EQ(g_gl.ignore_key_repeat, 1);
}

TEST_F(ExploreTest, TangentHandlesSitAtAThirdOfTheTangentEitherSide)
{
    set_points({{0, 0}, {100, 0}, {100, 100}});
    g_mode = MODE_HERMITE;
    press('t');
    // Tangents from the neighbours: one-sided at the ends, the full central difference inside.
    const Point2 tangents[] = {{100, 0}, {100, 100}, {0, 100}};
    for (double scale : {1.0, 0.5}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        reset_gl_record();
        on_display();
        const std::vector<RecordedBatch> lines = batches_in(GL_LINES, TANGENT_COLOUR);
        const std::vector<RecordedBatch> ends = batches_in(GL_POINTS, TANGENT_COLOUR);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(ends.size(), 1u);
        ASSERT_EQ(lines[0].vertices.size(), 6u);
        ASSERT_EQ(ends[0].vertices.size(), 6u);
        for (int k = 0; k < 3; ++k) {
            const Point2 p = g_points[k];
            const Point2 t{tangents[k].x * scale, tangents[k].y * scale};
            const Point2 want[] = {{p.x - t.x / 3, p.y - t.y / 3}, {p.x + t.x / 3, p.y + t.y / 3}};
            for (int e = 0; e < 2; ++e) {
                EXPECT_NEAR(lines[0].vertices[2 * k + e].x, want[e].x, 1e-12);
                EXPECT_NEAR(lines[0].vertices[2 * k + e].y, want[e].y, 1e-12);
                EXPECT_EQ(ends[0].vertices[2 * k + e].x, lines[0].vertices[2 * k + e].x);
                EXPECT_EQ(ends[0].vertices[2 * k + e].y, lines[0].vertices[2 * k + e].y);
            }
        }
        press('[');
        press('[');
    }
}

TEST_F(ExploreTest, SampleDotsAreTheCurvesOwnVerticesWithSegmentStartsMarked)
{
    set_points({{0, 0}, {100, 0}, {100, 100}, {30, 160}});
    g_mode = MODE_HERMITE;
    press('s');
    for (unsigned char scale_key : {']', '['}) {
        press(scale_key);  // the dots follow the tangent scale with the curve
        reset_gl_record();
        on_display();
        const std::vector<RecordedBatch> curve = batches_in(GL_LINE_STRIP, CURVE_COLOUR);
        const std::vector<RecordedBatch> dots = batches_in(GL_POINTS, SAMPLE_COLOUR);
        const std::vector<RecordedBatch> starts = batches_in(GL_POINTS, SEGMENT_START_COLOUR);
        ASSERT_EQ(curve.size(), 1u);
        ASSERT_EQ(dots.size(), 1u);
        ASSERT_EQ(starts.size(), 1u);
        // Every tenth vertex of the strip, and its very last one.
        std::vector<RecordedVertex> want;
        for (size_t i = 0; i < curve[0].vertices.size(); i += 10) {
            want.push_back(curve[0].vertices[i]);
        }
        want.push_back(curve[0].vertices.back());
        ASSERT_EQ(dots[0].vertices.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(dots[0].vertices[i].x, want[i].x) << i;
            EXPECT_EQ(dots[0].vertices[i].y, want[i].y) << i;
        }
        ASSERT_EQ(starts[0].vertices.size(), 3u);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(starts[0].vertices[s].x, g_points[s].x);
            EXPECT_EQ(starts[0].vertices[s].y, g_points[s].y);
        }
    }
}

TEST_F(ExploreTest, OverlaysDrawOnlyInTheirModes)
{
    const struct {
        int mode;
        bool tangents_drawn;
        bool samples_drawn;
    } cases[] = {{MODE_NONE, true, false}, {MODE_HERMITE, true, true}, {MODE_BARYCENTRIC, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        reset_editor_state();
        set_points({{50, 50}, {150, 80}, {250, 60}});
        g_mode = c.mode;
        press('t');
        press('s');
        reset_gl_record();
        on_display();
        EXPECT_EQ(!batches_in(GL_LINES, TANGENT_COLOUR).empty(), c.tangents_drawn);
        EXPECT_EQ(!batches_in(GL_POINTS, SAMPLE_COLOUR).empty(), c.samples_drawn);
    }
}

// The vertex numbers each within a few pixels of its vertex, in the overlays' navy, and clear of
// the three edge lines across the window where a place beside the vertex is: the line through
// two vertices meets a box when its corners are not all on one side of it.
void expect_numbers_near_and_clear_of_the_edge_lines(const Point2 (&vertices)[3])
{
    for (int i = 0; i < 3; ++i) {
        const RecordedText* label = text_starting(std::string(1, static_cast<char>('1' + i)));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(same_colour(label->colour, OVERLAY_TEXT_COLOUR));
        const double left = label->x;
        const double right = label->x + 9.0;
        const double top = label->y - 12.0;
        const double bottom = label->y + 3.0;
        const double dx = std::max({left - vertices[i].x, 0.0, vertices[i].x - right});
        const double dy = std::max({top - vertices[i].y, 0.0, vertices[i].y - bottom});
        EXPECT_LE(std::hypot(dx, dy), 30.0) << "number " << i + 1 << " beside its vertex";
        for (int e = 0; e < 3; ++e) {
            const Point2 a = vertices[e];
            const Point2 b = vertices[(e + 1) % 3];
            int above = 0;
            for (const Point2 corner : {Point2{left, top}, Point2{right, top}, Point2{left, bottom}, Point2{right, bottom}}) {
                above += (b.x - a.x) * (corner.y - a.y) - (b.y - a.y) * (corner.x - a.x) > 0.0 ? 1 : 0;
            }
            EXPECT_TRUE(above == 0 || above == 4) << "edge line " << e + 1 << " through number " << i + 1;
        }
    }
}

TEST_F(ExploreTest, VertexLabelsEdgeLinesAndTheWeightsOfThePrintedLine)
{
    g_mode = MODE_BARYCENTRIC;
    press('b');
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 150);
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 300, 150);
    reset_gl_record();
    on_display();
    ASSERT_EQ(texts(), (std::vector<std::string>{"1", "2"}));  // numbers only, no lines yet
    EXPECT_TRUE(batches_of(GL_LINES).empty());

    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 350);
    testing::internal::CaptureStdout();
    on_hover(150, 200);
    const std::string printed = testing::internal::GetCapturedStdout();
    reset_gl_record();
    on_display();

    const Point2 vertices[] = {{100, 150}, {300, 150}, {100, 350}};
    expect_numbers_near_and_clear_of_the_edge_lines(vertices);
    // Right of and above the first vertex: no edge line passes there.
    EXPECT_EQ(text_starting("1")->x, vertices[0].x + 8);
    EXPECT_EQ(text_starting("1")->y, vertices[0].y - 8);
    const RecordedText* weights = text_starting("(");
    ASSERT_NE(weights, nullptr);
    EXPECT_EQ(weights->text + "\n", printed);
    EXPECT_EQ(printed, "( 0.50 , 0.25 , 0.25 )\n");

    // Each edge line passes through its two vertices and reaches past the window.
    const std::vector<RecordedBatch> edges = batches_in(GL_LINES, EDGE_LINE_COLOUR);
    ASSERT_EQ(edges.size(), 1u);
    ASSERT_EQ(edges[0].vertices.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        const RecordedVertex a = edges[0].vertices[2 * i];
        const RecordedVertex b = edges[0].vertices[2 * i + 1];
        for (Point2 v : {vertices[i], vertices[(i + 1) % 3]}) {
            const double cross = (b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x);
            EXPECT_NEAR(cross, 0.0, 1e-6 * std::hypot(b.x - a.x, b.y - a.y)) << "edge " << i;
        }
        EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 2.0 * (700 + 500));
    }
}

TEST_F(ExploreTest, WithEveryOverlayOffTheFrameIsExactlyAsBefore)
{
    const struct {
        const char* what;
        int mode;
        bool triangle;
    } states[] = {{"points", MODE_NONE, false},
                  {"Hermite", MODE_HERMITE, false},
                  {"triangle", MODE_BARYCENTRIC, true}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.what);
        auto set_up = [&state] {
            reset_editor_state();
            g_mode = state.mode;
            if (state.triangle) {
                set_triangle({100, 150}, {300, 150}, {100, 350});
                g_query = QueryPoint{150, 200, 1.0};
            } else {
                set_points({{50, 50}, {150, 80}, {250, 60}});
                g_selected = 1;
            }
        };
        set_up();
        reset_gl_record();
        on_display();
        const std::string untouched = call_sequence();

        // Each key twice, then every overlay on and Escape: the same calls, one for one.
        for (unsigned char key : {'t', 's', 'b', 'h', ']', 'a', 'k', 'w'}) {
            set_up();
            press(key);
            if (key == ']') {
                press('[');
            } else {
                press(key);
            }
            reset_gl_record();
            on_display();
            EXPECT_EQ(call_sequence(), untouched) << "after pressing " << key << " and undoing it";
        }
        set_up();
        for (unsigned char key : {'t', 's', 'b', 'h', '[', '[', 'a', 'k', '3', 'w'}) {
            press(key);
        }
        reset_gl_record();
        on_display();
        EXPECT_NE(call_sequence(), untouched) << "the overlays drew nothing";
        press(ESCAPE);
        reset_gl_record();
        on_display();
        EXPECT_EQ(call_sequence(), untouched) << "after Escape";
    }
}

// Thick lines (w): the same frame, batch for batch, with every line two pixels wide, every dot
// and marker twice its size and the square under the picked point twice as large; the width is
// set for the frame and set back after it. The picture written to a file follows.
TEST_F(ExploreTest, ThickLinesDrawTheSameFrameTwiceAsWide)
{
    const auto frame = [](bool thick) {
        reset_editor_state();
        reset_exploring();
        g_mode = MODE_HERMITE;
        set_points({{100, 300}, {250, 120}, {400, 300}});
        g_selected = 1;
        for (unsigned char key : {'t', 's', 'k'}) {
            press(key);
        }
        if (thick) {
            press('w');
        }
        reset_gl_record();
        on_display();
        return g_gl;
    };
    const GlRecord thin = frame(false);
    const GlRecord thick = frame(true);
    ASSERT_EQ(thin.batches.size(), thick.batches.size());
    for (std::size_t i = 0; i < thin.batches.size(); ++i) {
        SCOPED_TRACE(i);
        const RecordedBatch& a = thin.batches[i];
        const RecordedBatch& b = thick.batches[i];
        ASSERT_EQ(a.primitive, b.primitive);
        EXPECT_EQ(a.line_width, 1.0f);
        EXPECT_EQ(b.line_width, 2.0f);
        if (a.primitive == GL_POINTS) {
            EXPECT_EQ(b.point_size, 2.0f * a.point_size);
        }
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        const bool highlight = a.vertices.size() == 4 && a.vertices[0].colour.r == HIGHLIGHT_COLOUR.r &&
                               a.vertices[0].colour.b == HIGHLIGHT_COLOUR.b;
        if (a.primitive == GL_QUADS && highlight) {  // the square under the picked point, 20 and 40 wide
            EXPECT_EQ(a.vertices[2].x - a.vertices[0].x, 2 * HIGHLIGHT_HALF_SIZE);
            EXPECT_EQ(b.vertices[2].x - b.vertices[0].x, 4 * HIGHLIGHT_HALF_SIZE);
        }
    }
    EXPECT_EQ(std::count(thin.calls.begin(), thin.calls.end(), "glLineWidth"), 0) << "no width is set without w";
    EXPECT_EQ(thick.line_width, 1.0f) << "the width is back to one pixel after the frame";

    const std::string svg = picture_svg();
    EXPECT_NE(svg.find("<g stroke-width=\"2\">"), std::string::npos) << "the picture's lines are two pixels wide";
    EXPECT_NE(svg.find("width=\"20\" height=\"20\""), std::string::npos) << "the picture's dots are 20 pixels";
    press('w');
    EXPECT_EQ(picture_svg().find("stroke-width=\"2\""), std::string::npos) << "w again: one pixel";
    reset_exploring();
}

// The keys of the view's table: each, and a letter's capital, switches its own field and no
// other, and the help names it with its text.
TEST_F(ExploreTest, EverySwitchOfTheViewHasItsKeyAndItsLineOfHelp)
{
    for (const ViewSwitch& s : VIEW_SWITCHES) {
        SCOPED_TRACE(s.name);
        const bool letter = s.key >= 'a' && s.key <= 'z';
        for (const char key : {s.key, letter ? static_cast<char>(s.key - 'a' + 'A') : s.key}) {
            reset_exploring();
            press(static_cast<unsigned char>(key));
            for (const ViewSwitch& other : VIEW_SWITCHES) {
                EXPECT_EQ(current_view().*(other.field), &other == &s) << key << " and " << other.name;
            }
            press(static_cast<unsigned char>(key));
            EXPECT_TRUE(view_is_default(current_view())) << key << " twice: off again";
        }
        if (s.keys == nullptr) {
            continue;  // the help's own switch: its title names its keys
        }
        bool named = false;
        for (int i = 0; i < help_line_count(); ++i) {
            const HelpLine line = help_line(i);
            char text[sizeof line.text];
            std::snprintf(text, sizeof text, s.help, s.number);
            named = named || (std::string(line.keys) == s.keys && std::string(line.text) == text);
        }
        EXPECT_TRUE(named) << "the help has the line " << s.keys << ": " << s.help;
    }
    reset_exploring();
}

TEST_F(ExploreTest, KeysPrintNothing)
{
    set_triangle({100, 150}, {300, 150}, {100, 350});
    g_mode = MODE_BARYCENTRIC;
    testing::internal::CaptureStdout();
    const unsigned char keys[] = {'h', 't', 's', 'b', '[', ']', 'u', 'r', CTRL_Z, CTRL_Y, DELETE_KEY, ESCAPE};
    for (unsigned char key : keys) {
        press(key);
        on_display();
    }
    on_special_key(GLUT_KEY_F1, 0, 0);
    on_display();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

static bool shows_whole_text(const std::string& text)
{
    for (const RecordedText& t : g_gl.texts) {
        if (t.text == text) {
            return true;
        }
    }
    return false;
}

// The help's other page, ?: one line for each word the joins, the probe and the families' table
// are named by, whole in the program's own window; ? again closes it, and h closes it whichever
// page shows, the help's title naming both keys.
TEST_F(ExploreTest, TheHelpsWordsPageExplainsEachWordInALine)
{
    const auto shows_part = [](const std::string& part) {
        for (const RecordedText& t : g_gl.texts) {
            if (t.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    on_reshape(700, 500);
    set_points({{20, 20}, {150, 80}, {250, 60}});
    g_mode = MODE_HERMITE;
    press('h');
    reset_gl_record();
    on_display();
    EXPECT_TRUE(shows_part("(h or F1 closes this, ? the words)"));
    press('?');
    reset_gl_record();
    on_display();
    const std::pair<const char*, const char*> words[] = {
        {"C0", "the pieces meet"}, {"C1", "velocities (first derivatives) agree"},
        {"C2", "accelerations (second derivatives)"}, {"G1", "directions agree, their speeds do not"},
        {"corner", "directions differ"}, {"(C2 in knots)", "in the knots' own parameter, not in u"},
        {"a with p", "each family's weight of every point at u"}};
    for (const auto& word : words) {
        EXPECT_TRUE(shows_whole_text(word.first)) << word.first;
        EXPECT_TRUE(shows_part(word.second)) << word.first << ": " << word.second;
    }
    EXPECT_FALSE(shows_part("Ctrl+Z")) << "the words page instead of the keys";
    press('?');
    reset_gl_record();
    on_display();
    EXPECT_TRUE(shows_part("Ctrl+Z")) << "? again: the keys";
    press('?');
    press('h');
    EXPECT_TRUE(view_is_default(current_view())) << "h closes the words page and the help";
    press('?');
    press('?');
    EXPECT_TRUE(view_is_default(current_view())) << "? twice from nothing: nothing";
}

TEST_F(ExploreTest, HelpNamesTheModeThePointsAndEveryKey)
{
    on_reshape(1400, 800);  // the help in the upper left, the points right of it
    for (int i = 0; i < 12; ++i) {
        g_points[g_point_count++] = Point2{820.0 + 40 * i, 300};
    }
    g_mode = MODE_HERMITE;
    on_special_key(GLUT_KEY_F1, 0, 0);
    reset_gl_record();
    on_display();
    const std::vector<std::string> shown = texts();
    auto shows = [&shown](const std::string& text) {
        for (const std::string& s : shown) {
            if (s.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    for (const char* text : {"Mode: Hermite curve, 12 of 100 points", "Ctrl+S saves first", "h or F1 closes this", "t", "s", "b",
                             "Delete, Backspace", "u, r, Ctrl+Z, Ctrl+Y", "PgDn, PgUp, Ctrl+N", "Ctrl+S, Ctrl+E, Ctrl+P",
                             "0 [ ]", "{ } ;", "= - * e n", "Escape", "right button",
                             "Piecewise cubic hermite interpolation", "Barycentric Coodinates", "Clear"}) {
        EXPECT_TRUE(shows(text)) << "the help does not show \"" << text << "\"";
    }
    press('h');
    reset_gl_record();
    on_display();
    EXPECT_TRUE(g_gl.texts.empty()) << "h closes the help";
}

TEST_F(ExploreTest, TheScaleIsShownWhileItIsNotOne)
{
    g_mode = MODE_HERMITE;
    const struct {
        unsigned char key;
        const char* shown;
    } steps[] = {{'[', "tangent scale 0.75"}, {'[', "tangent scale 0.5"}, {'[', "tangent scale 0.25"},
                 {'[', "tangent scale 0"},    {'[', "tangent scale 0"},   {']', "tangent scale 0.25"},
                 {ESCAPE, nullptr},           {']', "tangent scale 1.25"}, {']', "tangent scale 1.5"},
                 {']', "tangent scale 2"},    {']', "tangent scale 2"},   {'[', "tangent scale 1.5"}};
    for (const auto& step : steps) {
        press(step.key);
        reset_gl_record();
        on_display();
        if (step.shown == nullptr) {
            EXPECT_TRUE(g_gl.texts.empty());
            EXPECT_EQ(current_view().curve.tangent_scale, 1.0);
        } else {
            ASSERT_EQ(texts(), std::vector<std::string>{step.shown});
        }
    }
}

TEST_F(ExploreTest, ScaleOneIsTheProgramsCurveAndHalfIsCatmullRom)
{
    set_points({{40, 300}, {160, 120}, {320, 340}, {470, 150}, {620, 310}});
    const std::vector<Point2> today = curve_vertices();
    press(']');
    press('[');
    const std::vector<Point2> back_at_one = curve_vertices();
    ASSERT_EQ(back_at_one.size(), today.size());
    for (size_t i = 0; i < today.size(); ++i) {
        EXPECT_EQ(back_at_one[i].x, today[i].x);
        EXPECT_EQ(back_at_one[i].y, today[i].y);
    }

    press('[');
    press('[');
    ASSERT_EQ(current_view().curve.tangent_scale, 0.5);
    const std::vector<Point2> half = curve_vertices();
    // The uniform Catmull-Rom spline, in its matrix form, on each inner segment P1 -> P2.
    for (int segment = 1; segment <= 2; ++segment) {
        const Point2* p = g_points + segment - 1;
        for (int j = 0; j < SAMPLES_PER_SEGMENT; j += 7) {
            const double t = static_cast<double>(j) / SAMPLES_PER_SEGMENT;
            auto catmull_rom = [t](double p0, double p1, double p2, double p3) {
                return 0.5 * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                              (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
            };
            const Point2 got = half[static_cast<size_t>(segment * SAMPLES_PER_SEGMENT + j)];
            EXPECT_NEAR(got.x, catmull_rom(p[0].x, p[1].x, p[2].x, p[3].x), 1e-9);
            EXPECT_NEAR(got.y, catmull_rom(p[0].y, p[1].y, p[2].y, p[3].y), 1e-9);
        }
    }
}

TEST_F(ExploreTest, DeleteRemovesThePickedPointAndThePolygonClosesUp)
{
    const std::vector<Point2> start = {{100, 100}, {200, 120}, {300, 100}, {400, 140}};
    const struct {
        const char* what;
        int mode;
        int picked;
        unsigned char key;
        std::vector<Point2> left;
    } cases[] = {
        {"Delete, the first", MODE_NONE, 0, DELETE_KEY, {{200, 120}, {300, 100}, {400, 140}}},
        {"Backspace, an inner one", MODE_HERMITE, 2, BACKSPACE, {{100, 100}, {200, 120}, {400, 140}}},
        {"Delete, the last", MODE_HERMITE, 3, DELETE_KEY, {{100, 100}, {200, 120}, {300, 100}}},
        {"nothing picked", MODE_NONE, NO_SELECTION, DELETE_KEY, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_editor_state();
        set_points({start[0], start[1], start[2], start[3]});
        g_mode = c.mode;
        if (c.picked != NO_SELECTION) {
            on_hover(static_cast<int>(start[c.picked].x), static_cast<int>(start[c.picked].y));
            ASSERT_EQ(g_selected, c.picked);
        }
        reset_gl_record();
        press(c.key);
        expect_points(c.left);
        EXPECT_EQ(g_selected, NO_SELECTION);
        on_display();
        const std::vector<RecordedBatch> polygon = batches_in(GL_LINE_STRIP, CONTROL_POLYGON_COLOUR);
        ASSERT_EQ(polygon.size(), 1u);
        EXPECT_EQ(polygon[0].vertices.size(), c.left.size());
    }
}

// Undo and redo, step by step: what each action leaves, with the mode rules checked after
// every one.
TEST_F(ExploreTest, UndoAndRedoSequences)
{
    enum Action { CLICK, DRAG, DELETE_PICKED, CHOOSE, FRAME, UNDO, REDO };
    struct Step {
        Action action;
        int a;  // x, a menu value, or the point to pick
        int b;  // y
        std::vector<Point2> points;  // the control points after the step
        int triangle;                // triangle vertices after the step
        int mode;                    // the mode after the step
    };
    const Point2 A{100, 100}, B{200, 150}, C{300, 100}, D{400, 300};
    const struct {
        const char* what;
        std::vector<Step> steps;
    } sequences[] = {
        {"points placed, undone and redone; a new point drops the redo",
         {{CLICK, 100, 100, {A}, 0, MODE_NONE},
          {CLICK, 200, 150, {A, B}, 0, MODE_NONE},
          {CLICK, 300, 100, {A, B, C}, 0, MODE_NONE},
          {UNDO, 0, 0, {A, B}, 0, MODE_NONE},
          {UNDO, 0, 0, {A}, 0, MODE_NONE},
          {REDO, 0, 0, {A, B}, 0, MODE_NONE},
          {CLICK, 400, 300, {A, B, D}, 0, MODE_NONE},
          {REDO, 0, 0, {A, B, D}, 0, MODE_NONE},
          {UNDO, 0, 0, {A, B}, 0, MODE_NONE}}},
        {"a whole drag is one step",
         {{CLICK, 100, 100, {A}, 0, MODE_NONE},
          {CLICK, 200, 150, {A, B}, 0, MODE_NONE},
          {DRAG, 1, 0, {A, D}, 0, MODE_NONE},
          {UNDO, 0, 0, {A, B}, 0, MODE_NONE},
          {REDO, 0, 0, {A, D}, 0, MODE_NONE}}},
        {"a deletion comes back at its place",
         {{CHOOSE, MODE_HERMITE, 0, {}, 0, MODE_HERMITE},
          {CLICK, 100, 100, {A}, 0, MODE_HERMITE},
          {CLICK, 200, 150, {A, B}, 0, MODE_HERMITE},
          {CLICK, 300, 100, {A, B, C}, 0, MODE_HERMITE},
          {DELETE_PICKED, 1, 0, {A, C}, 0, MODE_HERMITE},
          {UNDO, 0, 0, {A, B, C}, 0, MODE_HERMITE},
          {REDO, 0, 0, {A, C}, 0, MODE_HERMITE}}},
        {"Clear is undone back to the mode the points were in",
         {{CHOOSE, MODE_HERMITE, 0, {}, 0, MODE_HERMITE},
          {CLICK, 100, 100, {A}, 0, MODE_HERMITE},
          {CLICK, 200, 150, {A, B}, 0, MODE_HERMITE},
          {CHOOSE, MODE_CLEAR, 0, {}, 0, MODE_NONE},
          {UNDO, 0, 0, {A, B}, 0, MODE_HERMITE},
          {REDO, 0, 0, {}, 0, MODE_NONE},
          {UNDO, 0, 0, {A, B}, 0, MODE_HERMITE}}},
        {"Clear takes the data at once, before its frame, and is undone",
         {{CLICK, 100, 100, {A}, 0, MODE_NONE},
          {CHOOSE, -MODE_CLEAR, 0, {}, 0, MODE_NONE},
          {UNDO, 0, 0, {A}, 0, MODE_NONE}}},
        {"switching to the triangle and back, undone step by step",
         {{CLICK, 100, 100, {A}, 0, MODE_NONE},
          {CLICK, 200, 150, {A, B}, 0, MODE_NONE},
          {CHOOSE, MODE_BARYCENTRIC, 0, {}, 0, MODE_BARYCENTRIC},
          {CLICK, 100, 150, {}, 1, MODE_BARYCENTRIC},
          {CLICK, 300, 150, {}, 2, MODE_BARYCENTRIC},
          {CHOOSE, MODE_HERMITE, 0, {}, 0, MODE_HERMITE},
          {UNDO, 0, 0, {}, 2, MODE_BARYCENTRIC},
          {UNDO, 0, 0, {}, 1, MODE_BARYCENTRIC},
          {UNDO, 0, 0, {}, 0, MODE_BARYCENTRIC},
          {UNDO, 0, 0, {A, B}, 0, MODE_NONE},
          {UNDO, 0, 0, {A}, 0, MODE_NONE},
          {UNDO, 0, 0, {}, 0, MODE_NONE},
          {UNDO, 0, 0, {}, 0, MODE_NONE},
          {REDO, 0, 0, {A}, 0, MODE_NONE}}},
        {"undoing a point keeps the curve chosen since",
         {{CLICK, 100, 100, {A}, 0, MODE_NONE},
          {CLICK, 200, 150, {A, B}, 0, MODE_NONE},
          {CLICK, 300, 100, {A, B, C}, 0, MODE_NONE},
          {CHOOSE, MODE_HERMITE, 0, {A, B, C}, 0, MODE_HERMITE},
          {UNDO, 0, 0, {A, B}, 0, MODE_HERMITE},
          {REDO, 0, 0, {A, B, C}, 0, MODE_HERMITE},
          {CHOOSE, MODE_HERMITE, 0, {A, B, C}, 0, MODE_HERMITE},
          {UNDO, 0, 0, {A, B}, 0, MODE_HERMITE},
          {UNDO, 0, 0, {A}, 0, MODE_HERMITE}}},
        {"points undone into the triangle mode take their own mode back",
         {{CLICK, 100, 100, {A}, 0, MODE_NONE},
          {DELETE_PICKED, 0, 0, {}, 0, MODE_NONE},
          {CHOOSE, MODE_BARYCENTRIC, 0, {}, 0, MODE_BARYCENTRIC},
          {UNDO, 0, 0, {A}, 0, MODE_NONE},
          {REDO, 0, 0, {}, 0, MODE_NONE}}},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        reset_editor_state();
        int n = 0;
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE("step " + std::to_string(++n));
            switch (step.action) {
            case CLICK:
                on_hover(step.a, step.b);
                left_click(step.a, step.b);
                on_hover(step.a + 500, step.b + 500);  // move off, so the next click places
                break;
            case DRAG:
                on_hover(static_cast<int>(g_points[step.a].x), static_cast<int>(g_points[step.a].y));
                on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, static_cast<int>(g_points[step.a].x),
                                static_cast<int>(g_points[step.a].y));
                for (int k = 1; k <= 4; ++k) {
                    on_drag(static_cast<int>(B.x + (D.x - B.x) * k / 4), static_cast<int>(B.y + (D.y - B.y) * k / 4));
                    on_display();
                }
                on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, static_cast<int>(D.x), static_cast<int>(D.y));
                on_hover(0, 499);
                break;
            case DELETE_PICKED:
                on_hover(static_cast<int>(g_points[step.a].x), static_cast<int>(g_points[step.a].y));
                press(DELETE_KEY);
                on_display();
                break;
            case CHOOSE:
                on_menu(std::abs(step.a));
                if (step.a > 0) {
                    on_display();  // a negative value: chosen, its frame not drawn yet
                }
                break;
            case FRAME:
                on_display();
                break;
            case UNDO:
                press(n % 2 == 0 ? 'u' : CTRL_Z);
                on_display();
                break;
            case REDO:
                press(n % 2 == 0 ? 'r' : CTRL_Y);
                on_display();
                break;
            }
            expect_points(step.points);
            EXPECT_EQ(g_triangle_count, step.triangle);
            EXPECT_EQ(g_mode, step.mode);
            expect_mode_rules();
        }
    }
}

// A menu opened in the middle of a drag takes the button's release; the drag must still be a
// step of its own, and the keys must work as soon as the menu has closed.
TEST_F(ExploreTest, ADragCutShortByTheMenuIsKeptInTheHistory)
{
    for (Point2 p : {Point2{100, 300}, Point2{200, 300}, Point2{300, 300}}) {
        on_hover(600, 450);
        left_click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    on_hover(200, 300);
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 300);
    on_drag(230, 200);
    on_drag(250, 100);
    on_display();
    on_menu_status(GLUT_MENU_IN_USE, 250, 100);  // the right button, the left still down
    on_menu(MODE_CLEAR);                          // the release went to the menu
    on_menu_status(GLUT_MENU_NOT_IN_USE, 260, 175);
    on_display();
    ASSERT_EQ(g_point_count, 0);

    press('u');
    on_display();
    expect_points({{100, 300}, {250, 100}, {300, 300}});
    press('u');
    on_display();
    expect_points({{100, 300}, {200, 300}, {300, 300}});
    press('r');
    press('r');
    on_display();
    EXPECT_EQ(g_point_count, 0) << "redo gives back the drag and then Clear";
}

// The glyph box of a recorded text in the 9 by 15 font: 9 pixels a character, 12 above the
// baseline and 3 below.
struct GlyphBox {
    long left, top, right, bottom;
};

GlyphBox glyph_box(const RecordedText& t)
{
    // 9 by 15: 12 pixels above the baseline, 3 below; 8 by 13: 11 and 2.
    const long ascent = t.char_width == 8 ? 11L : 12L;
    const long descent = t.char_width == 8 ? 2L : 3L;
    return GlyphBox{t.x, t.y - ascent, t.x + t.char_width * static_cast<long>(t.text.size()), t.y + descent};
}

// Every text drawn in the frame lies wholly inside the window and overlaps no other.
void expect_texts_apart_and_inside()
{
    for (size_t i = 0; i < g_gl.texts.size(); ++i) {
        const GlyphBox a = glyph_box(g_gl.texts[i]);
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= g_window_width && a.bottom <= g_window_height)
            << "\"" << g_gl.texts[i].text << "\" leaves the " << g_window_width << " by " << g_window_height
            << " window";
        for (size_t k = i + 1; k < g_gl.texts.size(); ++k) {
            const GlyphBox b = glyph_box(g_gl.texts[k]);
            EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                << "\"" << g_gl.texts[i].text << "\" overlaps \"" << g_gl.texts[k].text << "\"";
        }
    }
}


// Every overlay text at once, in windows from roomy to tiny: no two texts overlap and none
// leaves the window. The help shows whole where its widest line fits, wrapped to the window where
// it does not, down to HELP_SMALLEST_WIDTH by HELP_SMALLEST_HEIGHT, and in a smaller window gives
// way to a note naming that size.
TEST_F(ExploreTest, OverlayTextsNeverOverlapAtAnySize)
{
    const int sizes[][2] = {{700, 500}, {650, 345}, {600, 500}, {400, 300}, {300, 200}, {299, 200}, {300, 199},
                            {300, 120}, {200, 60}, {120, 40}, {1, 1}};
    for (const auto& size : sizes) {
        for (int mode : {MODE_HERMITE, MODE_BARYCENTRIC}) {
            SCOPED_TRACE(std::to_string(size[0]) + " by " + std::to_string(size[1]) + ", mode " + std::to_string(mode));
            reset_editor_state();
            on_reshape(size[0], size[1]);
            g_mode = mode;
            if (mode == MODE_BARYCENTRIC) {
                // Near the lower left, where the scale note stands; the cursor on it too.
                set_triangle({20, size[1] - 12.0}, {60, size[1] - 30.0}, {40, size[1] - 5.0});
                g_query = QueryPoint{30, size[1] - 10.0, 1.0};
            } else {
                set_points({{20, 20}, {150, 80}, {250, 60}});
            }
            for (unsigned char key : {'h', 't', 's', 'b', '[', 'a', 'k', '2'}) {
                press(key);
            }
            reset_gl_record();
            on_display();
            expect_texts_apart_and_inside();
            const bool wide = size[0] >= 650;
            const bool room = size[0] >= HELP_SMALLEST_WIDTH && size[1] >= HELP_SMALLEST_HEIGHT;
            if (wide) {
                EXPECT_TRUE(shows_whole_text(SESSION_HELP));
            }
            if (size[0] == 700) {
                for (int i = 0; i < help_line_count(); ++i) {
                    EXPECT_TRUE(shows_whole_text(help_line(i).text)) << help_line(i).text;
                }
            }
            if (size[1] < 500 && room) {
                bool more = false;
                for (const RecordedText& t : g_gl.texts) {
                    more = more || t.text.find("more lines") != std::string::npos;
                }
                EXPECT_TRUE(more) << "a shortened help says how many lines it leaves out";
            }
            if (room) {
                EXPECT_TRUE(frame_scene().texts.help.panel.shown) << "the help wraps to the window";
                EXPECT_FALSE(shows_whole_text(HELP_TOO_SMALL));
            } else if (size[0] >= 240 && size[1] >= 100) {
                EXPECT_NE(shows_whole_text(HELP_TOO_SMALL), frame_scene().texts.help.panel.shown)
                    << "the help, or the note naming the size it needs";
            }
        }
    }
}

// Wrapped to a window narrower than its widest line, the help loses no word: each line shown,
// its pieces joined at the breaks, is the line's text, and each piece fits the window.
TEST_F(ExploreTest, TheHelpWrappedToANarrowWindowKeepsEveryWord)
{
    for (const auto& size : {std::pair<int, int>{600, 700}, {420, 2000}, {300, 3000}, {300, 200}}) {
        SCOPED_TRACE(std::to_string(size.first) + " by " + std::to_string(size.second));
        reset_editor_state();
        on_reshape(size.first, size.second);
        press('h');
        reset_gl_record();
        on_display();
        const HelpLayout& help = frame_scene().texts.help;
        ASSERT_TRUE(help.panel.shown);
        EXPECT_TRUE(help.wrapped);
        std::vector<std::string> joined(static_cast<size_t>(help_line_count()));
        for (int r = 0; r < help.row_count; ++r) {
            const HelpRow& row = help.row[r];
            EXPECT_LE(help.panel.x + row.x + HELP_CHAR_WIDTH * row.length, size.first) << "a piece leaves the window";
            if (row.part == HELP_TEXT_PART) {
                std::string& line = joined[static_cast<size_t>(row.line)];
                line += (line.empty() ? "" : " ") + std::string(help_line(row.line).text + row.from, static_cast<size_t>(row.length));
            }
        }
        for (int i = 0; i < help.shown; ++i) {
            EXPECT_EQ(joined[static_cast<size_t>(i)], help_line(i).text);
        }
        if (size.second >= 2000) {
            EXPECT_EQ(help.shown, help_line_count()) << "a tall window shows every line";
        }
    }
}

// With room around them the numbers stand beside their vertices clear of the edge lines, and
// the weights right of and below the cursor, clear of the pointer's arrow.
TEST_F(ExploreTest, WithRoomTextsStandAtTheirFirstPlaces)
{
    g_mode = MODE_BARYCENTRIC;
    set_triangle({140, 120}, {560, 180}, {260, 440});
    g_query = QueryPoint{320, 250, 1.0};
    press('b');
    reset_gl_record();
    on_display();
    // Each number beside its vertex where no edge line passes (the first vertex's first place
    // is clear: right of and above it); the weights on their panel at their first place.
    expect_numbers_near_and_clear_of_the_edge_lines({{140, 120}, {560, 180}, {260, 440}});
    const std::vector<std::pair<std::string, std::pair<int, int>>> expected = {
        {"1", {148, 112}}, {"( 0.33 , 0.33 , 0.34 )", {334, 274}}};
    for (const auto& e : expected) {
        bool found = false;
        for (const RecordedText& t : g_gl.texts) {
            if (t.text == e.first) {
                found = true;
                EXPECT_EQ(t.x, e.second.first) << e.first;
                EXPECT_EQ(t.y, e.second.second) << e.first;
            }
        }
        EXPECT_TRUE(found) << e.first;
    }
}

// The relative luminance of an sRGB colour and the contrast of two, as WCAG 2 defines them.
double luminance(float r, float g, float b)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A vertex number over the triangle's fill reads as well as over the grey: it stands on a halo
// of the background just round it, whose contrast with the number's navy is 4.5:1 or more
// (the fill's itself would be about 2.7:1).
TEST_F(ExploreTest, VertexNumbersOverTheFillStandOnAHaloOfEnoughContrast)
{
    g_mode = MODE_BARYCENTRIC;
    // A sliver of a triangle: every place beside its vertices lies over its fill or its edges.
    set_triangle({100, 300}, {600, 290}, {110, 320});
    press('b');
    reset_gl_record();
    on_display();
    for (const char* number : {"1", "2", "3"}) {
        const RecordedText* label = text_starting(number);
        ASSERT_NE(label, nullptr) << number;
        ASSERT_GT(label->batches_before, 0u);
        const RecordedBatch& halo = g_gl.batches[label->batches_before - 1];
        ASSERT_EQ(halo.primitive, static_cast<GLenum>(GL_QUADS)) << number;
        double left = halo.vertices[0].x, right = left, top = halo.vertices[0].y, bottom = top;
        for (const RecordedVertex& v : halo.vertices) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
        }
        EXPECT_LE(left, label->x) << number;
        EXPECT_GE(right, label->x + 9.0) << number;
        EXPECT_LE(top, label->y - 12.0) << number;
        EXPECT_GE(bottom, label->y + 3.0) << number;
        const RecordedColour h = halo.vertices[0].colour;
        const RecordedColour t = label->colour;
        EXPECT_GE(contrast(luminance(h.r, h.g, h.b), luminance(t.r, t.g, t.b)), 4.5) << number;
    }
    EXPECT_LT(contrast(luminance(TRIANGLE_FILL_COLOUR.r, TRIANGLE_FILL_COLOUR.g, TRIANGLE_FILL_COLOUR.b),
                       luminance(OVERLAY_TEXT_COLOUR.r, OVERLAY_TEXT_COLOUR.g, OVERLAY_TEXT_COLOUR.b)),
              4.5) << "test set-up: the fill alone would not do";
}

// Three clicks on one spot: the three vertex numbers each find a place of their own.
TEST_F(ExploreTest, NumbersOfVerticesOnOneSpotStandApart)
{
    g_mode = MODE_BARYCENTRIC;
    set_triangle({300, 200}, {300, 200}, {300, 200});
    press('b');
    reset_gl_record();
    on_display();
    expect_texts_apart_and_inside();
    for (const char* label : {"1", "2", "3"}) {
        EXPECT_TRUE(shows_whole_text(label)) << label;
    }
}

// With Ctrl held only Ctrl+Z (undo), Ctrl+Y and Ctrl+Shift+Z (redo) act, as the help says;
// the toolkit's Ctrl+H (a Backspace), Ctrl+8 (a Delete), Ctrl+Backspace and Ctrl+Delete
// delete nothing.
TEST_F(ExploreTest, OnlyTheCtrlKeysTheHelpNamesAct)
{
    constexpr int CTRL = GLUT_ACTIVE_CTRL;
    constexpr int SHIFT = GLUT_ACTIVE_SHIFT;
    const struct {
        const char* what;
        unsigned char key;
        int modifiers;
        int points_after;  // from three points with the middle one picked (two, for undo and redo)
    } cases[] = {
        {"Delete", DELETE_KEY, 0, 2},
        {"Backspace", BACKSPACE, 0, 2},
        {"Shift+Delete", DELETE_KEY, SHIFT, 2},
        {"Ctrl+H", BACKSPACE, CTRL, 3},
        {"Ctrl+Backspace", BACKSPACE, CTRL, 3},
        {"Ctrl+8 or Ctrl+Delete", DELETE_KEY, CTRL, 3},
        {"Ctrl+Shift+Delete", DELETE_KEY, CTRL | SHIFT, 3},
        {"Ctrl+Z", CTRL_Z, CTRL, 1},
        {"Ctrl+Shift+Z", CTRL_Z, CTRL | SHIFT, 3},
        {"Ctrl+Y", CTRL_Y, CTRL, 3},
        {"Ctrl+U", 21, CTRL, 3},
        {"Ctrl+Alt+Z", CTRL_Z, CTRL | GLUT_ACTIVE_ALT, 1},
        {"Backspace, modifiers unknown", BACKSPACE, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_editor_state();
        for (int x : {100, 200, 300}) {
            on_hover(600, 450);
            left_click(x, 100);
        }
        on_hover(200, 100);
        if (c.key == CTRL_Z || c.key == CTRL_Y) {
            press('u');  // something to undo and to redo: the third point goes
            on_hover(200, 100);
            press_with(c.key, c.modifiers);
        } else {
            press_with(c.key, c.modifiers);
        }
        on_display();
        EXPECT_EQ(g_point_count, c.points_after);
    }
}

TEST_F(ExploreTest, UndoDropsTheSelection)
{
    left_click(100, 100);
    on_hover(300, 300);
    left_click(300, 300);
    on_hover(300, 300);
    ASSERT_EQ(g_selected, 1);
    press('u');
    EXPECT_EQ(g_point_count, 1);
    EXPECT_EQ(g_selected, NO_SELECTION);
}

TEST_F(ExploreTest, HistoryKeepsTheLastStepsAndDropsTheOldest)
{
    // Alternately place a point and delete it: 300 steps, far more than the history holds.
    constexpr int STEPS = 300;
    for (int i = 0; i < STEPS / 2; ++i) {
        on_hover(600, 450);
        left_click(10 + i, 20);
        on_hover(10 + i, 20);
        press(DELETE_KEY);
        on_display();
    }
    ASSERT_EQ(g_point_count, 0);
    EXPECT_EQ(undo_steps(), HISTORY_STEPS);
    EXPECT_GE(HISTORY_STEPS, 100);
    int undone = 0;
    while (undo_steps() > 0) {
        press('u');
        on_display();
        ++undone;
    }
    EXPECT_EQ(undone, HISTORY_STEPS);
    // What is left is the state after the oldest step kept: an even count of steps gone
    // leaves no point, an odd count the point of the step before.
    const int first_kept = STEPS - HISTORY_STEPS;
    EXPECT_EQ(g_point_count, first_kept % 2);
    press('u');
    EXPECT_EQ(g_point_count, first_kept % 2) << "an undo past the oldest kept step changed something";
    EXPECT_EQ(redo_steps(), HISTORY_STEPS);
}

// The window's sizes may be anything the toolkit reports, from 0 to the int range; the
// overlays place their lines and texts by them without overflowing or leaving the window.
TEST_F(ExploreTest, OverlaysHoldInEmptyAndHugeWindows)
{
    const int sizes[][2] = {{0, 0}, {1, 1}, {INT_MAX, INT_MAX}, {INT_MAX, 0}, {700, 500}};
    for (const auto& size : sizes) {
        for (int mode : {MODE_HERMITE, MODE_BARYCENTRIC}) {
            SCOPED_TRACE(std::to_string(size[0]) + " by " + std::to_string(size[1]) + ", mode " + std::to_string(mode));
            reset_editor_state();
            g_window_width = size[0];
            g_window_height = size[1];
            g_mode = mode;
            if (mode == MODE_BARYCENTRIC) {
                set_triangle({100, 150}, {300, 150}, {100, 350});
                g_query = QueryPoint{2147483000.0, -2147483000.0, 1.0};
            } else {
                set_points({{-2147483000.0, 20}, {150, 2147483000.0}, {250, 60}});
            }
            for (unsigned char key : {'h', 't', 's', 'b', '[', 'a', 'k', '2'}) {
                press(key);
            }
            reset_gl_record();
            on_display();
            if (window_too_large_to_present()) {
                // No frame is drawn at a size that cannot be presented; the overlays must
                // still place themselves soundly should one ever be.
                EXPECT_EQ(g_gl.swaps, 0);
                reset_gl_record();
                static Scene scene;
                build_scene(frame_inputs(), &scene);
                draw_overlays(scene);
            }
            EXPECT_EQ(g_gl.non_finite_vertices, 0);
            // Nothing fits in an empty window; in the huge ones everything does.
            EXPECT_EQ(g_gl.texts.empty(), size[0] < 100 || size[1] < 100);
            expect_texts_apart_and_inside();
        }
    }
}
