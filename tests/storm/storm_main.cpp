// A long event storm with a new seed (or the one given), for `make storm`:
//     storm [EVENTS [SEED]]
// Prints the seed first, so any failure can be replayed.
#include "storm.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv)
{
    const long events = argc > 1 ? std::atol(argv[1]) : 5000000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : std::random_device{}();
    std::fprintf(stderr, "storm: seed %llu, up to %ld events\n", static_cast<unsigned long long>(seed), events);

    const auto start = std::chrono::steady_clock::now();
    const StormResult result = run_storm(seeded_source(seed), events);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::fprintf(stderr, "storm: %ld events, %ld frames, %ld lines in %.1f s\n", result.events,
                 result.frames, result.lines, seconds);
    if (!result.ok) {
        std::fprintf(stderr, "storm: FAILED with seed %llu %s\n", static_cast<unsigned long long>(seed),
                     result.failure.c_str());
        return 1;
    }
    std::fprintf(stderr, "storm: passed\n");
    return 0;
}
