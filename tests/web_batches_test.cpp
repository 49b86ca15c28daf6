// The browser's batches, built natively: which draws the page is asked for (primitive,
// vertices with their colours, the buffer kept for each and whether it is sent), with the
// page's draw call recorded here in its place.
#include "platform/web/batches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

struct Vertex {
    float x;
    float y;
    unsigned char colour[4];
};

struct Draw {
    unsigned primitive;
    std::vector<Vertex> vertices;
    int slot;
    bool sent;
};

std::vector<Draw> g_draws;
int g_draws_done = 0;

}  // namespace

extern "C" void spline_page_draw(unsigned primitive, const void* vertices, int count, int stride, int colour_at,
                                 int slot, int send)
{
    // The layout the page is told is the one it reads here: a place, then four colour bytes.
    EXPECT_EQ(stride, static_cast<int>(sizeof(Vertex)));
    EXPECT_EQ(colour_at, static_cast<int>(offsetof(Vertex, colour)));
    std::vector<Vertex> copied(static_cast<std::size_t>(count));
    std::memcpy(copied.data(), vertices, copied.size() * sizeof(Vertex));
    g_draws.push_back(Draw{primitive, copied, slot, send != 0});
}

extern "C" void spline_page_draws_done()
{
    ++g_draws_done;
}

namespace {

constexpr GLenum QUADS = 0x0007;
constexpr GLenum QUAD_STRIP = 0x0008;
constexpr GLenum POLYGON = 0x0009;

class WebBatchesTest : public testing::Test {
protected:
    void SetUp() override
    {
        spline_web_frame_done();  // nothing left over from another test
        g_draws.clear();
        g_draws_done = 0;
    }

    // One batch: the primitive and the vertices (x only; y is x + 1000).
    static void batch(GLenum primitive, std::vector<double> xs)
    {
        spline_web_begin(primitive);
        for (const double x : xs) {
            spline_web_vertex(x, x + 1000);
        }
        spline_web_end();
    }

