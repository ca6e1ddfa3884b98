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
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "PluginRecord.h"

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

    bool WaitForClosed(int count, std::chrono::seconds timeout = std::chrono::seconds(20))
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return closedCount >= count; });
    }
};

// A 24-bit bitmap block of w × h pixels filled with one colour.
inline void* MakeImageBlock(int32_t w, int32_t h, uint8_t b = 10, uint8_t g = 200, uint8_t r = 30)
{
    const int32_t stride = ((24 * w + 31) / 32) * 4;
    const size_t length = 40 + static_cast<size_t>(stride) * static_cast<size_t>(h);
    auto* p = static_cast<uint8_t*>(std::calloc(1, length));
    const uint32_t size = 40;
    const uint16_t planes = 1, bits = 24;
    std::memcpy(p, &size, 4);
    std::memcpy(p + 4, &w, 4);
    std::memcpy(p + 8, &h, 4);
    std::memcpy(p + 12, &planes, 2);
    std::memcpy(p + 14, &bits, 2);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* px = p + 40 + static_cast<size_t>(y) * stride + 3 * x;
            px[0] = b;
            px[1] = g;
            px[2] = r;
        }
    return p;
}

// Runs `f` on the application's thread and waits for it; false when there is
// no application yet, or when the thread doesn't run it within `timeout` (it
// may be idle between windows, outside any event loop): then `f` never runs.
inline bool RunOnUiThread(const std::function<void()>& f,
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(20000))
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    struct Call {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false, abandoned = false;
    };
    auto call = std::make_shared<Call>();
    QMetaObject::invokeMethod(
        app,
        [call, f] {
            std::lock_guard<std::mutex> lock(call->mutex);
            if (call->abandoned) return;
            f();
            call->done = true;
            call->finished.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(call->mutex);
    if (call->finished.wait_for(lock, timeout, [&] { return call->done; })) return true;
    call->abandoned = true;
    return false;
}

// The plug-in's main window, visible, or null after the timeout.
inline bool WaitForVisibleMainWindow(std::chrono::seconds timeout = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        bool visible = false;
        if (RunOnUiThread(
                [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) visible = true;
                },
                std::chrono::milliseconds(200)) &&
            visible)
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
