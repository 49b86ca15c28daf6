// Fixed-seed event storms over the real handlers; a failure names its seed and event so it
// can be replayed with `make storm SEED=...`.
#include "storm.h"

#include <gtest/gtest.h>

#include "app/app.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr long EVENTS_PER_STORM = 25000;
constexpr uint64_t SEEDS[] = {1, 2, 3, 20261215, 0xdeadbeef, 4242, 77, 123456789};

}  // namespace

TEST(EventStorm, InvariantsHoldAfterEveryEvent)
{
    long events = 0;
    long frames = 0;
    long lines = 0;
    int most_points = 0;
    for (uint64_t seed : SEEDS) {
        const StormResult result = run_storm(seeded_source(seed), EVENTS_PER_STORM);
        EXPECT_TRUE(result.ok) << "seed " << seed << ": " << result.failure;
        EXPECT_EQ(result.events, EVENTS_PER_STORM) << "seed " << seed;
        events += result.events;
        frames += result.frames;
        lines += result.lines;
        most_points = std::max(most_points, result.most_points);
    }
    // A storm that never drew, printed or filled the point array would prove little.
    EXPECT_GT(frames, events / 10);
    EXPECT_GT(lines, 0);
    EXPECT_EQ(most_points, MAX_POINTS);
    std::printf("%ld events, %ld frames, %ld barycentric lines\n", events, frames, lines);
}

TEST(EventStorm, LineCheckAcceptsOnlyTheBarycentricLine)
{
    const struct {
        const char* line;
        bool accepted;
    } cases[] = {
        {"( 0.50 , 0.25 , 0.25 )", true},
        {"( -0.50 , 1.50 , 0.00 )", true},
        {"( 123.45 , -0.00 , 10.01 )", true},
        {"( 0.5 , 0.25 , 0.25 )", false},     // one decimal
        {"( 0.500 , 0.25 , 0.25 )", false},   // three decimals
        {"(0.50 , 0.25 , 0.25 )", false},     // no space after the parenthesis
        {"( 0.50 , 0.25 , 0.25 ) ", false},   // trailing space
        {"( 0.50 , 0.25 )", false},           // two weights
        {"( .50 , 0.25 , 0.25 )", false},     // no whole part
        {"( --0.50 , 0.25 , 0.25 )", false},
        {"( nan , 0.25 , 0.25 )", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_barycentric_line(c.line), c.accepted) << '"' << c.line << '"';
    }
}
