// One-based vectors and matrices. Each shape is taken from the heap and released by the
// routine that took it, within one call. Heap exhaustion ends the program (new throws and
// nothing catches it), so no caller ever works on a null handle.
#include "numeric.h"

IndexVector alloc_index_vector(int /*lo*/, int hi)
{
    // Elements 0 .. hi are taken so that indices lo .. hi address the block directly
    // without a handle that points outside it; those below lo are never used.
    return new int[static_cast<unsigned>(hi) + 1];
}

void free_index_vector(IndexVector v, int /*lo*/, int /*hi*/)
{
    delete[] v;
}

RealMatrix alloc_real_matrix(int /*row_lo*/, int row_hi, int /*col_lo*/, int col_hi)
{
    RealMatrix m = new double*[static_cast<unsigned>(row_hi) + 1]();
    for (int r = 1; r <= row_hi; ++r) {
        m[r] = new double[static_cast<unsigned>(col_hi) + 1]();
    }
    return m;
}

void free_real_matrix(RealMatrix m, int /*row_lo*/, int row_hi, int /*col_lo*/, int /*col_hi*/)
{
    for (int r = 1; r <= row_hi; ++r) {
        delete[] m[r];
    }
    delete[] m;
}
