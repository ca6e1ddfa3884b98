// SPDX-License-Identifier: MIT
#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

class CPibThread;
class QCoreApplication;

// The plug-in's user-interface thread. It starts with the first window, owns the
// process's QApplication, runs one window at a time and waits, idle, between
// windows until the library is unloaded or the host exits. Qt keeps
// process-wide objects on the thread that first made them, so every window runs
// on this one thread.
class UiThread {
public:
    static UiThread& Instance();
    ~UiThread();

    // Hands a window's run to the thread, starting the thread when needed.
    // False when the thread can't be started; the run is then not taken.
    bool Start(CPibThread* run);
    // Ends the thread because the host is leaving: it unloads the library or
    // exits. A window that is open is closed on the thread, as a close by the
    // user would close it (its view writes its settings, its parameters go back
    // to the module for the unload to write); a dialog open in it is cancelled
    // first; a window that has not started yet is not opened. The QApplication
    // ends on its own thread, and the thread is joined. Such a host gets no
    // window-closed call: it may be inside exit, or inside dlclose with the
    // loader's lock held, and its context may be gone. Runs at library unload
    // and when the host's main thread exits (HostExit.h); a program that links
    // the plug-in's code directly calls it before it returns from main.
    void Stop();

private:
    UiThread();
    void Main();
    void Execute(CPibThread* run);
    bool Stopping();

    std::mutex mutex_;
    std::condition_variable wake_;
    CPibThread* pending_ = nullptr;
    bool stop_ = false;
    bool running_ = false;             // a window's run is under way
    QCoreApplication* app_ = nullptr;  // the thread's application while it exists
    std::thread thread_;
};
