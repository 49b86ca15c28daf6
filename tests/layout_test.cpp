// Nothing covers what a learner reads. Over drawings of many sizes and shapes, in every family,
// at many places of the probe, with the triangle's cursor inside and outside, and with the help
// over a drawing, the frame as drawn (the recorded texts, panels, dots and discs, not the
// layout's own boxes) is checked: no text meets another text, a control point's or a vertex's
// dot, a weight's disc or the probe's marker, no line strikes through a text (one under it is
// covered by its halo or its panel), and no panel covers a dot or a disc.
#include "editor_fixture.h"

#include "app/app.h"
#include "barycentric/barycentric.h"
#include "explore/internal.h"
#include "render/render.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using LayoutTest = EditorTest;

constexpr double DOT_HALF = 5.0;  // a dot is 10 pixels across
constexpr int DISC_CHORDS = 48;   // a weight's outline (a negative weight) is drawn with this many

struct Rect {
    double left;
    double top;
    double right;
    double bottom;
};

bool meet(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The pixels a text's glyphs take: 9 by 15 has 12 above the baseline and 3 below; 8 by 13 11
// and 2.
Rect glyphs(const RecordedText& t)
{
    const double ascent = t.char_width == 8 ? 11.0 : 12.0;
    const double descent = t.char_width == 8 ? 2.0 : 3.0;
    return Rect{static_cast<double>(t.x), t.y - ascent, t.x + static_cast<double>(t.char_width) * t.text.size(),
                t.y + descent};
}

struct Disc {
    double x;
    double y;
    double radius;
};

// Every disc as drawn: the filled ones (a positive weight, the marker) and the outlines of a
// negative weight, each from its own vertices.
std::vector<Disc> drawn_discs()
{
    std::vector<Disc> discs;
    for (const RecordedBatch& b : g_gl.batches) {
        const bool fan = b.primitive == GL_TRIANGLE_FAN;
        const bool outline = b.primitive == GL_LINE_LOOP && b.vertices.size() == DISC_CHORDS;
        if ((!fan && !outline) || b.vertices.empty()) {
            continue;
        }
        Disc d{0.0, 0.0, 0.0};
        for (const RecordedVertex& v : b.vertices) {
            d.x += v.x / b.vertices.size();
            d.y += v.y / b.vertices.size();
        }
        for (const RecordedVertex& v : b.vertices) {
            d.radius = std::max(d.radius, std::hypot(v.x - d.x, v.y - d.y));
        }
        discs.push_back(d);
    }
    return discs;
}

bool disc_meets(const Disc& d, const Rect& r)
{
    const double dx = std::clamp(d.x, r.left, r.right) - d.x;
    const double dy = std::clamp(d.y, r.top, r.bottom) - d.y;
    return dx * dx + dy * dy < d.radius * d.radius;
}

std::vector<Rect> dots()
{
    std::vector<Rect> out;
    const bool triangle = g_mode == MODE_BARYCENTRIC;
    const int count = triangle ? g_triangle_count : g_point_count;
    for (int i = 0; i < count; ++i) {
        const Point2 p = triangle ? g_triangle[i] : g_points[i];
        out.push_back(Rect{p.x - DOT_HALF, p.y - DOT_HALF, p.x + DOT_HALF, p.y + DOT_HALF});
    }
    return out;
}

// The panels behind texts: the plot, the legend, a text's own small panel (not the help, which
// stands over the drawing with the dots drawn again over it, nor the status strip).
std::vector<Rect> panels()
{
    std::vector<Rect> out;
    for (const RecordedBatch& b : batches_in(GL_QUADS, HELP_PANEL_COLOUR)) {
        const Rect r{b.vertices[0].x, b.vertices[0].y, b.vertices[2].x, b.vertices[2].y};
        const bool help = r.left == MARGIN && r.top == MARGIN && r.bottom - r.top > 100;
        const bool status = r.left == 0 && r.right == g_window_width && r.bottom == g_window_height;
        if (!help && !status) {
            out.push_back(r);
        }
    }
    return out;
}

// Whether the segment from a to b passes through the inside of r (Liang and Barsky's clipping).
bool through(const RecordedVertex& a, const RecordedVertex& b, const Rect& r)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] <= 0.0) {
                return false;
            }
        } else {
            const double t = q[i] / p[i];
            if (p[i] < 0.0) {
                t0 = std::max(t0, t);
            } else {
                t1 = std::min(t1, t);
            }
        }
    }
    return t0 < t1;
}

