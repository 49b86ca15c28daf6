// The Gauss-Jordan solver against LAPACK's LU solver (dgesv) on random matrices of size 1 to
// 8 with several right-hand sides, on singular matrices, and on non-finite input.
#include "dense.h"
#include "numeric/numeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

extern "C" void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv,
                       double* b, const int* ldb, int* info);

namespace {

constexpr int MAX_N = 8;

struct Solved {
    int result;
    Dense inverse;
    Dense solution;
};

// Our solver on copies of a and b.
Solved solve_ours(const Dense& a, const Dense& b)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b[0].size());
    RealMatrix am = to_real_matrix(a);
    RealMatrix bm = to_real_matrix(b);
    const Solved out{solve_gauss_jordan(am, n, bm, m), to_dense(am, n, n), to_dense(bm, n, m)};
    free_real_matrix(am, 1, n, 1, n);
    free_real_matrix(bm, 1, n, 1, m);
    return out;
}

// LAPACK's solution of a x = rhs for every column of rhs; info > 0 means a exactly singular.
int solve_lapack(const Dense& a, const Dense& rhs, Dense* x)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(rhs[0].size());
    std::vector<double> a_cols(static_cast<size_t>(n * n));
    std::vector<double> b_cols(static_cast<size_t>(n * m));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            a_cols[static_cast<size_t>(c * n + r)] = a[r][c];
        }
        for (int c = 0; c < m; ++c) {
            b_cols[static_cast<size_t>(c * n + r)] = rhs[r][c];
        }
    }
    std::vector<int> pivots(static_cast<size_t>(n));
    int info = 0;
    dgesv_(&n, &m, a_cols.data(), &n, pivots.data(), b_cols.data(), &n, &info);
    *x = Dense(n, std::vector<double>(m));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < m; ++c) {
            (*x)[r][c] = b_cols[static_cast<size_t>(c * n + r)];
        }
    }
    return info;
}

double largest_magnitude(const Dense& d)
{
    double big = 0.0;
    for (const auto& row : d) {
        for (double v : row) {
            big = std::max(big, std::fabs(v));
        }
    }
    return big;
}

// Largest difference between two matrices relative to the larger of their largest entries.
double relative_difference(const Dense& x, const Dense& y)
{
    double diff = 0.0;
    for (size_t r = 0; r < x.size(); ++r) {
        for (size_t c = 0; c < x[r].size(); ++c) {
            diff = std::max(diff, std::fabs(x[r][c] - y[r][c]));
        }
    }
    return diff / std::max({largest_magnitude(x), largest_magnitude(y), 1e-300});
}

bool all_finite(const Dense& d)
{
    for (const auto& row : d) {
        for (double v : row) {
            if (!std::isfinite(v)) {
                return false;
            }
        }
    }
    return true;
}

Dense random_matrix(std::mt19937_64& rng, int rows, int columns, double scale)
{
    std::uniform_real_distribution<double> entry(-scale, scale);
    Dense d(rows, std::vector<double>(columns));
    for (auto& row : d) {
        for (double& v : row) {
            v = entry(rng);
        }
    }
    return d;
}

// Random entries with a boosted diagonal: condition numbers stay small.
Dense well_conditioned(std::mt19937_64& rng, int n)
{
    std::uniform_real_distribution<double> scale_exponent(-3.0, 3.0);
    const double scale = std::pow(10.0, scale_exponent(rng));
    Dense d = random_matrix(rng, n, n, scale);
    for (int i = 0; i < n; ++i) {
        d[i][i] += (d[i][i] < 0 ? -1.0 : 1.0) * scale * n;
    }
    return d;
}

}  // namespace

TEST(SolverAgainstLapack, AgreesOnWellConditionedMatrices)
{
    std::mt19937_64 rng(99);
    int compared = 0;
    for (int n = 1; n <= MAX_N; ++n) {
        for (int trial = 0; trial < 250; ++trial) {
            const int m = 1 + trial % 4;
            const Dense a = well_conditioned(rng, n);
            const Dense b = random_matrix(rng, n, m, 10.0);
            SCOPED_TRACE("n = " + std::to_string(n) + ", m = " + std::to_string(m) + ", trial " +
                         std::to_string(trial));

            const Solved ours = solve_ours(a, b);
            ASSERT_EQ(ours.result, 1);
            Dense lapack_solution;
            Dense lapack_inverse;
            ASSERT_EQ(solve_lapack(a, b, &lapack_solution), 0);
            ASSERT_EQ(solve_lapack(a, identity(n), &lapack_inverse), 0);

            EXPECT_LT(relative_difference(ours.solution, lapack_solution), 1e-12);
            EXPECT_LT(relative_difference(ours.inverse, lapack_inverse), 1e-12);
            EXPECT_LT(relative_difference(multiply(a, ours.inverse), identity(n)), 1e-12);
            ++compared;
        }
    }
    std::printf("%d matrices compared with LAPACK\n", compared);
}

