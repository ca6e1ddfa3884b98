// SPDX-License-Identifier: MIT
#include "measures/RowProfile.h"

#include <algorithm>
#include <climits>

namespace {

// Six times Σ k² for k = 0 … k (0 for k = −1).
template <class Int>
Int SixSquares(Int k)
{
    return k * (k + 1) * (2 * k + 1);
}

// The moment sums are made in Int: 64 bits hold every partial sum of an object of at
// most 2^30 pixels in a box of at most 2^16 × 2^16 (Σx² ≤ n × 2^32 with n ≤ 2^30, and
// six times a row's Σx² ≤ 2^50), 128 bits those of any other.
//
// [begin, end) are the runs of whole rows, by row. Fills the extents of the rows walked.
template <class Int>
MomentSums<Int128> WalkRows(const ObjectRows& rows, const RunRecord* begin, const RunRecord* end, RowExtent* extents)
{
    const int32_t minX = rows.MinX();
    MomentSums<Int> sums;
    for (const RunRecord* run = begin; run != end;) {
        const int32_t row = run->row;
        int32_t first = INT32_MAX, last = INT32_MIN;
        Int n = 0, twiceX = 0, sixXX = 0;
        for (; run != end && run->row == row; ++run) {
            const Int f = run->firstX - minX, l = run->lastX - minX;
            first = std::min(first, run->firstX);
            last = std::max(last, run->lastX);
            const Int length = l - f + 1;
            n += length;
            twiceX += (f + l) * length;
            sixXX += SixSquares(l) - SixSquares(f - 1);
        }
        extents[static_cast<size_t>(row - rows.MinRow())] = {first, last};
        const Int y = row - rows.MinRow(), sumX = twiceX / 2;
        sums.n += n;
        sums.x += sumX;
        sums.xx += sixXX / 6;
        sums.y += y * n;
        sums.yy += y * y * n;
        sums.xy += y * sumX;
    }
    return {sums.n, sums.x, sums.y, sums.xx, sums.yy, sums.xy};
}

MomentSums<Int128> Walk(const ObjectRows& rows, const RunRecord* begin, const RunRecord* end, RowExtent* extents)
{
    const bool small = rows.ColumnCount() <= (size_t{1} << 16) && rows.RowCount() <= (size_t{1} << 16) &&
                       rows.Area() <= (int64_t{1} << 30);
    return small ? WalkRows<int64_t>(rows, begin, end, extents) : WalkRows<Int128>(rows, begin, end, extents);
}

}  // namespace

void ProfileRows(const ObjectRows& rows, size_t tasks, RowProfile& profile)
{
    profile.sums = {};
    profile.extents.clear();
    if (rows.Empty()) return;
    profile.extents.assign(rows.RowCount(), RowExtent{INT32_MAX, INT32_MIN});
    const size_t count = rows.RunCount();
    tasks = std::max<size_t>(1, std::min(tasks, rows.RowCount()));
    if (tasks == 1) {
        profile.sums = Walk(rows, rows.begin(), rows.end(), profile.extents.data());
        return;
    }
    // Stretches of whole rows.
    std::vector<const RunRecord*> cuts(tasks + 1, rows.end());
    cuts[0] = rows.begin();
    for (size_t k = 1; k < tasks; ++k) {
        const RunRecord* at = std::max(cuts[k - 1], rows.begin() + StretchStart(count, tasks, k));
        while (at != rows.end() && at != rows.begin() && at->row == at[-1].row) ++at;
        cuts[k] = at;
    }
    std::vector<MomentSums<Int128>> parts(tasks);
    RunTasks(tasks, [&](size_t k) { parts[k] = Walk(rows, cuts[k], cuts[k + 1], profile.extents.data()); });
    for (const MomentSums<Int128>& part : parts) profile.sums.Add(part);
}
