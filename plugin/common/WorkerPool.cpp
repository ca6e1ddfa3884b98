// SPDX-License-Identifier: MIT
#include "common/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Set on a thread while it runs a task: a run started from there stays on it.
thread_local bool insideTask = false;

// Threads with a JobThread, and whether this is one.
std::atomic<size_t> jobThreads{0};
thread_local bool onJobThread = false;

// The ThreadLimit of this thread; 0 for none.
thread_local size_t threadLimit = 0;

// One run: its tasks, the next task to take, and the workers still on it.
struct Job {
    const std::function<void(size_t)>* task = nullptr;
    size_t count = 0;
    size_t helpers = 0;  // workers 0 .. helpers - 1 may join
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorMutex;
    size_t active = 0;  // workers on the job; guarded by the pool's mutex

    void TakeTasks()
    {
        insideTask = true;
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            if (failed.load(std::memory_order_relaxed)) continue;
            try {
                (*task)(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(errorMutex);
                if (!error) error = std::current_exception();
                failed.store(true, std::memory_order_relaxed);
            }
        }
        insideTask = false;
    }
};

}  // namespace

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;      // a job was posted, or stop
    std::condition_variable finished;  // a worker left its job
    std::vector<std::thread> workers;
    Job* current = nullptr;
    uint64_t generation = 0;
    bool stop = false;
    std::atomic<size_t> wanted{0};  // 0: every available core
    std::mutex runMutex;            // one run at a time uses the workers

    void Work(size_t index)
    {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || (current != nullptr && generation != seen); });
            if (stop) return;
            seen = generation;
            Job* job = current;
            if (index >= job->helpers) continue;
            ++job->active;
            lock.unlock();
            job->TakeTasks();
            lock.lock();
            if (--job->active == 0) finished.notify_all();
        }
    }

    // Starts workers up to `count`; fewer if the system gives no more threads (said
    // once on standard error), down to none: the caller then runs every task itself.
    size_t EnsureWorkers(size_t count)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) return 0;
        while (workers.size() < count) {
            try {
                const size_t index = workers.size();
                workers.emplace_back([this, index] { Work(index); });
            } catch (const std::system_error& e) {
                ReportFewerThreads("the worker pool", workers.size() + 1, count + 1, e.code().value());
                break;
            }
        }
        return workers.size() < count ? workers.size() : count;
    }
};

WorkerPool& WorkerPool::Instance()
{
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool() : state_(new State) {}

// At exit or when the library is unloaded the workers end and are joined: none may run
// on in unloaded code. A run still going on another thread (a window closing while the
// process ends) finishes on that thread alone, so its state then stays.
WorkerPool::~WorkerPool()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stop = true;
        workers.swap(state_->workers);
    }
    state_->wake.notify_all();
    for (std::thread& t : workers) t.join();
    if (state_->runMutex.try_lock()) {
        state_->runMutex.unlock();
        delete state_;
    }
}

size_t WorkerPool::Threads() const noexcept
{
    if (insideTask) return 1;
    const size_t wanted = state_->wanted.load(std::memory_order_relaxed);
    const size_t all = wanted > 0 ? wanted : AvailableCores();
    const size_t others = jobThreads.load(std::memory_order_relaxed) - (onJobThread ? 1 : 0);
    const size_t share = all > others ? all - others : 1;
    return threadLimit > 0 && threadLimit < share ? threadLimit : share;
}

WorkerPool::ThreadLimit::ThreadLimit(size_t threads) noexcept : previous_(threadLimit) { threadLimit = threads; }

WorkerPool::ThreadLimit::~ThreadLimit() { threadLimit = previous_; }

WorkerPool::JobThread::JobThread() noexcept : counted_(!onJobThread)
{
    if (!counted_) return;
    onJobThread = true;
    jobThreads.fetch_add(1, std::memory_order_relaxed);
}

WorkerPool::JobThread::~JobThread()
{
    if (!counted_) return;
    jobThreads.fetch_sub(1, std::memory_order_relaxed);
    onJobThread = false;
}

void WorkerPool::SetThreads(size_t threads) noexcept { state_->wanted.store(threads, std::memory_order_relaxed); }

void WorkerPool::Run(size_t count, const std::function<void(size_t)>& task)
{
    if (count == 0) return;
    Job job;
    job.task = &task;
    job.count = count;
    const size_t threads = Threads();
    std::unique_lock<std::mutex> runLock(state_->runMutex, std::defer_lock);
    if (count > 1 && threads > 1 && !insideTask && runLock.try_lock()) {
        job.helpers = state_->EnsureWorkers(std::min(threads, count) - 1);
        if (job.helpers > 0) {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->current = &job;
            ++state_->generation;
        }
        state_->wake.notify_all();
    }
    const bool nested = insideTask;
    job.TakeTasks();
    insideTask = nested;
    if (job.helpers > 0) {
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->current = nullptr;  // no worker joins from now on
        state_->finished.wait(lock, [&] { return job.active == 0; });
    }
    if (job.error) std::rethrow_exception(job.error);
}
