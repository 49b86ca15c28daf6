// The barycentric probe: the printed line for known and random cursors against weights from
// signed areas (an independent formula), degenerate triangles, the redisplay, and the flush.
#include "barycentric/barycentric.h"
#include "editor_fixture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

using BarycentricTest = EditorTest;

double signed_doubled_area(Point2 a, Point2 b, Point2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Each weight is the area of the triangle the cursor makes with the other two vertices,
// over the whole triangle's area.
void area_weights(const Point2 t[3], Point2 q, double w[3])
{
    const double whole = signed_doubled_area(t[0], t[1], t[2]);
    w[0] = signed_doubled_area(q, t[1], t[2]) / whole;
    w[1] = signed_doubled_area(t[0], q, t[2]) / whole;
    w[2] = signed_doubled_area(t[0], t[1], q) / whole;
}

std::string printed_by_probe(Point2 cursor)
{
    g_query = QueryPoint{cursor.x, cursor.y, 1.0};
    testing::internal::CaptureStdout();
    compute_barycentric();
    return testing::internal::GetCapturedStdout();
}

// "-0.00" is how a rounding residue just below zero prints; it reads as 0.00.
std::string without_negative_zero(std::string line)
{
    for (size_t at = line.find("-0.00 "); at != std::string::npos; at = line.find("-0.00 ")) {
        line.erase(at, 1);
    }
    return line;
}

std::string expected_line(const Point2 t[3], Point2 q)
{
    double w[3];
    area_weights(t, q, w);
    char line[128];
    std::snprintf(line, sizeof line, "( %.2f , %.2f , %.2f )\n", w[0], w[1], w[2]);
    return without_negative_zero(line);
}

}  // namespace

TEST_F(BarycentricTest, PrintsTheCursorsWeightsInVertexOrder)
{
    const struct {
        const char* name;
        Point2 cursor;
        const char* line;
    } cases[] = {
        {"inside", {150, 150}, "( 0.50 , 0.25 , 0.25 )\n"},
        {"outside, beyond the second vertex", {400, 100}, "( -0.50 , 1.50 , 0.00 )\n"},
        {"on the first vertex", {100, 100}, "( 1.00 , 0.00 , 0.00 )\n"},
        {"on the third vertex", {100, 300}, "( 0.00 , 0.00 , 1.00 )\n"},
        {"middle of the long edge", {200, 200}, "( 0.00 , 0.50 , 0.50 )\n"},
        {"near the centroid", {166, 166}, "( 0.34 , 0.33 , 0.33 )\n"},
        {"far outside, negative", {-500, -700}, "( 8.00 , -3.00 , -4.00 )\n"},
    };
    set_triangle({100, 100}, {300, 100}, {100, 300});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(without_negative_zero(printed_by_probe(c.cursor)), c.line);
        EXPECT_EQ(without_negative_zero(printed_by_probe(c.cursor)), expected_line(g_triangle, c.cursor));
    }
}

TEST_F(BarycentricTest, RandomTrianglesAgreeWithSignedAreas)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> pixel(-50, 750);
    int checked = 0;
    while (checked < 500) {
        const Point2 t[3] = {{double(pixel(rng)), double(pixel(rng))},
                             {double(pixel(rng)), double(pixel(rng))},
                             {double(pixel(rng)), double(pixel(rng))}};
        if (std::fabs(signed_doubled_area(t[0], t[1], t[2])) < 1000.0) {
            continue;  // slivers: the two methods round differently near .xx5
        }
        const Point2 q = {double(pixel(rng)), double(pixel(rng))};
        double got[3];
        double want[3];
        ASSERT_EQ(barycentric_weights(t, QueryPoint{q.x, q.y, 1.0}, got), 1);
        area_weights(t, q, want);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(got[k], want[k], 1e-9);
        }
        EXPECT_NEAR(got[0] + got[1] + got[2], 1.0, 1e-9);
        ++checked;
    }
}

