// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "measures/ObjectRows.h"
#include "measures/PixelMoments.h"

// A row's leftmost and rightmost pixel; first > last for a row without runs.
struct RowExtent {
    int32_t first;
    int32_t last;
    bool Empty() const { return first > last; }
};

// What the hull, the boundary length and the moments need of an object's rows,
// from one walk over its runs.
struct RowProfile {
    std::vector<RowExtent> extents;  // of the rows MinRow() … MaxRow()
    // The grid corners where the object's boundary turns: the grid point between
    // columns X − 1 and X on the line between two rows is one when an odd number of
    // the four pixels around it are the object's, and counts twice when two
    // diagonal ones are (where two of its pixels touch only at a corner the
    // boundary turns twice).
    int64_t corners = 0;
    // Measured from the lower left corner of the bounding box (MinX(), MinRow()).
    MomentSums<Int128> sums;
};

// Marks of the columns where runs of the row below start and end, reused from
// object to object: a mark is a number never used before, so nothing is cleared.
struct ColumnMarks {
    std::vector<uint64_t> starts, ends;
    uint64_t next = 1;
};

// The profile of `rows` into `profile`. With `tasks` above 1 the rows are shared
// out over the worker pool in stretches (each with marks of its own); the profile
// is the same.
void ProfileRows(const ObjectRows& rows, size_t tasks, ColumnMarks& marks, RowProfile& profile);