// Singular matrices on which elimination stays exact: a zero row or column is never touched
// by rounding, and when every entry is a signed power of two every pivot is one too, so each
// row of a rank-one matrix cancels to exactly zero after the first pass.
TEST(SolverAgainstLapack, ReportsExactlySingularMatricesAsFailure)
{
    std::mt19937_64 rng(5);
    std::uniform_int_distribution<int> exponent(0, 4);
    std::uniform_int_distribution<int> coin(0, 1);
    const auto power_of_two = [&]() { return (coin(rng) ? 1.0 : -1.0) * std::ldexp(1.0, exponent(rng)); };
    for (int n = 2; n <= MAX_N; ++n) {
        for (int trial = 0; trial < 40; ++trial) {
            const int k = trial % n;
            Dense zero_row = random_matrix(rng, n, n, 1.0);
            zero_row[k].assign(n, 0.0);
            Dense zero_column = random_matrix(rng, n, n, 1.0);
            for (auto& row : zero_column) {
                row[k] = 0.0;
            }
            std::vector<double> u(n);
            std::vector<double> v(n);
            for (int i = 0; i < n; ++i) {
                u[i] = power_of_two();
                v[i] = power_of_two();
            }
            Dense rank_one(n, std::vector<double>(n));
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    rank_one[r][c] = u[r] * v[c];
                }
            }

            const struct {
                const char* name;
                Dense matrix;
            } cases[] = {{"zero row", zero_row},
                         {"zero column", zero_column},
                         {"all zero", Dense(n, std::vector<double>(n, 0.0))},
                         {"rank one of powers of two", rank_one}};
            for (const auto& c : cases) {
                const int size = static_cast<int>(c.matrix.size());
                SCOPED_TRACE(std::string(c.name) + ", n = " + std::to_string(size));
                EXPECT_EQ(solve_ours(c.matrix, identity(size)).result, 0);
                Dense unused;
                EXPECT_GT(solve_lapack(c.matrix, identity(size), &unused), 0) << "LAPACK disagrees";
            }
        }
    }
}

// A repeated row, even of small whole numbers, is singular only in exact arithmetic once
// elimination rounds: dividing by a pivot such as 3 or 0.7 can leave a residue above the fixed pivot threshold where zero
// belongs. The solver then reports success with an "inverse" of enormous entries, as LU
// solvers generally do. This measures how often, and holds the line that matters: never
// success with non-finite results, and never an inverse that could pass for a real one.
TEST(SolverAgainstLapack, RepeatedRowsThatRoundNeverYieldNonFiniteSuccess)
{
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int> whole(-9, 9);
    for (const bool whole_numbers : {false, true}) {
        int tried = 0;
        int reported_success = 0;
        double smallest_success_entry = std::numeric_limits<double>::infinity();
        for (int n = 2; n <= MAX_N; ++n) {
            for (int trial = 0; trial < 200; ++trial) {
                Dense a = random_matrix(rng, n, n, 100.0);
                if (whole_numbers) {
                    for (auto& row : a) {
                        for (double& x : row) {
                            x = whole(rng);
                        }
                    }
                }
                a[trial % n] = a[(trial + 1) % n];
                const Solved ours = solve_ours(a, random_matrix(rng, n, 2, 1.0));
                ++tried;
                if (ours.result == 1) {
                    ++reported_success;
                    ASSERT_TRUE(all_finite(ours.inverse));
                    ASSERT_TRUE(all_finite(ours.solution));
                    smallest_success_entry = std::min(smallest_success_entry, largest_magnitude(ours.inverse));
                }
            }
        }
        if (reported_success > 0) {
            EXPECT_GT(smallest_success_entry, 1e10);
        }
        std::printf("repeated rows of %s: %d of %d reported success; the smallest largest entry "
                    "of such an inverse was %.3g\n",
                    whole_numbers ? "whole numbers" : "arbitrary doubles", reported_success, tried,
                    smallest_success_entry);
    }
}

TEST(SolverAgainstLapack, AnyNanOrInfinityIsAFailure)
{
    std::mt19937_64 rng(13);
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (int n = 1; n <= MAX_N; ++n) {
        for (int trial = 0; trial < 30; ++trial) {
            Dense a = well_conditioned(rng, n);
            a[static_cast<size_t>(trial) % n][static_cast<size_t>(trial / 3) % n] = bad[trial % 3];
            SCOPED_TRACE("n = " + std::to_string(n) + ", trial " + std::to_string(trial));
            EXPECT_EQ(solve_ours(a, random_matrix(rng, n, 1, 1.0)).result, 0);
        }
        EXPECT_EQ(solve_ours(Dense(n, std::vector<double>(n, bad[0])), identity(n)).result, 0);
    }
}
