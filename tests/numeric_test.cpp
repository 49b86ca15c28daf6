// One-based shapes and the Gauss-Jordan solver, checked against fixed cases and against
// independent computations (matrix products and the cofactor formula for 3 by 3 inverses).
#include "dense.h"
#include "numeric/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

void expect_near(const Dense& actual, const Dense& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t r = 0; r < actual.size(); ++r) {
        for (size_t c = 0; c < actual[r].size(); ++c) {
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "at row " << r + 1
                                                                  << ", column " << c + 1;
        }
    }
}

// Inverts a copy of d with the solver and an n by 1 zero right-hand side.
// Returns the solver's result and the inverse (meaningful on success only).
int invert(const Dense& d, Dense* inverse)
{
    const int n = static_cast<int>(d.size());
    RealMatrix a = to_real_matrix(d);
    RealMatrix b = alloc_real_matrix(1, n, 1, 1);
    const int result = solve_gauss_jordan(a, n, b, 1);
    *inverse = to_dense(a, n, n);
    free_real_matrix(a, 1, n, 1, n);
    free_real_matrix(b, 1, n, 1, 1);
    return result;
}

// The 3 by 3 inverse by cofactors: an independent check on the elimination.
Dense cofactor_inverse(const Dense& m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Dense inv(3, std::vector<double>(3));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // inverse[r][c] is the cofactor of m[c][r] over the determinant
            const int r0 = (c + 1) % 3, r1 = (c + 2) % 3;
            const int c0 = (r + 1) % 3, c1 = (r + 2) % 3;
            inv[r][c] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
        }
    }
    return inv;
}

Dense random_well_conditioned(std::mt19937& rng, int n)
{
    // Diagonally dominant, hence invertible with a modest condition number.
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    Dense d(n, std::vector<double>(n));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            d[r][c] = entry(rng);
        }
        d[r][r] += (entry(rng) < 0 ? -1.0 : 1.0) * (n + 1.0);
    }
    return d;
}

}  // namespace

TEST(IndexVector, AddressesItsElementsByTheirOwnIndices)
{
    IndexVector v = alloc_index_vector(1, 3);
    v[1] = 10;
    v[2] = 20;
    v[3] = 30;
    EXPECT_EQ(v[1] + v[2] + v[3], 60);
    EXPECT_EQ(v[3], 30);
    free_index_vector(v, 1, 3);
}

TEST(RealMatrix, StartsAllZeroWithIndependentRows)
{
    const int rows = 3;
    const int columns = 4;
    RealMatrix m = alloc_real_matrix(1, rows, 1, columns);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            EXPECT_EQ(m[r][c], 0.0) << r << "," << c;
        }
    }
    // Writing one element must not show through in any other.
    m[2][4] = 7.5;
    m[3][1] = -1.0;
    EXPECT_EQ(m[2][4], 7.5);
    EXPECT_EQ(m[1][4], 0.0);
    EXPECT_EQ(m[3][4], 0.0);
    EXPECT_EQ(m[2][1], 0.0);
    EXPECT_EQ(m[3][1], -1.0);
    free_real_matrix(m, 1, rows, 1, columns);
}

struct InverseCase {
    const char* name;
    Dense matrix;
    Dense expected_inverse;
};

