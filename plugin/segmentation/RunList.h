// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "segmentation/LargeBlockAllocator.h"

// One run of the mask: a maximal horizontal sequence of object pixels in a row.
// Without default values, so that sizing a large list of them writes nothing: every
// list is filled whole right after.
struct MaskRun {
    int32_t row;
    int32_t firstX;
    int32_t lastX;

    int32_t Length() const { return lastX - firstX + 1; }
};

// Every run of a mask in scan order (row ascending, then by first x), with the
// index of each row's first run: the runs of row r are [rowStart[r], rowStart[r + 1]).
struct MaskRuns {
    LargeBlockVector<MaskRun> runs;
    std::vector<int32_t> rowStart;
};

// Any byte other than 255 is an object pixel.
MaskRuns CutIntoRuns(const uint8_t* mask, int32_t width, int32_t height);

// Two runs in adjacent rows touch when each reaches at least the column next to
// the other (8-connectivity); they then share this many columns (0 at a corner).
inline bool RunsTouch(const MaskRun& a, const MaskRun& b) { return a.firstX <= b.lastX + 1 && a.lastX >= b.firstX - 1; }
inline int32_t SharedColumns(const MaskRun& a, const MaskRun& b)
{
    const int32_t last = a.lastX < b.lastX ? a.lastX : b.lastX;
    const int32_t first = a.firstX > b.firstX ? a.firstX : b.firstX;
    return last - first + 1 > 0 ? last - first + 1 : 0;
}
