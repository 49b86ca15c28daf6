// libFuzzer target for input event sequences: the input's bytes, four to a word, drive the
// same event decoder as the seeded storms, with every invariant checked after each event.
#include "storm.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t at = 0;
    const WordSource source = [&](uint32_t* word) {
        if (at + sizeof *word > size) {
            return false;
        }
        std::memcpy(word, data + at, sizeof *word);
        at += sizeof *word;
        return true;
    };
    const StormResult result = run_storm(source, static_cast<long>(size));
    if (!result.ok) {
        std::fprintf(stderr, "fuzz_events: %s\n", result.failure.c_str());
        std::abort();
    }
    return 0;
}
