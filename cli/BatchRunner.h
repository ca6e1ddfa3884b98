// SPDX-License-Identifier: MIT
#pragma once
// Work on many inputs on several threads, handed back in input order.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "common/WorkerPool.h"

// Runs work(i) for i = 0 … count − 1 on `jobs` threads (at least one; fewer when the
// system gives no more, said once on standard error) and calls
// deliver(i, result) on the calling thread in the order of i, each as soon as it and
// all before it are done. At most a few results per thread wait to be delivered, so
// a slow input early on holds back memory, not the run. Each of the threads is a job
// thread of the worker pool until no input is left for it, so that the pool's runs
// started from work() take only the cores that the other jobs leave.
template <class Result>
void RunInOrder(size_t count, unsigned jobs, const std::function<Result(size_t)>& work,
                const std::function<void(size_t, Result&)>& deliver)
{
    if (jobs < 1) jobs = 1;
    if (jobs > count) jobs = static_cast<unsigned>(count ? count : 1);
    const size_t ahead = 4 * static_cast<size_t>(jobs);  // undelivered results allowed
    std::vector<std::optional<Result>> slots(count);
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0, delivered = 0;

    auto worker = [&] {
        const WorkerPool::JobThread busy;
        for (;;) {
            size_t i;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return next >= count || next < delivered + ahead; });
                if (next >= count) return;
                i = next++;
            }
            Result r = work(i);
            {
                std::lock_guard<std::mutex> lock(mutex);
                slots[i] = std::move(r);
            }
            changed.notify_all();
        }
    };
    // A thread the system refuses (a process limit, no address space left) means fewer
    // jobs, down to none: the calling thread then does the work between deliveries.
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) {
        try {
            threads.emplace_back(worker);
        } catch (const std::system_error& e) {
            // With none made, the calling thread is the one job: no fewer than one asked for.
            const size_t made = std::max<size_t>(threads.size(), 1);
            if (made < jobs) ReportFewerThreads("the batch of images", made, jobs, e.code().value());
            break;
        }
    }
    if (threads.empty()) {
        const WorkerPool::JobThread busy;
        for (size_t i = 0; i < count; ++i) {
            Result r = work(i);
            deliver(i, r);
        }
        return;
    }
    while (delivered < count) {
        Result r;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return slots[delivered].has_value(); });
            r = std::move(*slots[delivered]);
            slots[delivered].reset();
        }
        deliver(delivered, r);
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++delivered;
        }
        changed.notify_all();
    }
    for (std::thread& t : threads) t.join();
}

// A one-line progress display on standard error, drawn only when that is a terminal:
// the count done, the rate and the time left.
class ProgressLine {
public:
    explicit ProgressLine(size_t total);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Done(size_t count);
    // Takes the line away so a message can be printed; the next Done draws it again.
    void Clear();
    bool Shown() const { return shown_; }

private:
    size_t total_;
    bool shown_;
    bool drawn_ = false;
    double start_;
    double lastDraw_ = -1;
};
