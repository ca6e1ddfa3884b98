// SPDX-License-Identifier: MIT
#include "entry/HostExit.h"

#include "entry/UiThread.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <pthread.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

// glibc's registration of a destructor for the calling thread's exit: they run
// first in exit(), before the atexit handlers. The destructor is counted against
// the object that holds the DSO address; one inside no loaded object counts
// against the program, so the plug-in stays unloadable.
extern "C" int __cxa_thread_atexit_impl(void (*destructor)(void*), void* object, void* dso);

namespace {

// The main thread's exit posts `begun` and then waits for `done`. Both calls are
// the C library's own, on memory that is never released, so they still work
// when the plug-in has been unloaded before the host exits (the unload posts
// `done` beforehand).
struct ExitSignal {
    sem_t begun;
    sem_t done;
};

using ThreadExitCall = void (*)(void*);

// sem_post and sem_wait take one pointer, as a thread-exit destructor does;
// their int result is dropped.
ThreadExitCall AsThreadExitCall(int (*call)(sem_t*))
{
    return reinterpret_cast<ThreadExitCall>(reinterpret_cast<void (*)()>(call));
}

class ExitWatch {
public:
    static ExitWatch& Instance()
    {
        static ExitWatch watch;
        return watch;
    }

    void Arm()
    {
        if (::getpid() != ::gettid()) return;  // only the main thread's end is the process's
        std::lock_guard<std::mutex> lock(mutex_);
        if (signal_) return;
        void* page = ::mmap(nullptr, sizeof(ExitSignal), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) return;
        auto* signal = static_cast<ExitSignal*>(page);
        ::sem_init(&signal->begun, 0, 0);
        ::sem_init(&signal->done, 0, 0);
        try {
            watcher_ = std::thread([this, signal] { Watch(signal); });
        } catch (const std::system_error&) {
            return;  // the page stays unused
        }
        // Thread-exit destructors run last registered first: post, then wait.
        // The anonymous page lies inside no loaded object.
        if (__cxa_thread_atexit_impl(AsThreadExitCall(&::sem_wait), &signal->done, page) != 0 ||
            __cxa_thread_atexit_impl(AsThreadExitCall(&::sem_post), &signal->begun, page) != 0)
            ::sem_post(&signal->done);  // nothing will wait: the watcher just ends at unload
        signal_ = signal;
        ::pthread_atfork(nullptr, nullptr, &AfterForkInChild);
    }

    // At unload: the watcher ends, and a later exit of the host doesn't wait for it.
    ~ExitWatch()
    {
        if (!watcher_.joinable()) return;
        if (forkedChild_) {
            new std::thread(std::move(watcher_));  // not in this process: let go, never joined
            return;
        }
        unloading_ = true;
        ::sem_post(&signal_->begun);
        watcher_.join();
    }

private:
    ExitWatch() = default;

    // A child of fork has no watcher: its exit must not wait for one.
    static void AfterForkInChild()
    {
        ExitWatch& watch = Instance();
        watch.forkedChild_ = true;
        if (watch.signal_) ::sem_post(&watch.signal_->done);
    }

    void Watch(ExitSignal* signal)
    {
        while (::sem_wait(&signal->begun) != 0 && errno == EINTR) {}
        if (!unloading_) UiThread::Instance().Stop();
        ::sem_post(&signal->done);
    }

    std::mutex mutex_;
    ExitSignal* signal_ = nullptr;
    std::atomic<bool> unloading_{false};
    bool forkedChild_ = false;
    std::thread watcher_;
};

}  // namespace

void WatchHostExit() { ExitWatch::Instance().Arm(); }
