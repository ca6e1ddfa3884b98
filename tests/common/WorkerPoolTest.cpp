// SPDX-License-Identifier: MIT
// The process-wide worker pool: every task once, on several threads, errors handed
// back, runs inside runs and side by side; its size from the cores and the settings.
#include "common/ThreadsSetting.h"
#include "common/WorkerPool.h"

#include "plugin_settings.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "support/ThreadLimit.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Sets the pool's size for one test and puts the one before back.
class PoolSize {
public:
    explicit PoolSize(size_t threads) : before_(WorkerPool::Instance().Threads())
    {
        WorkerPool::Instance().SetThreads(threads);
    }
    ~PoolSize() { WorkerPool::Instance().SetThreads(before_); }

private:
    size_t before_;
};

struct RunCase {
    const char* name;
    size_t tasks;
    size_t threads;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class EveryTaskOnce : public ::testing::TestWithParam<RunCase> {};

}  // namespace

TEST_P(EveryTaskOnce, WhateverTheCountAndThreads)
{
    const PoolSize size(GetParam().threads);
    std::vector<std::atomic<int>> runs(GetParam().tasks);
    for (int pass = 0; pass < 3; ++pass)  // the same workers serve run after run
        WorkerPool::Instance().Run(runs.size(), [&](size_t i) { runs[i].fetch_add(1); });
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 3) << "task " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryTaskOnce,
                         ::testing::Values(RunCase{"NoTask", 0, 4}, RunCase{"OneTask", 1, 4},
                                           RunCase{"OneThread", 50, 1}, RunCase{"ManyTasks", 10000, 8},
                                           RunCase{"MoreThreadsThanTasks", 3, 16}),
                         RowName());

// Runs 100 tasks twice where no thread can be had; the exit code says whether each ran twice.
[[noreturn]] static void RunWithoutThreads(uid_t user)
{
    if (!LimitProcesses(user, 1)) std::_Exit(3);
    const PoolSize size(8);
    std::vector<std::atomic<int>> runs(100);
    for (int pass = 0; pass < 2; ++pass)
        WorkerPool::Instance().Run(runs.size(), [&](size_t i) { runs[i].fetch_add(1); });
    for (const std::atomic<int>& r : runs)
        if (r.load() != 2) std::_Exit(1);
    std::_Exit(0);
}

// A system that gives no thread: the caller runs every task, and it is said once.
TEST(WorkerPoolDeathTest, NoThreadToBeHadLeavesTheCallerAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const uid_t user = UnusedUserId();
    EXPECT_EXIT(RunWithoutThreads(user), ::testing::ExitedWithCode(0),
                "^[a-z_]+: the system gives no more threads \\(Resource temporarily unavailable\\): the worker "
                "pool goes on with 1 of 8 threads\n$");
}

// Four tasks that each wait until all four are running: done only on four threads at once.
TEST(WorkerPool, RunsTasksOnSeveralThreadsAtOnce)
{
    const PoolSize size(4);
    std::mutex mutex;
    std::condition_variable all;
    size_t running = 0;
    std::set<std::thread::id> threads;
    bool timedOut = false;
    WorkerPool::Instance().Run(4, [&](size_t) {
        std::unique_lock<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
        ++running;
        all.notify_all();
        if (!all.wait_for(lock, std::chrono::seconds(60), [&] { return running == 4; })) timedOut = true;
    });
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(threads.size(), 4u);
}

TEST(WorkerPool, AFailingTaskIsThrownByTheRunAndThePoolGoesOn)
{
    const PoolSize size(4);
    std::atomic<int> done{0};
    EXPECT_THROW(WorkerPool::Instance().Run(100,
                                            [&](size_t i) {
                                                if (i == 17) throw std::runtime_error("task 17");
                                                done.fetch_add(1);
                                            }),
                 std::runtime_error);
    EXPECT_LT(done.load(), 100);
    std::atomic<int> after{0};
    WorkerPool::Instance().Run(100, [&](size_t) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 100);
}

