// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "measures/ObjectRows.h"

// The object's boundary as the pixel grid draws it: the unit edges between its
// pixels and the others (holes and the image's edge included: the object's
// perimeter), and the grid corners where that boundary turns. Where two of its
// pixels touch only at a corner, the boundary turns twice there.
struct BoundaryCount {
    int64_t edges = 0;
    int64_t corners = 0;
};

// Marks of the columns where runs of the row below start and end, reused from
// object to object: a mark is a number never used before, so nothing is cleared.
struct ColumnMarks {
    std::vector<uint64_t> starts, ends;
    uint64_t next = 1;
};

int64_t CountCorners(const ObjectRows& rows, ColumnMarks& marks);

// An estimate of the true boundary length: the edges, with each corner cut by
// 2 − √2 (two unit legs replaced by their diagonal).
double BoundaryLengthEstimate(const BoundaryCount& count);
