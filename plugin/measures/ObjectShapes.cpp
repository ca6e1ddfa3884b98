// SPDX-License-Identifier: MIT
#include "measures/ObjectShapes.h"

#include "common/WorkerPool.h"

#include <algorithm>
#include <atomic>

namespace {

// A large object is measured in stretches of at least kRunsPerTask runs; smaller ones
// go to the threads whole, kObjectsPerTake at a time.
constexpr size_t kRunsPerTask = size_t{1} << 14;
constexpr size_t kObjectsPerTake = 64;

}  // namespace

// Works in two passes: first the threads share out the list and measure the smaller objects, then
// the calling thread goes through the ones put aside and splits each over the pool. Results are
// written by object index, so the order in which threads finish doesn't show in `out`.
void MeasureShapes(const ObjectList& objects, int32_t width, int32_t height, ShapeScratches& scratch,
                   std::vector<ShapeMeasures>& out)
{
    out.resize(objects.size());
    WorkerPool& pool = WorkerPool::Instance();
    const bool shared = pool.Threads() > 1;
    const size_t takes = (objects.size() + kObjectsPerTake - 1) / kObjectsPerTake;
    // No more threads than there are takes, but at least one even for an empty list: 130 objects
    // make 3 takes, so a pool of 8 uses 3 threads.
    const size_t threads = std::max<size_t>(1, std::min(pool.Threads(), takes));
    if (scratch.threads.size() < threads) scratch.threads.resize(threads);
    // Each thread takes objects a few at a time and leaves the large ones for later.
    std::vector<std::vector<size_t>> large(threads);
    std::atomic<size_t> next{0};
    RunTasks(threads, [&](size_t t) {
        ShapeScratches::Room& room = scratch.threads[t];
        // fetch_add gives each thread a range no other gets; the counter guards no other data, so
        // relaxed order is enough.
        for (size_t first; (first = next.fetch_add(kObjectsPerTake, std::memory_order_relaxed)) < objects.size();) {
            const size_t last = std::min(objects.size(), first + kObjectsPerTake);
            for (size_t i = first; i < last; ++i) {
                const CRally o = objects[i];
                if (shared && o.runs.size() >= kSharedObjectRuns) large[t].push_back(i);
                else out[i] = MeasureShapeRemembered(o, width, height, room.scratch, room.shapes);
            }
        }
    });
    for (const std::vector<size_t>& list : large)
        for (size_t i : list) {
            const CRally o = objects[i];
            // An object here has at least 65536 runs, which makes 4 tasks or more; the cap of four
            // per thread keeps very long ones from being cut further.
            const size_t tasks = std::min(4 * pool.Threads(), o.runs.size() / kRunsPerTask);
            out[i] = MeasureShape(o, width, height, scratch.threads[0].scratch, tasks);
        }
}

std::vector<ShapeMeasures> MeasureShapes(const ObjectList& objects, int32_t width, int32_t height)
{
    std::vector<ShapeMeasures> out;
    ShapeScratches scratch;
    MeasureShapes(objects, width, height, scratch, out);
    return out;
}

void MeasureShapeStretch(const ObjectList& objects, size_t first, size_t last, int32_t width, int32_t height,
                         ShapeScratches::Room& room, std::vector<ShapeMeasures>& out)
{
    out.resize(last - first);
    for (size_t i = first; i < last; ++i)
        out[i - first] = MeasureShapeRemembered(objects[i], width, height, room.scratch, room.shapes);
}
