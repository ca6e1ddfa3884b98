// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <functional>

// The cores this process may run on (its CPU affinity), at least 1.
size_t AvailableCores() noexcept;

// One pool of worker threads for the whole process. Heavy work (the segmentation's
// bands) is cut into numbered tasks that the caller and the workers take in turn;
// the caller returns when every task has finished.
//
// The pool starts its threads at the first parallel run that needs them and keeps
// them, idle, until the process ends or the library holding it is unloaded. A run
// started while another is going on (from another thread), or from inside a task,
// runs its tasks one after the other on its own thread: never a deadlock, the same
// results.
class WorkerPool {
public:
    static WorkerPool& Instance();

    // Threads that take part in a run started on the calling thread, the caller
    // included: 1 inside a task, or while a RunsStayOnThisThread of the thread lives.
    size_t Threads() const noexcept;
    // 0 means every available core. Takes effect at the next run.
    void SetThreads(size_t threads) noexcept;

    // Runs task(0) .. task(count - 1), in any order and on any of the threads. The
    // first exception a task throws is thrown here once every task has ended; tasks
    // not started by then are skipped.
    void Run(size_t count, const std::function<void(size_t)>& task);

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // While one lives, the runs its thread starts stay on that thread, as those started
    // inside a task do: for threads of one's own that keep the cores busy already
    // (images measured side by side), so that the pool's threads don't crowd them.
    class RunsStayOnThisThread {
    public:
        RunsStayOnThisThread() noexcept;
        ~RunsStayOnThisThread();
        RunsStayOnThisThread(const RunsStayOnThisThread&) = delete;
        RunsStayOnThisThread& operator=(const RunsStayOnThisThread&) = delete;

    private:
        bool before_;
    };

private:
    WorkerPool();
    ~WorkerPool();
    struct State;
    State* state_;
};