// Every line segment of a line batch, in the order drawn.
std::vector<std::pair<RecordedVertex, RecordedVertex>> segments_of(const RecordedBatch& b)
{
    std::vector<std::pair<RecordedVertex, RecordedVertex>> out;
    const std::vector<RecordedVertex>& v = b.vertices;
    if (b.primitive == GL_LINES) {
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            out.emplace_back(v[i], v[i + 1]);
        }
    } else if (b.primitive == GL_LINE_STRIP || b.primitive == GL_LINE_LOOP) {
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            out.emplace_back(v[i], v[i + 1]);
        }
        if (b.primitive == GL_LINE_LOOP && v.size() > 2) {
            out.emplace_back(v.back(), v.front());
        }
    }
    return out;
}

// The lines drawn through a text's glyphs: one drawn after the text, or before it with no
// filled box drawn between the two that covers the text (its halo, or the panel it stands on).
void say_lines_through(size_t text, const std::function<void(const std::string&)>& say)
{
    const RecordedText& t = g_gl.texts[text];
    if (t.text.find_first_not_of(' ') == std::string::npos) {
        return;
    }
    for (size_t i = 0; i < g_gl.batches.size(); ++i) {
        const RecordedBatch& b = g_gl.batches[i];
        // A wide line reaches half its width beyond its centre.
        const double half = std::max(0.0, b.line_width - 1.0) / 2.0;
        const Rect inside = [&] {
            Rect r = glyphs(t);
            return Rect{r.left + 0.5 - half, r.top + 0.5 - half, r.right - 0.5 + half, r.bottom - 0.5 + half};
        }();
        bool crossed = false;
        for (const auto& s : segments_of(b)) {
            crossed = crossed || through(s.first, s.second, inside);
        }
        if (!crossed) {
            continue;
        }
        bool covered = false;
        for (size_t k = i + 1; k < t.batches_before && !covered; ++k) {
            const RecordedBatch& q = g_gl.batches[k];
            if (q.primitive != GL_QUADS || q.vertices.size() < 4) {
                continue;
            }
            Rect box{q.vertices[0].x, q.vertices[0].y, q.vertices[0].x, q.vertices[0].y};
            for (const RecordedVertex& v : q.vertices) {
                box = Rect{std::min(box.left, v.x), std::min(box.top, v.y), std::max(box.right, v.x), std::max(box.bottom, v.y)};
            }
            const Rect g = glyphs(t);
            covered = box.left <= g.left && box.top <= g.top && box.right >= g.right && box.bottom >= g.bottom;
        }
        if (!covered) {
            say("a line strikes through \"" + t.text + "\"" + (i >= t.batches_before ? " (drawn over it)" : ""));
            return;
        }
    }
}

// Says what covers what in the frame just drawn; empty when nothing does.
std::string coverings()
{
    std::string found;
    const std::vector<Disc> discs = drawn_discs();
    const std::vector<Rect> points = dots();
    const auto say = [&found](const std::string& what) { found += what + "\n"; };
    for (size_t i = 0; i < g_gl.texts.size(); ++i) {
        const RecordedText& t = g_gl.texts[i];
        const Rect a = glyphs(t);
        if (a.left < 0 || a.top < 0 || a.right > g_window_width || a.bottom > g_window_height) {
            say("\"" + t.text + "\" leaves the window");
        }
        for (size_t k = i + 1; k < g_gl.texts.size(); ++k) {
            if (meet(a, glyphs(g_gl.texts[k]))) {
                say("\"" + t.text + "\" meets \"" + g_gl.texts[k].text + "\"");
            }
        }
        say_lines_through(i, say);
        if (t.char_width == 8) {
            continue;  // the help's own lines stand over the drawing: it was asked for
        }
        for (const Rect& d : points) {
            if (meet(a, d)) {
                say("\"" + t.text + "\" covers the dot at " + std::to_string(d.left + DOT_HALF) + ", " +
                    std::to_string(d.top + DOT_HALF));
            }
        }
        for (const Disc& d : discs) {
            if (disc_meets(d, a)) {
                say("\"" + t.text + "\" meets the disc at " + std::to_string(d.x) + ", " + std::to_string(d.y));
            }
        }
    }
    for (const Rect& p : panels()) {
        for (const Rect& d : points) {
            if (meet(p, d)) {
                say("a panel at " + std::to_string(p.left) + ", " + std::to_string(p.top) + " covers a dot");
            }
        }
        for (const Disc& d : discs) {
            if (disc_meets(d, p)) {
                say("a panel at " + std::to_string(p.left) + ", " + std::to_string(p.top) + " meets a disc");
            }
        }
    }
    return found;
}

