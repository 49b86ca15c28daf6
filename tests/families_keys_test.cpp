// The curve-family keys against the recording stand-in: 1 to 5 draw what the curve functions
// return and 1 gives back the program's own frame; a draws every family beneath the chosen
// one with a legend; k draws the comb and the length; none of them shows anything in the
// triangle mode; undo keeps the family; Escape and the help.
#include "editor_fixture.h"
#include "frame_text.h"
#include "explore/internal.h"
#include "curve/curve.h"
#include "render/render.h"

#include "platform/gl.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using FamilyKeysTest = EditorTest;

constexpr unsigned char ESCAPE = 27;
constexpr unsigned char FAMILY_KEYS[CURVE_FAMILIES] = {'1', '2', '3', '4', '5', '6', '7'};

const std::initializer_list<Point2> POINTS = {{60, 300}, {160, 120}, {320, 340}, {330, 335}, {470, 150}, {620, 310}};
// A window with a corner free of POINTS for the help, which covers no point.
constexpr int WIDE_WINDOW[2] = {1400, 800};

void press(unsigned char key)
{
    on_key(key, 0, 0);
}

// Everything one frame drew: every call, every vertex with its colour and size, every text.
std::vector<Point2> samples_of(CurveFamily family, double scale = 1.0)
{
    std::vector<Point2> out(MAX_CURVE_SAMPLES);
    out.resize(static_cast<size_t>(curve_samples(ControlPolygon{g_points, nullptr, g_point_count}, CurveChoice{family, scale}, out.data())));
    return out;
}

void expect_strip_is(const RecordedBatch& strip, const std::vector<Point2>& want)
{
    ASSERT_EQ(strip.vertices.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(strip.vertices[i].x, want[i].x) << "vertex " << i;
        ASSERT_EQ(strip.vertices[i].y, want[i].y) << "vertex " << i;
    }
}

}  // namespace

TEST_F(FamilyKeysTest, EachKeyDrawsItsFamilyAndOneGivesBackTheProgramsFrame)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    g_selected = 2;
    const std::string own = frame();
    for (int f = 1; f < CURVE_FAMILIES; ++f) {
        const CurveFamily family = static_cast<CurveFamily>(f);
        SCOPED_TRACE(family_name(family));
        press(FAMILY_KEYS[f]);
        const std::string drawn = frame();
        const std::vector<RecordedBatch> curve = batches_in(GL_LINE_STRIP, CURVE_COLOUR);
        ASSERT_EQ(curve.size(), 1u) << "one curve, in the curve's colour";
        expect_strip_is(curve[0], samples_of(family));
        EXPECT_NE(drawn, own);
        // Its name in the lower left corner, and nothing else (but for the B-spline on knots, the
        // multiplicities of its end knots on their strip).
        const size_t strip_texts = family == FAMILY_NURBS ? 2u : 0u;
        ASSERT_EQ(g_gl.texts.size(), 1u + strip_texts);
        const RecordedText& name = g_gl.texts[strip_texts];  // the strip is drawn first
        EXPECT_EQ(name.text, family_name(family));
        EXPECT_LT(name.x, 50);
        EXPECT_GT(name.y, INITIAL_WINDOW_HEIGHT - 50);
        for (size_t t = 0; t < strip_texts; ++t) {
            EXPECT_EQ(g_gl.texts[t].text, "4") << "degree 3: each end knot four times";
        }
    }
    press('1');
    EXPECT_EQ(frame(), own) << "1 after the others";
}

// The tangent scale belongs to the Hermite curve: the other families ignore it, and the
// corner names the family, not the scale.
TEST_F(FamilyKeysTest, TheTangentScaleAppliesToTheHermiteCurveOnly)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    press('[');
    press('[');
    frame();
    expect_strip_is(batches_in(GL_LINE_STRIP, CURVE_COLOUR).at(0), samples_of(FAMILY_HERMITE, 0.5));
    EXPECT_TRUE(shows_text("tangent scale 0.5"));
    press('4');
    frame();
    expect_strip_is(batches_in(GL_LINE_STRIP, CURVE_COLOUR).at(0), samples_of(FAMILY_B_SPLINE));
    EXPECT_TRUE(shows_text("uniform B-spline"));
    EXPECT_FALSE(shows_text("tangent scale"));
}

