// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <functional>

#include "shared/AvailableCores.h"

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
    // included: 1 inside a task; else those of the setting (or the cores) less one for
    // each other JobThread, at least 1, and no more than the thread's ThreadLimit.
    size_t Threads() const noexcept;
    // 0 means every available core. Takes effect at the next run.
    void SetThreads(size_t threads) noexcept;

    // Runs task(0) .. task(count - 1), in any order and on any of the threads. The
    // first exception a task throws is thrown here once every task has ended; tasks
    // not started by then are skipped.
    void Run(size_t count, const std::function<void(size_t)>& task);

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // While one lives, its thread counts as a thread of the process's own at work
    // (images measured side by side each on a thread of their own): the runs of every
    // thread leave a core to each such thread, so that they and the pool's threads
    // together are no more than Threads() allows. With as many of them as threads, a
    // run stays on the thread that starts it.
    class JobThread {
    public:
        JobThread() noexcept;
        ~JobThread();
        JobThread(const JobThread&) = delete;
        JobThread& operator=(const JobThread&) = delete;

    private:
        bool counted_;
    };

    // While one lives, runs started on its thread take at most `threads` threads (the
    // caller included; 0 sets no limit): a caller that measures one image among several
    // of its own at once asks for its share this way, without changing the pool's size
    // for the other threads.
    class ThreadLimit {
    public:
        explicit ThreadLimit(size_t threads) noexcept;
        ~ThreadLimit();
        ThreadLimit(const ThreadLimit&) = delete;
        ThreadLimit& operator=(const ThreadLimit&) = delete;

    private:
        size_t previous_;
    };

private:
    WorkerPool();
    ~WorkerPool();
    struct State;
    State* state_;
};
