// SPDX-License-Identifier: MIT
#include "measures/RowProfile.h"

#include <algorithm>
#include <climits>

namespace {

// What a walk over some rows adds up to.
struct WalkTotals {
    int64_t aligned = 0;
    MomentSums<Int128> sums;
};

// Six times Σ k² for k = 0 … k (0 for k = −1).
template <class Int>
Int SixSquares(Int k)
{
    return k * (k + 1) * (2 * k + 1);
}

// The corners: a grid point is one when X is a run end (first, or last + 1) in
// exactly one of the two rows, and twice one when one row's run starts at X where
// the other's ends. Summed over a line that is the run ends of both rows, less
// twice those where both rows start or both end there: each run's two ends count on
// the line below it and on the line above, 4 per run, less twice the runs that start
// or end in the same column as a run of the row below. Those are counted here.
//
// The moment sums are made in Int: 64 bits hold every partial sum of an object of at
// most 2^30 pixels in a box of at most 2^16 × 2^16 (Σx² ≤ n × 2^32 with n ≤ 2^30, and
// six times a row's Σx² ≤ 2^50), 128 bits those of any other.
//
// [begin, end) are the runs of whole rows, by row; [before, begin) the runs of the
// row just below begin's, or none. Fills the extents of the rows walked.
template <class Int>
WalkTotals WalkRows(const ObjectRows& rows, const RunRecord* before, const RunRecord* begin, const RunRecord* end,
                    ColumnMarks& marks, RowExtent* extents)
{
    WalkTotals totals;
    if (begin == end) return totals;
    const size_t columns = rows.ColumnCount();
    if (marks.starts.size() < columns) {
        marks.starts.resize(columns, 0);
        marks.ends.resize(columns, 0);
    }
    const int32_t minX = rows.MinX(), firstRow = begin->row;
    // Row r is marked base + 1 + (r − firstRow), the row below firstRow base.
    const uint64_t base = marks.next;
    marks.next += static_cast<uint64_t>(static_cast<int64_t>(end[-1].row) - firstRow) + 2;
    for (const RunRecord* run = before; run != begin; ++run) {
        marks.starts[static_cast<size_t>(run->firstX - minX)] = base;
        marks.ends[static_cast<size_t>(run->lastX - minX)] = base;
    }
    uint64_t* starts = marks.starts.data();
    uint64_t* ends = marks.ends.data();
    int64_t aligned = 0;
    MomentSums<Int> sums;
    for (const RunRecord* run = begin; run != end;) {
        const int32_t row = run->row;
        const uint64_t here = base + 1 + static_cast<uint64_t>(row - firstRow);
        const uint64_t below = here - 1;  // no mark has it when the row below has no runs
        int32_t first = INT32_MAX, last = INT32_MIN;
        Int n = 0, twiceX = 0, sixXX = 0;
        // Runs of one row have different first and last columns, so marking this
        // row's columns while reading the row below's leaves nothing unread.
        for (; run != end && run->row == row; ++run) {
            const size_t f = static_cast<size_t>(run->firstX - minX), l = static_cast<size_t>(run->lastX - minX);
            aligned += (starts[f] == below) + (ends[l] == below);
            starts[f] = here;
            ends[l] = here;
            first = std::min(first, run->firstX);
            last = std::max(last, run->lastX);
            const Int length = Int(l) - Int(f) + 1;
            n += length;
            twiceX += (Int(f) + Int(l)) * length;
            sixXX += SixSquares(Int(l)) - SixSquares(Int(f) - 1);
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
    totals.aligned = aligned;
    totals.sums = {sums.n, sums.x, sums.y, sums.xx, sums.yy, sums.xy};
    return totals;
}

WalkTotals Walk(const ObjectRows& rows, const RunRecord* before, const RunRecord* begin, const RunRecord* end,
                ColumnMarks& marks, RowExtent* extents)
{
    const bool small = rows.ColumnCount() <= (size_t{1} << 16) && rows.RowCount() <= (size_t{1} << 16) &&
                       rows.Area() <= (int64_t{1} << 30);
    return small ? WalkRows<int64_t>(rows, before, begin, end, marks, extents)
                 : WalkRows<Int128>(rows, before, begin, end, marks, extents);
}

// The start of the row just below `at`'s, when its runs end at `at`; else `at`.
const RunRecord* RowBelow(const RunRecord* first, const RunRecord* at)
{
    if (at == first || at[-1].row != at->row - 1) return at;
    const RunRecord* below = at - 1;
    while (below != first && below[-1].row == below->row) --below;
    return below;
}

}  // namespace

void ProfileRows(const ObjectRows& rows, size_t tasks, ColumnMarks& marks, RowProfile& profile)
{
    profile.corners = 0;
    profile.sums = {};
    profile.extents.clear();
    if (rows.Empty()) return;
    profile.extents.assign(rows.RowCount(), RowExtent{INT32_MAX, INT32_MIN});
    const size_t count = rows.RunCount();
    // Each stretch's marks take two words a column: no more of them than the runs pay for.
    tasks = std::max<size_t>(1, std::min(tasks, count / rows.ColumnCount()));
    WalkTotals totals;
    if (tasks == 1) {
        totals = Walk(rows, rows.begin(), rows.begin(), rows.end(), marks, profile.extents.data());
    } else {
        // Stretches of whole rows.
        std::vector<const RunRecord*> cuts(tasks + 1, rows.end());
        cuts[0] = rows.begin();
        for (size_t k = 1; k < tasks; ++k) {
            const RunRecord* at = std::max(cuts[k - 1], rows.begin() + StretchStart(count, tasks, k));
            while (at != rows.end() && at != rows.begin() && at->row == at[-1].row) ++at;
            cuts[k] = at;
        }
        std::vector<ColumnMarks> own(tasks);
        std::vector<WalkTotals> parts(tasks);
        RunTasks(tasks, [&](size_t k) {
            parts[k] =
                Walk(rows, RowBelow(rows.begin(), cuts[k]), cuts[k], cuts[k + 1], own[k], profile.extents.data());
        });
        for (const WalkTotals& part : parts) {
            totals.aligned += part.aligned;
            totals.sums.Add(part.sums);
        }
    }
    profile.corners = 4 * static_cast<int64_t>(count) - 2 * totals.aligned;
    profile.sums = totals.sums;
}