// In the triangle mode the keys change nothing on screen and print nothing; the family
// chosen there is the one drawn when the curve comes back.
TEST_F(FamilyKeysTest, InTheTriangleModeTheKeysShowNothingAndTheChoiceIsKept)
{
    g_mode = MODE_BARYCENTRIC;
    set_triangle({100, 150}, {300, 150}, {100, 350});
    g_query = QueryPoint{150, 200, 1.0};
    const std::string untouched = frame();
    for (unsigned char key : {'3', 'a', 'k', 'A', 'K', '5', '2'}) {
        press(key);
        EXPECT_EQ(frame(), untouched) << "after " << key;
    }
    EXPECT_EQ(current_view().curve.family, FAMILY_CENTRIPETAL);

    editor_choose_mode(MODE_HERMITE);
    frame();  // the frame that discards the triangle
    for (Point2 p : POINTS) {
        editor_place_point(p.x, p.y);
    }
    frame();
    expect_strip_is(batches_in(GL_LINE_STRIP, CURVE_COLOUR).at(0), samples_of(FAMILY_CENTRIPETAL));
}

TEST_F(FamilyKeysTest, UndoAndRedoRestorePointsNotTheFamily)
{
    g_mode = MODE_HERMITE;
    left_click(100, 100);
    left_click(300, 200);
    left_click(500, 120);
    press('5');
    press('u');
    EXPECT_EQ(g_point_count, 2);
    EXPECT_EQ(current_view().curve.family, FAMILY_NATURAL);
    press('r');
    EXPECT_EQ(g_point_count, 3);
    EXPECT_EQ(current_view().curve.family, FAMILY_NATURAL);
}

// a: the four others first, each in its own colour and exactly as that family's curve, then
// the chosen one on top in the curve's colour; a legend names each colour; a again, and the
// frame is what it was.
TEST_F(FamilyKeysTest, AllFamiliesBeneathTheChosenOneWithALegend)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    for (CurveFamily chosen : {FAMILY_HERMITE, FAMILY_CHORDAL}) {
        SCOPED_TRACE(family_name(chosen));
        press(FAMILY_KEYS[chosen]);
        const std::string before = frame();
        press('a');
        frame();
        const std::vector<RecordedBatch> strips = batches_of(GL_LINE_STRIP);
        ASSERT_EQ(strips.size(), 1u + CURVE_FAMILIES) << "the polygon and every family's curve";
        size_t at = 1;
        for (int f = 0; f < CURVE_FAMILIES; ++f) {
            if (f == chosen) {
                continue;
            }
            const RecordedBatch& strip = strips.at(at++);
            EXPECT_TRUE(same_colour(strip.vertices.at(0).colour, FAMILY_COLOURS[f])) << "family " << f;
            expect_strip_is(strip, samples_of(static_cast<CurveFamily>(f)));
        }
        EXPECT_TRUE(same_colour(strips.back().vertices.at(0).colour, CURVE_COLOUR)) << "the chosen one last";
        expect_strip_is(strips.back(), samples_of(chosen));
        for (int f = 0; f < CURVE_FAMILIES; ++f) {
            const std::string line = std::to_string(f + 1) + " " + family_name(static_cast<CurveFamily>(f));
            EXPECT_TRUE(shows_text(f == chosen ? line + " (chosen)" : line)) << line;
        }
        // Each legend line has a swatch in the colour the family is drawn in.
        for (int f = 0; f < CURVE_FAMILIES; ++f) {
            const Colour want = f == chosen ? CURVE_COLOUR : FAMILY_COLOURS[f];
            bool swatch = false;
            for (const RecordedBatch& quad : batches_of(GL_QUADS)) {
                swatch = swatch || same_colour(quad.vertices.at(0).colour, want);
            }
            EXPECT_TRUE(swatch) << "no swatch for family " << f;
        }
        press('A');
        EXPECT_EQ(frame(), before) << "a pressed again";
    }
}

