// SPDX-License-Identifier: MIT
#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

class CPibThread;

// The plug-in's user-interface thread. It starts with the first window, owns the
// process's QApplication, runs one window at a time and waits, idle, between
// windows until the library is unloaded. Qt keeps process-wide objects on the
// thread that first made them, so every window runs on this one thread.
class UiThread {
public:
    static UiThread& Instance();
    ~UiThread();

    // Hands a window's run to the thread, starting the thread when needed.
    // False when the thread can't be started; the run is then not taken.
    bool Start(CPibThread* run);
    // Waits for a window that is still running, then ends the thread (its
    // QApplication goes with it). Runs at library unload; a program that links
    // the plug-in's code directly calls it before it returns from main.
    void Stop();

private:
    UiThread() = default;
    void Main();
    void Execute(CPibThread* run);

    std::mutex mutex_;
    std::condition_variable wake_;
    CPibThread* pending_ = nullptr;
    bool stop_ = false;
    std::thread thread_;
};
