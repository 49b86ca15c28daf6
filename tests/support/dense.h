// Plain zero-based matrices for the numeric tests, and conversions to and from the toolkit's
// one-based RealMatrix.
#pragma once

#include "numeric/numeric.h"

#include <cstddef>
#include <vector>

using Dense = std::vector<std::vector<double>>;  // zero-based, row-major

// Row 0 sets the width for the whole matrix, so no later row may be shorter. With no rows, both
// index ranges are 1 to 0. The matrix goes to the caller and is not freed here.
inline RealMatrix to_real_matrix(const Dense& d)
{
    const int rows = static_cast<int>(d.size());
    const int columns = rows == 0 ? 0 : static_cast<int>(d[0].size());
    RealMatrix m = alloc_real_matrix(1, rows, 1, columns);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            m[r][c] = d[r - 1][c - 1];
        }
    }
    return m;
}

// The caller gives the size, and `m` must be indexable over 1..rows and 1..columns.
inline Dense to_dense(RealMatrix m, int rows, int columns)
{
    Dense d(rows, std::vector<double>(columns));
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            d[r - 1][c - 1] = m[r][c];
        }
    }
    return d;
}

inline Dense multiply(const Dense& x, const Dense& y)
{
    // Reads y[0] even when `x` is empty, so `y` needs at least one row.
    Dense out(x.size(), std::vector<double>(y[0].size(), 0.0));
    for (std::size_t r = 0; r < x.size(); ++r) {
        for (std::size_t c = 0; c < y[0].size(); ++c) {
            // Each row of `x` needs y.size() entries: a 2 by 3 times a 3 by 1 gives a 2 by 1.
            for (std::size_t k = 0; k < y.size(); ++k) {
                out[r][c] += x[r][k] * y[k][c];
            }
        }
    }
    return out;
}

inline Dense identity(int n)
{
    Dense d(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) {
        d[i][i] = 1.0;
    }
    return d;
}