// k: a tooth at every tenth sample and at the last, its foot on the curve, the tips joined,
// the longest tooth the comb's full length; the length of the drawn strip in the corner.
// The joins are named in u = piece + t; where the family's own knots say otherwise (Catmull-
// Rom on uneven spacing), the label says both, and it is what the frame writes at the join.
TEST_F(FamilyKeysTest, JoinsAreNamedInUAndInTheFamilysKnotsWhereTheyDiffer)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    press('k');
    const struct {
        unsigned char key;
        const char* label;
    } cases[] = {{'1', "C1"}, {'2', "G1 (C1 in knots)"}, {'3', "G1 (C1 in knots)"}, {'4', "C2"}, {'5', "C2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        press(c.key);
        const std::string drawn = frame();
        const Scene& s = frame_scene();
        ASSERT_GT(s.joins, 0);
        for (int k = 0; k < s.joins; ++k) {
            EXPECT_STREQ(s.texts.join_texts[k], c.label) << "join " << k;
        }
        EXPECT_NE(drawn.find(c.label), std::string::npos) << "the frame writes " << c.label;
    }
}

TEST_F(FamilyKeysTest, TheCombSitsOnTheCurveAndTheLengthIsTheDrawnStrips)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    for (unsigned char family_key : {'1', '4'}) {
        press(family_key);
        const std::string before = frame();
        const std::vector<Point2> strip = samples_of(current_view().curve.family);
        press('k');
        frame();
        const std::vector<RecordedBatch> teeth = batches_in(GL_LINES, COMB_COLOUR);
        ASSERT_EQ(teeth.size(), 1u);
        const size_t count = (strip.size() + 9) / 10 + 1;  // every tenth, and the last
        ASSERT_EQ(teeth[0].vertices.size(), 2 * count);
        double longest = 0.0;
        for (size_t k = 0; k < count; ++k) {
            const size_t sample = k + 1 == count ? strip.size() - 1 : 10 * k;
            EXPECT_NEAR(teeth[0].vertices[2 * k].x, strip[sample].x, 1e-9) << "tooth " << k;
            EXPECT_NEAR(teeth[0].vertices[2 * k].y, strip[sample].y, 1e-9) << "tooth " << k;
            longest = std::fmax(longest, std::hypot(teeth[0].vertices[2 * k + 1].x - strip[sample].x,
                                                    teeth[0].vertices[2 * k + 1].y - strip[sample].y));
        }
        EXPECT_NEAR(longest, 40.0, 1e-9);
        const std::vector<RecordedBatch> tips = batches_in(GL_LINE_STRIP, COMB_COLOUR);
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0].vertices.size(), count);

        double length = 0.0;
        for (size_t i = 1; i < strip.size(); ++i) {
            length += std::hypot(strip[i].x - strip[i - 1].x, strip[i].y - strip[i - 1].y);
        }
        char want[64];
        std::snprintf(want, sizeof want, "length %.1f px", length);
        EXPECT_TRUE(shows_text(want)) << want;
        press('k');
        EXPECT_EQ(frame(), before) << "k pressed again";
    }
}

TEST_F(FamilyKeysTest, AStraightCurveHasAZeroCombAndItsOwnLength)
{
    set_points({{100, 100}, {200, 200}, {300, 300}});
    g_mode = MODE_HERMITE;
    press('k');
    frame();
    for (const RecordedBatch& b : batches_of(GL_LINES)) {
        for (size_t k = 0; k + 1 < b.vertices.size(); k += 2) {
            ASSERT_TRUE(std::isfinite(b.vertices[k + 1].x) && std::isfinite(b.vertices[k + 1].y));
            EXPECT_EQ(b.vertices[k].x, b.vertices[k + 1].x) << "a tooth on a straight curve";
            EXPECT_EQ(b.vertices[k].y, b.vertices[k + 1].y) << "a tooth on a straight curve";
        }
    }
    EXPECT_EQ(g_gl.non_finite_vertices, 0);
    // The strip runs straight from (100, 100), always forward, to its last sample, just short
    // of (300, 300): its length is that distance.
    const Point2 last = samples_of(FAMILY_HERMITE).back();
    ASSERT_LT(last.x, 300.0);
    char want[64];
    std::snprintf(want, sizeof want, "length %.1f px", std::hypot(last.x - 100.0, last.y - 100.0));
    EXPECT_TRUE(shows_text(want)) << want;
}

// Escape puts the program's own picture back: every overlay off, the Hermite curve.
TEST_F(FamilyKeysTest, EscapeGivesBackTheHermiteCurve)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    const std::string own = frame();
    for (unsigned char key : {'3', 'a', 'k', ']'}) {
        press(key);
    }
    EXPECT_NE(frame(), own);
    press(ESCAPE);
    EXPECT_EQ(frame(), own);
    EXPECT_EQ(current_view().curve.family, FAMILY_HERMITE);
}