TEST(GaussJordan, InvertsKnownMatrices)
{
    const InverseCase cases[] = {
        {"identity", identity(3), identity(3)},
        {"textbook 3x3", {{2, 1, 1}, {1, 3, 2}, {1, 0, 0}}, {{0, 0, 1}, {-2, 1, 3}, {3, -1, -5}}},
        {"needs row swaps", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {"1x1 at the threshold", {{1e-20}}, {{1e20}}},
        {"diagonal", {{4, 0}, {0, -0.5}}, {{0.25, 0}, {0, -2}}},
    };
    for (const InverseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Dense inverse;
        ASSERT_EQ(invert(c.matrix, &inverse), 1);
        expect_near(inverse, c.expected_inverse, 1e-12 * std::fabs(c.expected_inverse[0][0]) + 1e-12);
    }
}

TEST(GaussJordan, ReportsSingularAndNonFiniteMatricesAsFailure)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        Dense matrix;
    } cases[] = {
        {"all zero", Dense(3, std::vector<double>(3, 0.0))},
        {"1x1 just below the threshold", {{1e-21}}},
        {"zero row", {{1, 2, 3}, {0, 0, 0}, {4, 5, 6}}},
        {"zero column", {{1, 0, 3}, {2, 0, 5}, {4, 0, 6}}},
        {"repeated row of small integers", {{1, 2, 3}, {1, 2, 3}, {4, 5, 7}}},
        {"rank one", {{1, 2, 3}, {2, 4, 6}, {3, 6, 9}}},
        {"one NaN", {{1, 0, 0}, {0, nan, 0}, {0, 0, 1}}},
        {"all NaN", Dense(3, std::vector<double>(3, nan))},
        {"one infinity", {{inf, 0}, {0, 1}}},
        {"minus infinity", {{1, 2}, {-inf, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dense inverse;
        EXPECT_EQ(invert(c.matrix, &inverse), 0);
    }
}

TEST(GaussJordan, SolvesEveryRightHandSideColumn)
{
    const Dense a0 = {{2, 1, 1}, {1, 3, 2}, {1, 0, 0}};
    const Dense b0 = {{1, 0, 4}, {2, -1, 5}, {3, 7, 6}};
    RealMatrix a = to_real_matrix(a0);
    RealMatrix b = to_real_matrix(b0);
    ASSERT_EQ(solve_gauss_jordan(a, 3, b, 3), 1);
    // a0 times each solution column gives back the right-hand side.
    expect_near(multiply(a0, to_dense(b, 3, 3)), b0, 1e-12);
    free_real_matrix(a, 1, 3, 1, 3);
    free_real_matrix(b, 1, 3, 1, 3);
}

TEST(GaussJordan, WithNoRightHandSideNeverTouchesB)
{
    RealMatrix a = to_real_matrix({{2, 1, 1}, {1, 3, 2}, {1, 0, 0}});
    // A null b crashes the test if the solver reads or writes it.
    ASSERT_EQ(solve_gauss_jordan(a, 3, nullptr, 0), 1);
    expect_near(to_dense(a, 3, 3), {{0, 0, 1}, {-2, 1, 3}, {3, -1, -5}}, 1e-12);
    free_real_matrix(a, 1, 3, 1, 3);
}

TEST(GaussJordan, RefusesResultsThatOverflow)
{
    // The pivot passes the size test, but the solution 1e300 / 1e-20 is not a double.
    RealMatrix a = to_real_matrix({{1e-20}});
    RealMatrix b = to_real_matrix({{1e300}});
    EXPECT_EQ(solve_gauss_jordan(a, 1, b, 1), 0);
    free_real_matrix(a, 1, 1, 1, 1);
    free_real_matrix(b, 1, 1, 1, 1);
}

TEST(GaussJordan, RandomMatricesRoundTrip)
{
    std::mt19937 rng(20261215);
    for (int n = 1; n <= 8; ++n) {
        for (int trial = 0; trial < 25; ++trial) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", trial " + std::to_string(trial));
            const Dense a = random_well_conditioned(rng, n);
            Dense inverse;
            ASSERT_EQ(invert(a, &inverse), 1);
            expect_near(multiply(a, inverse), identity(n), 1e-12);
            Dense back;
            ASSERT_EQ(invert(inverse, &back), 1);
            expect_near(back, a, 1e-11);
        }
    }
}

TEST(GaussJordan, AgreesWithTheCofactorInverse)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pixel(0, 700);
    int compared = 0;
    while (compared < 200) {
        // Vertex matrices as the barycentric probe builds them: pixel columns over a row of ones.
        Dense m = {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
        for (int c = 0; c < 3; ++c) {
            m[0][c] = pixel(rng);
            m[1][c] = pixel(rng);
        }
        const Dense expected = cofactor_inverse(m);
        if (!std::isfinite(expected[0][0]) || std::fabs(expected[0][0]) > 1.0) {
            continue;  // (near-)degenerate: no meaningful comparison
        }
        Dense inverse;
        ASSERT_EQ(invert(m, &inverse), 1);
        expect_near(inverse, expected, 1e-9);
        ++compared;
    }
}
