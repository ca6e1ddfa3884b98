// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "segmentation/ObjectModel.h"

// Sums over an object's pixels of the columns x and rows y, measured from an
// origin, and of their squares and products: the moments' raw material.
template <class Int>
struct MomentSums {
    Int n = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;

    // Σ k² for k = first … last, any whole first ≤ last: the difference of the values
    // of k (k + 1) (2k + 1), which is six times Σ k² from 0 to k for k ≥ 0.
    static Int SquaresFromTo(Int first, Int last)
    {
        const Int below = first - 1;
        return (last * (last + 1) * (2 * last + 1) - below * (below + 1) * (2 * below + 1)) / 6;
    }

    void AddRun(Int row, Int first, Int last)
    {
        const Int length = last - first + 1;
        const Int sumX = (first + last) * length / 2;  // (first + last) × length is even
        n += length;
        x += sumX;
        xx += SquaresFromTo(first, last);
        y += row * length;
        yy += row * row * length;
        xy += row * sumX;
    }
};

// One run of an object: a row and its first and last column.
struct RunSpan {
    int32_t row = 0;
    int32_t first = 0;
    int32_t last = 0;
};

// An object's runs grouped by row, from the lowest row up, with the object's
// bounding box. Within a row the runs come in no particular order (they do come
// from left to right when the object grew without a merge). The shape measures
// read an object through this, so the object's own run order doesn't matter.
// Reused from object to object, it keeps its room.
class ObjectRows {
public:
    // Replaces the contents by the runs of `object`; an object without runs has
    // no rows (Empty()). For an image of at most 2^16 × 2^16 pixels and 2^30 pixels
    // in all, the moment sums are made on the way (exact in 64 bits there).
    void Collect(const CRally& object, int32_t imageWidth, int32_t imageHeight);

    bool Empty() const { return runs_.empty(); }
    int32_t MinRow() const { return minRow_; }
    int32_t MaxRow() const { return maxRow_; }
    int32_t MinX() const { return minX_; }
    int32_t MaxX() const { return maxX_; }
    int64_t Area() const { return area_; }
    size_t RunCount() const { return runs_.size(); }
    const std::vector<RunSpan>& Runs() const { return runs_; }
    // The moment sums measured from the first run's row and first column, when made.
    bool HasSums() const { return hasSums_; }
    const MomentSums<int64_t>& Sums() const { return sums_; }

    // The runs of `row` (MinRow() to MaxRow()): [begin, end).
    const RunSpan* RowBegin(int32_t row) const { return runs_.data() + rowStart_[Slot(row)]; }
    const RunSpan* RowEnd(int32_t row) const { return runs_.data() + rowStart_[Slot(row) + 1]; }

private:
    size_t Slot(int32_t row) const { return static_cast<size_t>(static_cast<int64_t>(row) - minRow_); }

    std::vector<RunSpan> runs_, spare_;
    std::vector<uint32_t> fill_;
    std::vector<uint32_t> rowStart_;  // per row from MinRow(): index of its first run; one more at the end
    int32_t minRow_ = 0, maxRow_ = -1, minX_ = 0, maxX_ = -1;
    int64_t area_ = 0;
    MomentSums<int64_t> sums_;
    bool hasSums_ = false;
};