// A task that runs tasks itself, and runs started from two threads at the same time:
// every task once, no wait for a worker that is busy with the caller.
TEST(WorkerPool, RunsInsideTasksAndSideBySideComplete)
{
    const PoolSize size(4);
    std::vector<std::atomic<int>> inner(8 * 50);
    WorkerPool::Instance().Run(8, [&](size_t outer) {
        WorkerPool::Instance().Run(50, [&](size_t i) { inner[outer * 50 + i].fetch_add(1); });
    });
    for (size_t i = 0; i < inner.size(); ++i) ASSERT_EQ(inner[i].load(), 1) << i;

    std::vector<std::atomic<int>> first(5000), second(5000);
    std::thread other([&] { WorkerPool::Instance().Run(second.size(), [&](size_t i) { second[i].fetch_add(1); }); });
    WorkerPool::Instance().Run(first.size(), [&](size_t i) { first[i].fetch_add(1); });
    other.join();
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].load(), 1) << i;
        ASSERT_EQ(second[i].load(), 1) << i;
    }
}

// Threads of one's own at work keep a core each: beside three of them a pool of eight
// runs on at most five threads (the caller's own job thread not counted against it),
// inside a task on one, and on all eight once they have ended.
TEST(WorkerPool, JobThreadsKeepACoreEach)
{
    const PoolSize size(8);
    WorkerPool& pool = WorkerPool::Instance();
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    bool release = false;
    std::vector<std::thread> jobs;
    for (int j = 0; j < 3; ++j)
        jobs.emplace_back([&] {
            const WorkerPool::JobThread busy;
            std::unique_lock<std::mutex> lock(mutex);
            ++started;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return started == 3; });
    }
    EXPECT_EQ(pool.Threads(), 5u);
    {
        const WorkerPool::JobThread mine;
        EXPECT_EQ(pool.Threads(), 5u);
    }
    std::set<std::thread::id> threads;
    std::atomic<size_t> insideThreads{0};
    pool.Run(200, [&](size_t) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        insideThreads.store(pool.Threads());
        std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_GE(threads.size(), 1u);
    EXPECT_LE(threads.size(), 5u);
    EXPECT_EQ(insideThreads.load(), 1u);
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    for (std::thread& t : jobs) t.join();
    EXPECT_EQ(pool.Threads(), 8u);
}

// A thread's limit caps its own runs only, nests, and ends with its scope: under a
// limit of two a run of many tasks uses at most two threads, while another thread
// still has the whole pool.
TEST(WorkerPool, ThreadLimitCapsOnlyItsThread)
{
    const PoolSize size(8);
    WorkerPool& pool = WorkerPool::Instance();
    {
        const WorkerPool::ThreadLimit two(2);
        EXPECT_EQ(pool.Threads(), 2u);
        size_t elsewhere = 0;
        std::thread([&] { elsewhere = pool.Threads(); }).join();
        EXPECT_EQ(elsewhere, 8u);
        {
            const WorkerPool::ThreadLimit more(20);  // above the pool: the pool's size
            EXPECT_EQ(pool.Threads(), 8u);
        }
        EXPECT_EQ(pool.Threads(), 2u);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        pool.Run(200, [&](size_t) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        EXPECT_LE(threads.size(), 2u);
    }
    EXPECT_EQ(pool.Threads(), 8u);
}

// The cores are those of the affinity: narrowed to one, one core.
TEST(WorkerPool, SizedByTheCoresThisThreadMayRunOn)
{
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(AvailableCores(), static_cast<size_t>(CPU_COUNT(&before)));
    const PoolSize size(0);
    EXPECT_EQ(WorkerPool::Instance().Threads(), AvailableCores());

    int cpu = 0;
    while (!CPU_ISSET(cpu, &before)) ++cpu;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(AvailableCores(), 1u);
    EXPECT_EQ(WorkerPool::Instance().Threads(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
}

namespace {

struct SettingCase {
    const char* name;
    bool stored;
    uint32_t value;
    size_t threads;  // 0: every available core
};
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class ThreadsSetting : public ::testing::TestWithParam<SettingCase> {};

}  // namespace

TEST_P(ThreadsSetting, SizesThePool)
{
    const TempDir dir;
    setenv("DIMEN_SETTINGS_FILE", dir.File("settings.ini").c_str(), 1);
    const PoolSize size(7);
    if (GetParam().stored) { ASSERT_TRUE(plugin_setregdword(u"Dimension", u"threads", GetParam().value)); }
    ApplyThreadsSetting();
    EXPECT_EQ(WorkerPool::Instance().Threads(), GetParam().threads ? GetParam().threads : AvailableCores());
    unsetenv("DIMEN_SETTINGS_FILE");
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreadsSetting,
                         ::testing::Values(SettingCase{"NoneStored", false, 0, 0}, SettingCase{"Zero", true, 0, 0},
                                           SettingCase{"Three", true, 3, 3},
                                           SettingCase{"BeyondTheMost", true, 5000, kMaxWorkerThreads}),
                         RowName());