TEST_F(BarycentricTest, DegenerateTrianglePrintsNothingButStillPostsARedisplay)
{
    const struct {
        const char* name;
        Point2 a, b, c;
    } cases[] = {
        {"three clicks on one spot", {200, 200}, {200, 200}, {200, 200}},
        {"collinear", {100, 100}, {200, 200}, {300, 300}},
        {"two coincident", {100, 100}, {100, 100}, {300, 50}},
        {"horizontal line", {10, 400}, {600, 400}, {300, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_gl_record();
        set_triangle(c.a, c.b, c.c);
        EXPECT_EQ(printed_by_probe({150, 150}), "");
        EXPECT_EQ(printed_by_probe(c.a), "");
        EXPECT_EQ(count_calls("glutPostRedisplay"), 2);
    }
}

TEST_F(BarycentricTest, EveryCallPrintsOneLineAndPostsOneRedisplay)
{
    set_triangle({100, 100}, {300, 100}, {100, 300});
    std::string all;
    for (int x = 0; x < 5; ++x) {
        all += printed_by_probe({100.0 + x, 150.0});
    }
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 5);
    EXPECT_EQ(count_calls("glutPostRedisplay"), 5);
    EXPECT_EQ(count_calls("glutSwapBuffers"), 0);  // the probe never draws by itself
}

TEST_F(BarycentricTest, EachLineIsOutBeforeTheProcessCouldBeKilled)
{
    set_triangle({100, 100}, {300, 100}, {100, 300});
    g_query = QueryPoint{150, 150, 1.0};

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's stdout is the pipe; _exit skips every stdio flush, as a kill would.
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        compute_barycentric();
        _exit(0);
    }
    close(fds[1]);
    std::string received;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(received, "( 0.50 , 0.25 , 0.25 )\n");
}

// A reader that went away (or a full disk) makes a write fail; from then on the probe writes
// nothing and goes on posting its redisplays, and the program goes on running.
TEST_F(BarycentricTest, AfterAFailedWriteNoLineIsWrittenAgain)
{
    set_triangle({100, 100}, {300, 100}, {100, 300});
    g_query = QueryPoint{150, 150, 1.0};
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);

    const int full = open("/dev/full", O_WRONLY);  // every write fails with ENOSPC
    ASSERT_GE(full, 0);
    dup2(full, STDOUT_FILENO);
    close(full);
    compute_barycentric();
    std::clearerr(stdout);

    char path[] = "/tmp/barycentric-test-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    dup2(file, STDOUT_FILENO);
    compute_barycentric();
    compute_barycentric();
    std::fflush(stdout);
    const off_t written_after_failure = lseek(file, 0, SEEK_END);

    reset_barycentric_output();
    compute_barycentric();
    std::fflush(stdout);
    const off_t written_after_reset = lseek(file, 0, SEEK_END);

    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(file);
    unlink(path);
    EXPECT_EQ(written_after_failure, 0) << "lines were written after a write had failed";
    EXPECT_EQ(written_after_reset, static_cast<off_t>(std::string("( 0.50 , 0.25 , 0.25 )\n").size()));
    EXPECT_EQ(count_calls("glutPostRedisplay"), 4);
}

// A weight that rounds to zero prints as "0.00", never "-0.00"; everything else as the
// format has it.
TEST(BarycentricLine, AWeightThatRoundsToZeroShowsNoMinusSign)
{
    const struct {
        double weights[3];
        const char* line;
    } cases[] = {
        {{1.0, -0.0, 0.0}, "( 1.00 , 0.00 , 0.00 )\n"},
        {{1.0000000000000002, -2.2e-16, 0.0}, "( 1.00 , 0.00 , 0.00 )\n"},
        {{0.5, -0.004999, 0.504999}, "( 0.50 , 0.00 , 0.50 )\n"},
        {{-0.005, 0.5, 0.505}, "( -0.01 , 0.50 , 0.51 )\n"},
        {{-0.0051, 0.004, 1.0011}, "( -0.01 , 0.00 , 1.00 )\n"},
        {{-0.5, 1.5, 0.0}, "( -0.50 , 1.50 , 0.00 )\n"},
        {{-1e300, 1e300, 1.0}, nullptr},  // only that it fits and keeps its signs
    };
    for (const auto& c : cases) {
        char line[BARYCENTRIC_LINE_MAX];
        barycentric_line(c.weights, line, sizeof line);
        if (c.line != nullptr) {
            EXPECT_STREQ(line, c.line);
        } else {
            EXPECT_EQ(line[2], '-');
            EXPECT_EQ(std::string(line).back(), '\n');
        }
    }
}