    static std::vector<float> xs(const Draw& draw)
    {
        std::vector<float> found;
        for (const Vertex& v : draw.vertices) {
            found.push_back(v.x);
        }
        return found;
    }
};

TEST_F(WebBatchesTest, BatchesOfSeparatePrimitivesInARowAreOneDrawStripsStandAlone)
{
    spline_web_colour(1, 0, 0);
    for (int i = 0; i < 100; ++i) {
        batch(GL_POINTS, {static_cast<double>(i)});
    }
    batch(QUAD_STRIP, {1, 2, 3, 4});
    batch(QUAD_STRIP, {5, 6, 7, 8});
    batch(GL_POINTS, {9});
    spline_web_frame_done();

    ASSERT_EQ(g_draws.size(), 4U);
    EXPECT_EQ(g_draws[0].primitive, static_cast<unsigned>(GL_POINTS));
    ASSERT_EQ(g_draws[0].vertices.size(), 100U);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(g_draws[0].vertices[static_cast<std::size_t>(i)].x, static_cast<float>(i));
        EXPECT_EQ(g_draws[0].vertices[static_cast<std::size_t>(i)].y, static_cast<float>(i + 1000));
    }
    EXPECT_EQ(g_draws[1].primitive, static_cast<unsigned>(GL_TRIANGLE_STRIP));
    EXPECT_EQ(xs(g_draws[1]), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(xs(g_draws[2]), (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ(xs(g_draws[3]), (std::vector<float>{9}));
    EXPECT_EQ(g_draws_done, 1);
}

TEST_F(WebBatchesTest, WhatWebGLLacksAndIncompletePrimitives)
{
    struct Case {
        const char* what;
        std::vector<std::pair<GLenum, std::vector<double>>> batches;
        unsigned primitive;
        std::vector<float> drawn;
    };
    const std::vector<Case> cases = {
        {"a quad is two triangles, split as OpenGL splits it", {{QUADS, {0, 1, 2, 3}}}, GL_TRIANGLES, {0, 1, 2, 0, 2, 3}},
        {"a quad's dangling vertices are dropped", {{QUADS, {0, 1, 2, 3, 4, 5}}}, GL_TRIANGLES, {0, 1, 2, 0, 2, 3}},
        {"quads and triangles in a row are one draw", {{QUADS, {0, 1, 2, 3}}, {GL_TRIANGLES, {7, 8, 9}}}, GL_TRIANGLES,
         {0, 1, 2, 0, 2, 3, 7, 8, 9}},
        {"a triangle's lone vertices are dropped", {{GL_TRIANGLES, {0, 1, 2, 3, 4}}, {GL_TRIANGLES, {5, 6, 7}}},
         GL_TRIANGLES, {0, 1, 2, 5, 6, 7}},
        {"a polygon is a fan", {{POLYGON, {0, 1, 2, 3, 4}}}, GL_TRIANGLE_FAN, {0, 1, 2, 3, 4}},
        {"a quad strip is a triangle strip", {{QUAD_STRIP, {0, 1, 2, 3, 4, 5}}}, GL_TRIANGLE_STRIP, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_draws.clear();
        for (const auto& [primitive, vertices] : c.batches) {
            batch(primitive, vertices);
        }
        spline_web_frame_done();
        ASSERT_EQ(g_draws.size(), 1U);
        EXPECT_EQ(g_draws[0].primitive, c.primitive);
        EXPECT_EQ(xs(g_draws[0]), c.drawn);
    }
    // A line's lone end does not take the next batch's first vertex: two rectangles, one round
    // 0 to 1 and one round 5 to 6, none reaching across.
    g_draws.clear();
    batch(GL_LINES, {0, 1, 2});
    batch(GL_LINES, {5, 6});
    spline_web_frame_done();
    std::size_t drawn = 0;
    for (const Draw& d : g_draws) {
        EXPECT_EQ(d.primitive, static_cast<unsigned>(GL_TRIANGLES));
        drawn += d.vertices.size();
        for (std::size_t i = 0; i + 6 <= d.vertices.size(); i += 6) {
            const bool first = d.vertices[i].x < 3.0F;
            for (std::size_t k = i; k < i + 6; ++k) {
                EXPECT_EQ(d.vertices[k].x < 3.0F, first) << "a rectangle reaches from one line to the other";
            }
        }
    }
    EXPECT_EQ(drawn, 12U) << "two rectangles";
}

TEST_F(WebBatchesTest, EachVertexTakesTheColourInForceToTheNearestByte)
{
    struct Case {
        float channel;
        unsigned char byte;
    };
    // 0.87 x 255 = 221.85: the framebuffer keeps 222, as the desktop's does.
    const Case cases[] = {{0.0F, 0}, {1.0F, 255}, {0.87F, 222}, {0.5F, 128}, {0.2F, 51}, {1.5F, 255}, {-1.0F, 0}};
    spline_web_begin(GL_POINTS);
    for (const Case& c : cases) {
        spline_web_colour(c.channel, 1.0F - c.channel, 0.0F);
        spline_web_vertex(0, 0);
    }
    spline_web_end();
    spline_web_frame_done();
    ASSERT_EQ(g_draws.size(), 1U);
    ASSERT_EQ(g_draws[0].vertices.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].channel);
        EXPECT_EQ(g_draws[0].vertices[i].colour[0], cases[i].byte);
        EXPECT_EQ(g_draws[0].vertices[i].colour[3], 255);
    }
    // A raster position takes the colour in force, clamped as OpenGL clamps it.
    float in_force[3];
    spline_web_colour_in_force(in_force);
    EXPECT_EQ(in_force[0], 0.0F);
    EXPECT_EQ(in_force[1], 1.0F);
    EXPECT_EQ(in_force[2], 0.0F);
}

TEST_F(WebBatchesTest, AKeptDrawIsSentOnlyWhenItsVerticesChange)
{
    const auto frame = [](double moved) {
        batch(GL_POINTS, {1, 2, 3});
        batch(GL_LINE_STRIP, {1, 2, moved});
        batch(GL_LINE_STRIP, {4, 5, 6});
        spline_web_frame_done();
    };
    frame(3);
    frame(3);
    frame(9);
    ASSERT_EQ(g_draws.size(), 9U);
    const bool sent[] = {true, true, true, false, false, false, false, true, false};
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_draws[i].slot, static_cast<int>(i % 3)) << "each place in the frame keeps its own buffer";
        EXPECT_EQ(g_draws[i].sent, sent[i]);
    }
}