bool shows(const std::string& text)
{
    for (const RecordedText& t : g_gl.texts) {
        if (t.text == text) {
            return true;
        }
    }
    return false;
}

constexpr double WRITTEN_REACH = 220.0;  // pixels: a label this near its point stands beside it

// Whether `text` is drawn with its box's middle within `reach` of `p`.
bool written_near(const std::string& text, Point2 p, double reach)
{
    for (const RecordedText& t : g_gl.texts) {
        const Rect r = glyphs(t);
        if (t.text == text && std::hypot((r.left + r.right) / 2 - p.x, (r.top + r.bottom) / 2 - p.y) <= reach) {
            return true;
        }
    }
    return false;
}

bool shows_starting(const std::string& start)
{
    for (const RecordedText& t : g_gl.texts) {
        if (t.text.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

void press(unsigned char key)
{
    press_key(key, 0, 0);
}

void frame()
{
    reset_gl_record();
    on_display();
}

// Points spread over the window, kept a little inside its edges.
std::vector<Point2> spread(int count, unsigned seed, int width, int height)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> x(30, width - 30);
    std::uniform_int_distribution<int> y(30, height - 30);
    std::vector<Point2> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Point2{static_cast<double>(x(rng)), static_cast<double>(y(rng))});
    }
    return out;
}

std::vector<Point2> zig_zag(int count, int width, int height)
{
    std::vector<Point2> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Point2{60.0 + i * (width - 120.0) / (count - 1), i % 2 == 0 ? height * 0.25 : height * 0.75});
    }
    return out;
}

void enter(const std::vector<Point2>& points)
{
    g_point_count = 0;
    for (Point2 p : points) {
        g_points[g_point_count++] = p;
    }
    g_mode = MODE_HERMITE;
}

// The probe at several places along the curve: over each point, and half-way between.
std::vector<Point2> probe_places(const std::vector<Point2>& points)
{
    std::vector<Point2> out(points);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        out.push_back(Point2{(points[i].x + points[i + 1].x) / 2.0, (points[i].y + points[i + 1].y) / 2.0});
    }
    return out;
}

// Up to eight points spread over the default window, in every family, with the probe, the
// comb and the tangents on, at every place of the probe: nothing covered, and the "u =" label
// and every weight beside its disc shown.
TEST_F(LayoutTest, UpToEightPointsNothingCoveredAndTheProbeRead)
{
    std::vector<std::vector<Point2>> drawings = {
        {{100, 300}, {250, 100}, {400, 300}},  // the README's example
        zig_zag(7, 700, 500),
        zig_zag(8, 700, 500),
    };
    for (unsigned seed = 1; seed <= 6; ++seed) {
        drawings.push_back(spread(5 + static_cast<int>(seed % 4), seed, 700, 500));
    }
    for (size_t d = 0; d < drawings.size(); ++d) {
        for (unsigned char family : {'1', '2', '3', '4', '5'}) {
            reset_editor_state();
            on_reshape(700, 500);
            enter(drawings[d]);
            for (unsigned char key : {'p', 'k', 't', static_cast<char>(family)}) {
                press(key);
            }
            for (Point2 at : probe_places(drawings[d])) {
                SCOPED_TRACE("drawing " + std::to_string(d) + ", family " + std::string(1, family) + ", probe near " +
                             std::to_string(at.x) + ", " + std::to_string(at.y));
                on_hover(static_cast<int>(at.x), static_cast<int>(at.y));
                frame();
                EXPECT_EQ(coverings(), "");
                EXPECT_TRUE(shows_starting("u = ")) << "the probe's label";
                // Every weight that does not round to zero is written, as drawn, near its point
                // (the weights from the curve's own function, tested against references of
                // their own elsewhere).
                CurveWeights w{};
                ASSERT_TRUE(curve_weights(editor_polygon(), current_view().curve, frame_scene().probe.u, &w));
                for (int j = 0; j < g_point_count; ++j) {
                    if (std::fabs(w.of_point[j]) >= 0.005) {
                        char text[16];
                        std::snprintf(text, sizeof text, "%.2f", shown_weight(w.of_point[j]));
                        EXPECT_TRUE(written_near(text, g_points[j], WRITTEN_REACH)) << "point " << j + 1 << "'s weight " << text;
                    }
                }
            }
        }
    }
}

