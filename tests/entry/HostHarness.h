// SPDX-License-Identifier: MIT
#pragma once
// A host for tests: a callback that counts codes, malloc'd image blocks, and
// queued calls into the plug-in's user-interface thread (the test's own
// thread never touches Qt objects directly).
#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "PluginRecord.h"
#include "support/TestBitmap.h"

struct TestHost {
    std::mutex mutex;
    std::condition_variable changed;
    int closedCount = 0;
    std::vector<void*> sentBlocks;

    static void Callback(void* context, int32_t code, void* data, intptr_t zero)
    {
        auto* host = static_cast<TestHost*>(context);
        std::lock_guard<std::mutex> lock(host->mutex);
        if (code == kHostWindowClosed && data == nullptr && zero == 0) ++host->closedCount;
        if (code == kHostImageSent) host->sentBlocks.push_back(data);
        host->changed.notify_all();
    }

    bool WaitForClosed(int count, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return closedCount >= count; });
    }
    // After the last window-closed call that should come: false unless another one comes
    // within the time a duplicate would take (it wakes at once if one does).
    bool AnotherClosedCallComes(std::chrono::milliseconds within = std::chrono::milliseconds(200))
    {
        int seen = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen = closedCount;
        }
        return WaitForClosed(seen + 1, within);
    }
};

// A 24-bit bitmap block of w × h pixels filled with one colour, as a host hands it over.
inline void* MakeImageBlock(int32_t w, int32_t h, uint8_t b = 10, uint8_t g = 200, uint8_t r = 30)
{
    return TestBitmap(w, h).Fill(uint32_t{r} << 16 | uint32_t{g} << 8 | b).Release().data;
}

// Runs `f` on the application's thread and waits for it. False when there is
// no application yet, or when its thread runs no event loop within the
// timeout: between windows it waits idle, and a blocking call would never
// return. `f` may then still run with the next window, so it must keep no
// reference to the caller's stack.
inline bool RunOnUiThread(std::function<void()> f, std::chrono::milliseconds timeout = std::chrono::seconds(2))
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    QMetaObject::invokeMethod(
        app,
        [f = std::move(f), done] {
            f();
            done->set_value();
        },
        Qt::QueuedConnection);
    return finished.wait_for(timeout) == std::future_status::ready;
}

// Waits until `done` holds, looking again every few milliseconds, or until the time is up;
// whether it held. For a state the plug-in announces to no one (the UI-thread pointer).
template <typename Predicate>
bool WaitUntil(Predicate done, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The plug-in's main window, visible, or null after the timeout.
inline bool WaitForVisibleMainWindow(std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        auto visible = std::make_shared<std::atomic<bool>>(false);
        if (RunOnUiThread([visible] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<QMainWindow*>(w) && w->isVisible()) *visible = true;
            }) &&
            *visible)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Closes the plug-in's main window with a queued call, as its close box would.
inline void CloseMainWindow()
{
    RunOnUiThread([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && w->isVisible())
                QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
    });
}
