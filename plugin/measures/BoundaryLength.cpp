// SPDX-License-Identifier: MIT
#include "measures/BoundaryLength.h"

#include <cmath>

// The grid point between columns X − 1 and X on the line between two rows is a
// corner when an odd number of the four pixels around it are the object's, and
// twice one when two diagonal ones are. An odd count means X is a run end (first,
// or last + 1) in exactly one of the two rows, the diagonal pair that one row's run
// starts at X where the other's ends. Summed over a line that is the run ends of
// both rows, less twice those where both rows start or both end there: each run's
// two ends count on the line below it and on the line above, 4 per run, less twice
// the runs that start or end in the same column as a run of the row below.
int64_t CountCorners(const ObjectRows& rows, ColumnMarks& marks)
{
    if (rows.Empty()) return 0;
    const size_t columns = static_cast<size_t>(static_cast<int64_t>(rows.MaxX()) - rows.MinX() + 1);
    if (marks.starts.size() < columns) {
        marks.starts.resize(columns, 0);
        marks.ends.resize(columns, 0);
    }
    const int64_t rowCount = static_cast<int64_t>(rows.MaxRow()) - rows.MinRow() + 1;
    const uint64_t base = marks.next;  // row r is marked base + (r − MinRow())
    marks.next += static_cast<uint64_t>(rowCount) + 1;
    int64_t aligned = 0;
    for (int32_t row = rows.MinRow(); row <= rows.MaxRow(); ++row) {
        const uint64_t below = base + static_cast<uint64_t>(row - rows.MinRow());
        const uint64_t here = below + 1;
        // Runs of one row have different first and last columns, so marking this
        // row's columns while reading the row below's leaves nothing unread.
        for (const RunSpan* run = rows.RowBegin(row); run != rows.RowEnd(row); ++run) {
            uint64_t& start = marks.starts[static_cast<size_t>(run->first - rows.MinX())];
            uint64_t& end = marks.ends[static_cast<size_t>(run->last - rows.MinX())];
            aligned += (start == below) + (end == below);
            start = here;
            end = here;
        }
    }
    return 4 * static_cast<int64_t>(rows.RunCount()) - 2 * aligned;
}

double BoundaryLengthEstimate(const BoundaryCount& count)
{
    return static_cast<double>(count.edges) - (2.0 - std::sqrt(2.0)) * static_cast<double>(count.corners);
}
