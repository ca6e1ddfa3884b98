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

// What the hull and the moments need of an object's rows, from one walk over its
// runs.
struct RowProfile {
    std::vector<RowExtent> extents;  // of the rows MinRow() … MaxRow()
    // Measured from the lower left corner of the bounding box (MinX(), MinRow()).
    MomentSums<Int128> sums;
};

// The profile of `rows` into `profile`. With `tasks` above 1 the rows are shared
// out over the worker pool in stretches; the profile is the same.
void ProfileRows(const ObjectRows& rows, size_t tasks, RowProfile& profile);
