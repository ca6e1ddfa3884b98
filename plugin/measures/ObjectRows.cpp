// SPDX-License-Identifier: MIT
#include "measures/ObjectRows.h"

#include <algorithm>
#include <climits>

namespace {

// The bounding box and area of one stretch of an object's runs, and whether the
// stretch comes row by row.
struct RunTotals {
    int64_t area = 0;
    int32_t minRow = INT32_MAX, maxRow = INT32_MIN, minX = INT32_MAX, maxX = INT32_MIN;
    bool sorted = true;

    void Add(const RunTotals& o)
    {
        area += o.area;
        minRow = std::min(minRow, o.minRow);
        maxRow = std::max(maxRow, o.maxRow);
        minX = std::min(minX, o.minX);
        maxX = std::max(maxX, o.maxX);
        sorted = sorted && o.sorted;
    }
};

// The totals of [first, last), a stretch that isn't empty.
RunTotals TotalRuns(const RunRecord* first, const RunRecord* last)
{
    // Locals, so that nothing written can be taken to change them.
    bool sorted = true;
    int32_t minRow = INT32_MAX, maxRow = INT32_MIN, minX = INT32_MAX, maxX = INT32_MIN, lastRow = first->row;
    int64_t area = 0;
    for (const RunRecord* run = first; run != last; ++run) {
        sorted &= run->row >= lastRow;
        lastRow = run->row;
        area += static_cast<int64_t>(run->lastX) - run->firstX + 1;
        minRow = std::min(minRow, run->row);
        maxRow = std::max(maxRow, run->row);
        minX = std::min(minX, run->firstX);
        maxX = std::max(maxX, run->lastX);
    }
    RunTotals t;
    t.area = area;
    t.minRow = minRow;
    t.maxRow = maxRow;
    t.minX = minX;
    t.maxX = maxX;
    t.sorted = sorted;
    return t;
}

}  // namespace

void ObjectRows::Read(const CRally& object, size_t tasks)
{
    runs_ = nullptr;
    count_ = 0;
    area_ = 0;
    minRow_ = 0;
    maxRow_ = -1;
    minX_ = 0;
    maxX_ = -1;
    if (object.runs.empty()) return;
    const RunRecord* runs = object.runs.records();
    const size_t count = object.runs.size();
    tasks = std::max<size_t>(1, std::min(tasks, count));

    auto totals = [&](size_t k) {
        const RunRecord* first = runs + StretchStart(count, tasks, k);
        RunTotals t = TotalRuns(first, runs + StretchStart(count, tasks, k + 1));
        // In order across the seam with the stretch before, too.
        if (k > 0) t.sorted = t.sorted && first->row >= first[-1].row;
        return t;
    };
    RunTotals total;
    if (tasks == 1) {
        total = totals(0);
    } else {
        std::vector<RunTotals> parts(tasks);
        RunTasks(tasks, [&](size_t k) { parts[k] = totals(k); });
        total = parts[0];
        for (size_t k = 1; k < tasks; ++k) total.Add(parts[k]);
    }
    area_ = total.area;
    minRow_ = total.minRow;
    maxRow_ = total.maxRow;
    minX_ = total.minX;
    maxX_ = total.maxX;
    count_ = count;
    if (total.sorted) {
        runs_ = runs;
        return;
    }
    GroupByRow(runs, tasks);
    runs_ = grouped_.get();
}

// A counting sort by row: each stretch counts its runs per row, the counts become
// places (row by row, stretch by stretch within a row), and each stretch puts its
// runs there. Within a row the runs keep their stored order.
void ObjectRows::GroupByRow(const RunRecord* runs, size_t tasks)
{
    const size_t rows = RowCount();
    // A stretch's counts take a word per row: no more of them than the runs pay for.
    tasks = std::max<size_t>(1, std::min(tasks, count_ / rows));
    if (room_ < count_) {
        grouped_.reset();
        grouped_.reset(new RunRecord[count_]);
        room_ = count_;
    }
    places_.assign(tasks * rows, 0);
    const int64_t minRow = minRow_;
    RunTasks(tasks, [&](size_t k) {
        uint32_t* counts = places_.data() + k * rows;
        const RunRecord* last = runs + StretchStart(count_, tasks, k + 1);
        for (const RunRecord* run = runs + StretchStart(count_, tasks, k); run != last; ++run)
            ++counts[static_cast<size_t>(run->row - minRow)];
    });
    uint32_t next = 0;
    for (size_t r = 0; r < rows; ++r)
        for (size_t k = 0; k < tasks; ++k) {
            uint32_t& place = places_[k * rows + r];
            const uint32_t n = place;
            place = next;
            next += n;
        }
    RunRecord* out = grouped_.get();
    RunTasks(tasks, [&](size_t k) {
        uint32_t* places = places_.data() + k * rows;
        const RunRecord* last = runs + StretchStart(count_, tasks, k + 1);
        for (const RunRecord* run = runs + StretchStart(count_, tasks, k); run != last; ++run)
            out[places[static_cast<size_t>(run->row - minRow)]++] = *run;
    });
}