// The help lists every family from the key table and marks the chosen one; overlays that
// are on are marked too.
TEST_F(FamilyKeysTest, TheHelpNamesEveryFamilyAndMarksTheChosenOne)
{
    on_reshape(WIDE_WINDOW[0], WIDE_WINDOW[1]);  // room for the help clear of the points
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    auto marked = [](const char* keys) {
        for (int i = 0; i < help_line_count(); ++i) {
            const HelpLine line = help_line(i);
            if (std::string(line.keys) == keys) {
                return line.marked;
            }
        }
        ADD_FAILURE() << "no help line for " << keys;
        return false;
    };
    press('h');
    press('2');
    press('k');
    frame();
    const std::string all = "all " + std::to_string(CURVE_FAMILIES) + " families";
    for (const std::string& name : {std::string("Hermite curve"), std::string("centripetal Catmull-Rom"),
                                    std::string("chordal Catmull-Rom"), std::string("uniform cubic B-spline"),
                                    std::string("natural cubic spline"), all, std::string("comb, length, joins in u")}) {
        EXPECT_TRUE(shows_text(name.c_str())) << name;
    }
    EXPECT_TRUE(marked("2"));
    EXPECT_FALSE(marked("1"));
    EXPECT_TRUE(marked("k"));
    EXPECT_FALSE(marked("a"));
    int chosen = 0;
    int on = 0;
    for (const RecordedText& t : g_gl.texts) {
        chosen += t.text == "(chosen)" ? 1 : 0;
        on += t.text == "(on)" ? 1 : 0;
    }
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(on, 1);
}

// The tangent overlay shows the handles of the curve drawn: for the B-spline they stand at
// the joins of its pieces, which are not the points.
TEST_F(FamilyKeysTest, TangentHandlesFollowTheFamily)
{
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    press('4');
    press('t');
    frame();
    const std::vector<RecordedBatch> handles = batches_in(GL_LINES, TANGENT_COLOUR);
    ASSERT_EQ(handles.size(), 1u);
    // The B-spline's control points are the points with both ends counted three times; its
    // piece k runs over Q(k) .. Q(k+3), and the Bezier points either side of the join between
    // pieces k - 1 and k are (Q(k) + 2 Q(k+1)) / 3 and (2 Q(k+1) + Q(k+2)) / 3.
    std::vector<Point2> q = {g_points[0], g_points[0]};
    for (int i = 0; i < g_point_count; ++i) {
        q.push_back(g_points[i]);
    }
    q.push_back(g_points[g_point_count - 1]);
    q.push_back(g_points[g_point_count - 1]);
    const int count = g_point_count + 1;  // pieces
    ASSERT_EQ(handles[0].vertices.size(), 2u * (count + 1));
    for (int k = 1; k < count; ++k) {
        const Point2 before{(q[k].x + 2 * q[k + 1].x) / 3.0, (q[k].y + 2 * q[k + 1].y) / 3.0};
        const Point2 after{(2 * q[k + 1].x + q[k + 2].x) / 3.0, (2 * q[k + 1].y + q[k + 2].y) / 3.0};
        EXPECT_NEAR(handles[0].vertices[2 * k].x, before.x, 1e-9) << "join " << k;
        EXPECT_NEAR(handles[0].vertices[2 * k].y, before.y, 1e-9) << "join " << k;
        EXPECT_NEAR(handles[0].vertices[2 * k + 1].x, after.x, 1e-9) << "join " << k;
        EXPECT_NEAR(handles[0].vertices[2 * k + 1].y, after.y, 1e-9) << "join " << k;
    }
}

// In the window as it opens, the help and the corner label both have room: the label is not
// pushed out by the help whatever it says.
TEST_F(FamilyKeysTest, TheHelpLeavesRoomForTheCornerLabel)
{
    on_reshape(WIDE_WINDOW[0], WIDE_WINDOW[1]);
    set_points(POINTS);
    g_mode = MODE_HERMITE;
    press('h');
    for (const char* keys : {"]", "3", "k"}) {
        press(static_cast<unsigned char>(keys[0]));
        frame();
        EXPECT_TRUE(shows_text("h or F1 closes this")) << "after " << keys;
    }
    EXPECT_TRUE(shows_text("chordal Catmull-Rom, length ")) << "the corner label under the help";
    press('1');
    frame();
    EXPECT_TRUE(shows_text("tangent scale 1.25, length ")) << "the corner label under the help";
}