// Lines drawn again as they were are not made into rectangles again: the draw's buffer holds
// them. Lines of another width, or at a place another draw took between, are made anew.
TEST_F(WebBatchesTest, LinesDrawnAgainAsTheyWereUseTheRectanglesKept)
{
    const auto frame = [](float width, bool points_first) {
        g_draws.clear();
        spline_web_line_width(width);
        if (points_first) {
            batch(GL_POINTS, {7, 8});
        }
        batch(GL_LINE_STRIP, {1, 2, 4});
        batch(GL_LINES, {5, 5});  // of no length: no draw, and nothing kept for it
        spline_web_frame_done();
        return g_draws.back();
    };
    const Draw first = frame(2.0F, false);
    const struct {
        const char* what;
        float width;
        bool points_first;
        bool sent;
    } cases[] = {
        {"the same lines", 2.0F, false, false},
        {"the same again", 2.0F, false, false},
        {"another width", 3.0F, false, true},
        {"back to the first width", 2.0F, false, true},
        {"points take the lines' place", 2.0F, true, true},
        {"the lines at their place again", 2.0F, false, true},
        {"and once more", 2.0F, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Draw d = frame(c.width, c.points_first);
        EXPECT_EQ(d.sent, c.sent);
        EXPECT_EQ(d.primitive, static_cast<unsigned>(GL_TRIANGLES));
        ASSERT_EQ(d.vertices.size(), first.vertices.size());
        const std::size_t bytes = d.vertices.size() * sizeof(Vertex);
        const bool same = std::memcmp(d.vertices.data(), first.vertices.data(), bytes) == 0;
        EXPECT_EQ(same, c.width == 2.0F) << "the rectangles of the lines at the width";
    }
}

TEST_F(WebBatchesTest, DrawsBeyondTheKeptOnesAreSentEveryFrame)
{
    for (int frame = 0; frame < 2; ++frame) {
        g_draws.clear();
        for (int i = 0; i < 70; ++i) {
            batch(GL_LINE_STRIP, {0, 1});
        }
        spline_web_frame_done();
        ASSERT_EQ(g_draws.size(), 70U);
        EXPECT_EQ(g_draws[63].slot, 63);
        EXPECT_EQ(g_draws[63].sent, frame == 0);
        EXPECT_EQ(g_draws[64].slot, -1);
        EXPECT_TRUE(g_draws[64].sent);
    }
}

TEST_F(WebBatchesTest, WaitingPointsAreDrawnBeforeWhatChangesTheNextDraw)
{
    batch(GL_POINTS, {1});
    batch(GL_POINTS, {2});
    spline_web_draw_waiting();  // what the point size, the viewport and the clear call first
    batch(GL_POINTS, {3});
    spline_web_frame_done();
    ASSERT_EQ(g_draws.size(), 2U);
    EXPECT_EQ(xs(g_draws[0]), (std::vector<float>{1, 2}));
    EXPECT_EQ(xs(g_draws[1]), (std::vector<float>{3}));
}

}  // namespace

// Thick lines: WebGL draws lines one pixel wide only, so each line of a wider one is a
// rectangle (two triangles) of that width, its ends squared a half width beyond; a strip's
// lines join, a loop's last line closes it, and a line of no length draws nothing. Points
// keep their size; back at width 1 a line is a line again.
// Every line is a rectangle of its width (WebGL's own lines are a pixel wide and never
// smoothed; a multisampled canvas smooths triangles' edges).
TEST_F(WebBatchesTest, EveryLineIsARectangleOfItsWidth)
{
    struct Case {
        const char* what;
        GLenum primitive;
        std::vector<std::pair<float, float>> ends;  // the vertices given
        std::size_t rectangles;
    };
    const Case cases[] = {
        {"two separate lines", GL_LINES, {{10, 10}, {30, 10}, {50, 50}, {50, 70}}, 2},
        {"a strip of three points", GL_LINE_STRIP, {{10, 10}, {30, 10}, {30, 40}}, 2},
        {"a loop of three points", GL_LINE_LOOP, {{10, 10}, {30, 10}, {30, 40}}, 3},
        {"a line of no length", GL_LINES, {{10, 10}, {10, 10}}, 0},
    };
    spline_web_line_width(2.0F);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_draws.clear();
        spline_web_colour(0, 0, 1);
        spline_web_begin(c.primitive);
        for (const auto& [x, y] : c.ends) {
            spline_web_vertex(x, y);
        }
        spline_web_end();
        spline_web_frame_done();
        if (c.rectangles == 0) {
            EXPECT_TRUE(g_draws.empty());
            continue;
        }
        ASSERT_EQ(g_draws.size(), 1U);
        EXPECT_EQ(g_draws[0].primitive, static_cast<unsigned>(GL_TRIANGLES));
        ASSERT_EQ(g_draws[0].vertices.size(), 6 * c.rectangles);
        for (const Vertex& v : g_draws[0].vertices) {
            EXPECT_EQ(v.colour[2], 255);
        }
    }
    // The strip's first line, (10, 10) to (30, 10), as a rectangle reaching half its width beyond
    // the line on every side: two pixels wide from x 9 to 31, y 9 to 11; one pixel wide from 9.5
    // to 30.5 and 9.5 to 10.5.
    for (const float width : {2.0F, 1.0F}) {
        SCOPED_TRACE(width);
        spline_web_line_width(width);
        g_draws.clear();
        spline_web_begin(GL_LINE_STRIP);
        spline_web_vertex(10, 10);
        spline_web_vertex(30, 10);
        spline_web_end();
        spline_web_frame_done();
        ASSERT_EQ(g_draws.size(), 1U);
        EXPECT_EQ(g_draws[0].primitive, static_cast<unsigned>(GL_TRIANGLES));
        float left = 1e9F, right = -1e9F, top = 1e9F, bottom = -1e9F;
        for (const Vertex& v : g_draws[0].vertices) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
        }
        const float half = width / 2.0F;
        EXPECT_FLOAT_EQ(left, 10.0F - half);
        EXPECT_FLOAT_EQ(right, 30.0F + half);
        EXPECT_FLOAT_EQ(top, 10.0F - half);
        EXPECT_FLOAT_EQ(bottom, 10.0F + half);
    }
}
