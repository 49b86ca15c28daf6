// Gauss-Jordan elimination with full pivoting: solves a * x = b for several right-hand
// sides at once and leaves the inverse of a in its place, all in the caller's matrices.
// The result is the only failure report: 1 for success, 0 for failure.
#include "numeric.h"

#include <cmath>
#include <utility>

namespace {

constexpr int SOLVE_FAILED = 0;
constexpr int SOLVE_OK = 1;

// Elimination on a NaN finds no pivot at all, and an infinity yields a confident but
// wrong inverse, so such a matrix is refused before any work is done.
bool all_finite(RealMatrix m, int rows, int columns)
{
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            if (!std::isfinite(m[r][c])) {
                return false;
            }
        }
    }
    return true;
}

void swap_rows(RealMatrix m, int columns, int r1, int r2)
{
    for (int c = 1; c <= columns; ++c) {
        std::swap(m[r1][c], m[r2][c]);
    }
}

void swap_columns(RealMatrix m, int rows, int c1, int c2)
{
    for (int r = 1; r <= rows; ++r) {
        std::swap(m[r][c1], m[r][c2]);
    }
}

// Finds the largest element among the rows and columns not yet used as pivots. Ties go to
// the last one in scan order (rows ascending, columns ascending within a row), so an
// all-zero candidate set still names a pivot, which the size test then rejects.
// Returns false if a column turns out to have been chosen twice.
bool find_pivot(RealMatrix a, int n, IndexVector pivot_used, int* irow, int* icol)
{
    double big = 0.0;
    for (int j = 1; j <= n; ++j) {
        if (pivot_used[j] == 1) {
            continue;
        }
        for (int k = 1; k <= n; ++k) {
            if (pivot_used[k] == 0) {
                if (std::fabs(a[j][k]) >= big) {
                    big = std::fabs(a[j][k]);
                    *irow = j;
                    *icol = k;
                }
            } else if (pivot_used[k] > 1) {
                return false;
            }
        }
    }
    return true;
}

// Scales the pivot row so the pivot becomes 1 and clears the pivot column everywhere else.
// Writing 1 over the pivot and 0 over the column before the row operations is what builds
// the inverse in a rather than the identity.
void eliminate(RealMatrix a, int n, RealMatrix b, int m, int icol)
{
    const double pivot_inverse = 1.0 / a[icol][icol];
    a[icol][icol] = 1.0;
    for (int l = 1; l <= n; ++l) {
        a[icol][l] *= pivot_inverse;
    }
    for (int l = 1; l <= m; ++l) {
        b[icol][l] *= pivot_inverse;
    }

    for (int ll = 1; ll <= n; ++ll) {
        if (ll == icol) {
            continue;
        }
        const double factor = a[ll][icol];
        a[ll][icol] = 0.0;
        for (int l = 1; l <= n; ++l) {
            a[ll][l] -= a[icol][l] * factor;
        }
        for (int l = 1; l <= m; ++l) {
            b[ll][l] -= b[icol][l] * factor;
        }
    }
}

int reduce(RealMatrix a, int n, RealMatrix b, int m, IndexVector pivot_row,
           IndexVector pivot_column, IndexVector pivot_used)
{
    for (int j = 1; j <= n; ++j) {
        pivot_used[j] = 0;
    }

    for (int i = 1; i <= n; ++i) {
        int irow = 1;
        int icol = 1;
        if (!find_pivot(a, n, pivot_used, &irow, &icol)) {
            return SOLVE_FAILED;
        }
        ++pivot_used[icol];

        // Move the pivot onto the diagonal; the column swap this implies is undone below.
        if (irow != icol) {
            swap_rows(a, n, irow, icol);
            swap_rows(b, m, irow, icol);
        }
        pivot_row[i] = irow;
        pivot_column[i] = icol;

        if (std::fabs(a[icol][icol]) < PIVOT_EPSILON) {
            return SOLVE_FAILED;
        }
        eliminate(a, n, b, m, icol);
    }

    for (int l = n; l >= 1; --l) {
        if (pivot_row[l] != pivot_column[l]) {
            swap_columns(a, n, pivot_row[l], pivot_column[l]);
        }
    }

    // A pivot just above the threshold can still overflow the results; an inverse with an
    // infinity or a NaN in it is of no use to anyone.
    if (!all_finite(a, n, n) || !all_finite(b, n, m)) {
        return SOLVE_FAILED;
    }
    return SOLVE_OK;
}

}  // namespace

int solve_gauss_jordan(RealMatrix a, int n, RealMatrix b, int m)
{
    if (!all_finite(a, n, n)) {
        return SOLVE_FAILED;
    }

    IndexVector pivot_column = alloc_index_vector(1, n);
    IndexVector pivot_row = alloc_index_vector(1, n);
    IndexVector pivot_used = alloc_index_vector(1, n);

    const int result = reduce(a, n, b, m, pivot_row, pivot_column, pivot_used);

    free_index_vector(pivot_used, 1, n);
    free_index_vector(pivot_row, 1, n);
    free_index_vector(pivot_column, 1, n);
    return result;
}
