// libFuzzer target for the Gauss-Jordan solver. The input picks the size (1 to 8), the number
// of right-hand sides (0 to 3) and every entry, as raw doubles (NaN, infinities, subnormals
// included) or as small whole numbers. It checks what a caller relies on: the result is 0 or
// 1, success never comes with a non-finite entry, and a well-conditioned success really is
// an inverse. Sanitizers catch any bad access, uninitialised pivot index or leak.
#include "numeric/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Bytes {
    const uint8_t* data;
    size_t size;
    size_t at;
};

uint8_t take_byte(Bytes* in)
{
    return in->at < in->size ? in->data[in->at++] : 0;
}

double take_entry(Bytes* in, bool raw)
{
    if (!raw) {
        return static_cast<double>(static_cast<int8_t>(take_byte(in)) % 10);
    }
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits = bits << 8 | take_byte(in);
    }
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_solver: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in{data, size, 0};
    const uint8_t shape = take_byte(&in);
    const int n = 1 + shape % 8;
    const int m = (shape >> 3) % 4;
    const bool raw = (shape >> 5) & 1;

    RealMatrix a = alloc_real_matrix(1, n, 1, n);
    RealMatrix original = alloc_real_matrix(1, n, 1, n);
    RealMatrix b = alloc_real_matrix(1, n, 1, m);
    double biggest = 0.0;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            a[r][c] = original[r][c] = take_entry(&in, raw);
            biggest = std::max(biggest, std::fabs(a[r][c]));
        }
        for (int c = 1; c <= m; ++c) {
            b[r][c] = take_entry(&in, raw);
        }
    }

    const int result = solve_gauss_jordan(a, n, b, m);
    if (result != 0 && result != 1) {
        fail("result is neither 0 nor 1");
    }
    if (result == 1) {
        double inverse_biggest = 0.0;
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c) {
                if (!std::isfinite(a[r][c])) {
                    fail("success with a non-finite inverse");
                }
                inverse_biggest = std::max(inverse_biggest, std::fabs(a[r][c]));
            }
            for (int c = 1; c <= m; ++c) {
                if (!std::isfinite(b[r][c])) {
                    fail("success with a non-finite solution");
                }
            }
        }
        // With a modest condition number the product must be the identity.
        const double condition_bound = n * n * biggest * inverse_biggest;
        if (condition_bound < 1e6 && biggest > 1e-100 && biggest < 1e100) {
            for (int r = 1; r <= n; ++r) {
                for (int c = 1; c <= n; ++c) {
                    double sum = 0.0;
                    for (int k = 1; k <= n; ++k) {
                        sum += original[r][k] * a[k][c];
                    }
                    if (std::fabs(sum - (r == c ? 1.0 : 0.0)) > 1e-6) {
                        fail("success, but the matrix times its inverse is not the identity");
                    }
                }
            }
        }
    }

    free_real_matrix(a, 1, n, 1, n);
    free_real_matrix(original, 1, n, 1, n);
    free_real_matrix(b, 1, n, 1, m);
    return 0;
}
