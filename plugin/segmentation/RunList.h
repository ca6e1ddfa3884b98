// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "segmentation/GrowingArray.h"
#include "segmentation/MaskRows.h"
#include "document/OutlinePlane.h"

// One run of the mask: a maximal horizontal sequence of object pixels in a row.
struct Span {
    int32_t firstX;
    int32_t lastX;

    int32_t Length() const { return lastX - firstX + 1; }
};

// Two runs in adjacent rows touch when each reaches at least the column next to
// the other (8-connectivity); they then share this many columns (0 at a corner).
inline bool RunsTouch(const Span& a, const Span& b) { return a.firstX <= b.lastX + 1 && a.lastX >= b.firstX - 1; }
inline int32_t SharedColumns(const Span& a, const Span& b)
{
    const int32_t last = a.lastX < b.lastX ? a.lastX : b.lastX;
    const int32_t first = a.firstX > b.firstX ? a.firstX : b.firstX;
    return last - first + 1 > 0 ? last - first + 1 : 0;
}

// Calls visit(i, begin, end) for each run i of `upper`, in order: the runs of `lower`,
// the row beside it, that touch it are begin .. end - 1 (none when begin == end).
// Touching runs of a row are consecutive, and move right with the runs they touch.
template <class Visit>
void ForEachTouching(const Span* upper, uint32_t upperCount, const Span* lower, uint32_t lowerCount, Visit visit)
{
    uint32_t below = 0;
    for (uint32_t i = 0; i < upperCount; ++i) {
        const Span& run = upper[i];
        while (below < lowerCount && lower[below].lastX < run.firstX - 1) ++below;
        uint32_t end = below;
        while (end < lowerCount && lower[end].firstX <= run.lastX + 1) ++end;
        visit(i, below, end);
        if (end > below) below = end - 1;  // the last may touch the next run too
    }
}

// The runs of a band of mask rows [firstRow, endRow) in scan order: row ascending,
// then by first x.
struct BandRuns {
    int32_t firstRow = 0;
    int32_t endRow = 0;
    uint32_t globalFirst = 0;  // index of the band's first run among all runs
    GrowingArray<Span> runs;
    std::vector<uint32_t> rowStart;  // runs of row r: [rowStart[r - firstRow], rowStart[r - firstRow + 1])

    const Span* Row(int32_t row) const { return runs.data() + rowStart[static_cast<size_t>(row - firstRow)]; }
    uint32_t RowCount(int32_t row) const
    {
        const size_t i = static_cast<size_t>(row - firstRow);
        return rowStart[i + 1] - rowStart[i];
    }
    uint32_t RowFirst(int32_t row) const { return rowStart[static_cast<size_t>(row - firstRow)]; }
    size_t size() const { return runs.size(); }
};

class BandSummary;

// Cuts the band's rows of the mask into runs (any byte other than 255 is an object
// pixel) and writes the outline plane's rows of the band; with a summary, builds it
// from the rows as they are cut.
void CutBand(const MaskRowSource& rows, int32_t width, int32_t height, int32_t firstRow, int32_t endRow,
             OutlinePlane& plane, BandRuns& out, BandSummary* summary = nullptr);

// The runs of one mask row, appended to `out` (room for width / 2 + 5 more is made).
size_t CutRow(const uint8_t* row, int32_t width, GrowingArray<Span>& out);
