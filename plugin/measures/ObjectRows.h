// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/WorkerPool.h"
#include "document/ObjectModel.h"

// An object's runs ordered by row, from the lowest row up, with the object's
// bounding box. Within a row the runs come in no particular order. Runs that the
// object list holds row by row already (an object grown without a merge) are read
// where they are; those of merged pieces are grouped by row into room of its own,
// which is kept from object to object.
//
// With `tasks` above 1 the work on one object is shared out over the worker pool in
// that many stretches of its runs; every result is the same as with one.
class ObjectRows {
public:
    // Replaces the contents by the runs of `object`, which must stay unchanged while
    // they are read; an object without runs has no rows (Empty()).
    void Read(const CRally& object, size_t tasks = 1);

    bool Empty() const { return count_ == 0; }
    int32_t MinRow() const { return minRow_; }
    int32_t MaxRow() const { return maxRow_; }
    int32_t MinX() const { return minX_; }
    int32_t MaxX() const { return maxX_; }
    int64_t Area() const { return area_; }
    size_t RunCount() const { return count_; }
    size_t RowCount() const { return static_cast<size_t>(static_cast<int64_t>(maxRow_) - minRow_ + 1); }
    size_t ColumnCount() const { return static_cast<size_t>(static_cast<int64_t>(maxX_) - minX_ + 1); }
    // Whether the runs are read where the object list keeps them (no copy).
    bool InPlace() const { return count_ > 0 && runs_ != grouped_.get(); }
    // The runs, by row.
    const RunRecord* begin() const { return runs_; }
    const RunRecord* end() const { return runs_ + count_; }

private:
    void GroupByRow(const RunRecord* runs, size_t tasks);

    const RunRecord* runs_ = nullptr;
    size_t count_ = 0;
    std::unique_ptr<RunRecord[]> grouped_;  // room for `room_` runs, not cleared
    size_t room_ = 0;
    std::vector<uint32_t> places_;  // per stretch and row: where its next run goes
    int32_t minRow_ = 0, maxRow_ = -1, minX_ = 0, maxX_ = -1;
    int64_t area_ = 0;
};

// Stretch k of `tasks` stretches of about equal size that [0, count) is cut into:
// [StretchStart(count, tasks, k), StretchStart(count, tasks, k + 1)).
inline size_t StretchStart(size_t count, size_t tasks, size_t k)
{
    return count / tasks * k + count % tasks * k / tasks;
}

// Runs task(0) … task(tasks − 1) on the worker pool, or task(0) here for one.
template <class Task>
void RunTasks(size_t tasks, const Task& task)
{
    if (tasks == 1) task(0);
    else WorkerPool::Instance().Run(tasks, task);
}