// The labels in the drawing (what holds at each join, the weights beside their points, a
// point's own weight) keep off every line where a place near them is free of the lines: in
// drawings with room round their points none stands over a line (on its halo) at all. (The
// family's name keeps to its corner.)
TEST_F(LayoutTest, LabelsKeepOffTheLinesWhereAPlaceIsFree)
{
    const std::vector<std::vector<Point2>> drawings = {
        {{100, 300}, {250, 100}, {400, 300}}, {{80, 400}, {200, 120}, {360, 380}, {520, 110}, {640, 350}}, zig_zag(5, 700, 500)};
    struct Keys {
        const char* keys;
        const char* what;
    };
    const Keys cases[] = {{"k", "the joins"}, {"kt", "the joins and the tangents"}, {"p", "the probe's weights"},
                          {"7k", "the B-spline's joins"}, {"6px", "the Bezier curve's weights and its polygon"}};
    for (size_t d = 0; d < drawings.size(); ++d) {
        for (const Keys& c : cases) {
            reset_editor_state();
            on_reshape(700, 500);
            enter(drawings[d]);
            for (const char* k = c.keys; *k != '\0'; ++k) {
                press(static_cast<unsigned char>(*k));
            }
            for (Point2 at : probe_places(drawings[d])) {
                SCOPED_TRACE("drawing " + std::to_string(d) + ", " + c.what + ", the pointer at " + std::to_string(at.x) +
                             ", " + std::to_string(at.y));
                on_hover(static_cast<int>(at.x), static_cast<int>(at.y) + 30);
                frame();
                EXPECT_EQ(coverings(), "");
                int labels = 0;
                for (const RecordedText& t : g_gl.texts) {
                    // A label stands on its halo, a box of the background just before it.
                    const RecordedBatch* halo = t.batches_before > 0 ? &g_gl.batches[t.batches_before - 1] : nullptr;
                    if (halo == nullptr || halo->primitive != GL_QUADS || halo->vertices[0].colour.r != BACKGROUND_GREY) {
                        continue;
                    }
                    if (t.text == family_name(current_view().curve.family)) {
                        continue;  // the family's name keeps to its corner, on its halo over a line
                    }
                    ++labels;
                    const Rect g = glyphs(t);
                    const Rect inside{g.left + 0.5, g.top + 0.5, g.right - 0.5, g.bottom - 0.5};
                    for (size_t b = 0; b < t.batches_before; ++b) {
                        for (const auto& seg : segments_of(g_gl.batches[b])) {
                            EXPECT_FALSE(through(seg.first, seg.second, inside))
                                << "\"" << t.text << "\" at " << t.x << ", " << t.y << " stands over a line of colour "
                                << seg.first.colour.r << " " << seg.first.colour.g << " " << seg.first.colour.b;
                        }
                    }
                }
                EXPECT_GT(labels, 0);
            }
        }
    }
}

