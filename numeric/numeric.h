// The numerical toolkit: one-based vectors and matrices on the heap, and a Gauss-Jordan
// solver with full pivoting that inverts its coefficient matrix in place.
// Indices start at 1, as in the mathematics; callers keep the bounds and pass them along.
#pragma once

// Integers addressed directly by their indices lo to hi (lo >= 0). The handle carries no
// bounds; release it with free_index_vector.
using IndexVector = int*;

// Doubles addressed as m[r][c] for 1 <= r <= rows and 1 <= c <= columns. Row 0 and column 0
// exist and are never used. Release it with free_real_matrix.
using RealMatrix = double**;

// A pivot below this magnitude counts as zero: the matrix is singular.
constexpr double PIVOT_EPSILON = 1e-20;

// Uninitialised integers for indices lo to hi.
IndexVector alloc_index_vector(int lo, int hi);
void free_index_vector(IndexVector v, int lo, int hi);

// A zero-filled matrix with rows 1 to row_hi and columns 1 to col_hi. The lower bounds
// are accepted for symmetry with the other calls; rows and columns always start at 1.
RealMatrix alloc_real_matrix(int row_lo, int row_hi, int col_lo, int col_hi);
void free_real_matrix(RealMatrix m, int row_lo, int row_hi, int col_lo, int col_hi);

// Solves a * x = b for the n by n matrix a and the m columns of b by Gauss-Jordan
// elimination with full pivoting. Returns 1 on success, with a replaced by its inverse and
// b by the solutions. Returns 0 when a is singular (a pivot below PIVOT_EPSILON), when a
// holds a NaN or an infinity, or when the results would not be finite; a and b are then
// partly reduced and of no use. With m = 0, b is never touched.
int solve_gauss_jordan(RealMatrix a, int n, RealMatrix b, int m);
