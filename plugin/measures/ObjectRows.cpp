// SPDX-License-Identifier: MIT
#include "measures/ObjectRows.h"

#include <algorithm>
#include <climits>

void ObjectRows::Collect(const CRally& object, int32_t imageWidth, int32_t imageHeight)
{
    runs_.clear();
    area_ = 0;
    minRow_ = 0;
    maxRow_ = -1;
    minX_ = 0;
    maxX_ = -1;
    sums_ = {};
    hasSums_ = false;
    if (object.runs.empty()) {
        rowStart_.assign(1, 0);
        return;
    }
    runs_.resize(object.runs.size());
    hasSums_ = imageWidth <= 65536 && imageHeight <= 65536 && int64_t{imageWidth} * imageHeight <= (int64_t{1} << 30);
    // Locals, so that the stores into runs_ can't be taken to change them.
    bool sorted = true;
    int32_t minRow = INT32_MAX, maxRow = INT32_MIN, minX = INT32_MAX, maxX = INT32_MIN, lastRow = INT32_MIN;
    int64_t area = 0;
    const int64_t row0 = object.runs.front().row, x0 = object.runs.front().firstX;
    MomentSums<int64_t> sums;
    RunSpan* out = runs_.data();
    for (const CLine& run : object.runs) {
        const RunSpan span{run.row, run.firstX, run.lastX};
        *out++ = span;
        sorted &= span.row >= lastRow;
        lastRow = span.row;
        area += static_cast<int64_t>(span.last) - span.first + 1;
        minRow = std::min(minRow, span.row);
        maxRow = std::max(maxRow, span.row);
        minX = std::min(minX, span.first);
        maxX = std::max(maxX, span.last);
        if (hasSums_) sums.AddRun(span.row - row0, span.first - x0, span.last - x0);
    }
    area_ = area;
    minRow_ = minRow;
    maxRow_ = maxRow;
    minX_ = minX;
    maxX_ = maxX;
    sums_ = sums;

    const size_t rows = static_cast<size_t>(static_cast<int64_t>(maxRow_) - minRow_ + 1);
    rowStart_.assign(rows + 1, 0);
    for (const RunSpan& span : runs_) ++rowStart_[Slot(span.row) + 1];
    for (size_t r = 0; r < rows; ++r) rowStart_[r + 1] += rowStart_[r];
    if (sorted) return;  // objects grown without a merge come row by row already

    // The runs of merged pieces follow the first piece's: placed by row in one pass.
    spare_.resize(runs_.size());
    fill_.assign(rowStart_.begin(), rowStart_.end() - 1);
    for (const RunSpan& span : runs_) spare_[fill_[Slot(span.row)]++] = span;
    runs_.swap(spare_);
}