// Many points in windows of several sizes: nothing covered, whatever has to be left out.
TEST_F(LayoutTest, ManyPointsNothingCovered)
{
    const int sizes[][2] = {{700, 500}, {900, 700}, {500, 400}};
    for (const auto& size : sizes) {
        for (int count : {15, 22, 30}) {
            for (unsigned char family : {'1', '4', '5'}) {
                reset_editor_state();
                on_reshape(size[0], size[1]);
                const std::vector<Point2> points = spread(count, static_cast<unsigned>(count * 7 + size[0]), size[0], size[1]);
                enter(points);
                for (unsigned char key : {'p', 'k', 't', 'a', static_cast<char>(family)}) {
                    press(key);
                }
                for (size_t i = 0; i < points.size(); i += 4) {
                    SCOPED_TRACE(std::to_string(count) + " points in " + std::to_string(size[0]) + " by " +
                                 std::to_string(size[1]) + ", family " + std::string(1, family) + ", probe at point " +
                                 std::to_string(i + 1));
                    on_hover(static_cast<int>(points[i].x), static_cast<int>(points[i].y));
                    frame();
                    EXPECT_EQ(coverings(), "");
                }
            }
        }
    }
}

// The triangle with its numbers and the areas: the printed line whole beside the cursor, inside
// the triangle and outside it, the three vertex numbers and the three shares, nothing covered.
TEST_F(LayoutTest, TheTriangleShowsItsLineNumbersAndShares)
{
    const Point2 triangles[][3] = {
        {{140, 120}, {560, 180}, {260, 440}},
        {{200, 150}, {320, 140}, {260, 260}},
        {{60, 60}, {640, 80}, {350, 450}},
    };
    const Point2 cursors[] = {{300, 250}, {250, 180}, {600, 420}, {80, 450}, {660, 40}, {350, 300}};
    for (const auto& t : triangles) {
        for (Point2 c : cursors) {
            SCOPED_TRACE("triangle at " + std::to_string(t[0].x) + ", cursor at " + std::to_string(c.x) + ", " +
                         std::to_string(c.y));
            reset_editor_state();
            on_reshape(700, 500);
            g_mode = MODE_BARYCENTRIC;
            set_triangle(t[0], t[1], t[2]);
            press('b');
            press('p');
            on_hover(static_cast<int>(c.x), static_cast<int>(c.y));
            frame();
            EXPECT_EQ(coverings(), "");
            double weights[TRIANGLE_VERTICES];
            ASSERT_TRUE(barycentric_weights(g_triangle, QueryPoint{c.x, c.y, 1.0}, weights));
            char line[BARYCENTRIC_LINE_MAX];
            barycentric_line(weights, line, sizeof line);
            line[std::strcspn(line, "\n")] = '\0';
            EXPECT_TRUE(shows(line)) << "the printed line beside the cursor: " << line;
            for (const char* number : {"1", "2", "3"}) {
                EXPECT_TRUE(shows(number)) << "vertex " << number;
            }
            for (double w : weights) {
                char share[16];
                std::snprintf(share, sizeof share, "%.2f", shown_weight(w));
                EXPECT_TRUE(shows(share)) << "the share " << share;
            }
        }
    }
}

// The help is shown whenever it is asked for, a drawing on the canvas or not, and the points
// are drawn over it, so it hides none of them.
TEST_F(LayoutTest, TheHelpStandsOverADrawingWithThePointsOnIt)
{
    const std::vector<std::vector<Point2>> drawings = {
        {{100, 300}, {250, 100}, {400, 300}}, zig_zag(7, 700, 500), spread(6, 3, 700, 500)};
    for (const std::vector<Point2>& points : drawings) {
        reset_editor_state();
        on_reshape(700, 500);
        enter(points);
        press('h');
        frame();
        EXPECT_TRUE(shows_starting("Spline: mouse, menu and keys (h or F1 closes this"));
        EXPECT_EQ(coverings(), "");
        // The last dots drawn are every control point, after the help's panel.
        size_t panel = 0;
        size_t last_dots = 0;
        for (size_t i = 0; i < g_gl.batches.size(); ++i) {
            const RecordedBatch& b = g_gl.batches[i];
            if (b.primitive == GL_QUADS && same_colour(b.vertices[0].colour, HELP_PANEL_COLOUR)) {
                panel = i;
            }
            if (b.primitive == GL_POINTS && b.vertices.size() == points.size() &&
                same_colour(b.vertices[0].colour, CONTROL_POINT_COLOUR)) {
                last_dots = i;
            }
        }
        EXPECT_GT(last_dots, panel) << "the points are drawn over the help";
    }
}

}  // namespace
