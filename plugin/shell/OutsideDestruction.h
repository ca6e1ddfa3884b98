// SPDX-License-Identifier: MIT
#pragma once
// Notices when another X client (a window manager's close key, xkill -id) destroys
// a top-level window's native window: Qt goes on believing the window is shown,
// so without a word the process would run on with nothing on screen.
#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class OutsideDestructionWatch : public QAbstractNativeEventFilter {
public:
    // Calls `destroyed` once the native window of `window` is gone from outside;
    // watches from construction until destruction.
    OutsideDestructionWatch(QWidget& window, std::function<void()> destroyed);
    ~OutsideDestructionWatch() override;
    OutsideDestructionWatch(const OutsideDestructionWatch&) = delete;
    OutsideDestructionWatch& operator=(const OutsideDestructionWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
    std::function<void()> destroyed_;
    bool told_ = false;
};

// Ends the modal dialogs and message boxes open now as their Cancel does (a
// message box as its Escape key), so that the loops they run return.
void CancelOpenDialogs();
