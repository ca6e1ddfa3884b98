// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The object's boundary as the pixel grid draws it: the unit edges between its
// pixels and the others (holes and the image's edge included: the object's
// perimeter), and the grid corners where that boundary turns (RowProfile).
struct BoundaryCount {
    int64_t edges = 0;
    int64_t corners = 0;
};

// An estimate of the true boundary length: the edges, with each corner cut by
// 2 − √2 (two unit legs replaced by their diagonal).
double BoundaryLengthEstimate(const BoundaryCount& count);
