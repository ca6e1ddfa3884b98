// SPDX-License-Identifier: MIT
#include "shell/OutsideDestruction.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <xcb/xcb.h>

// Watches the application's raw xcb events for the destruction of one window and calls back a
// single time. The filter stays installed for the object's whole life, but does nothing once told_
// is set or the widget is gone.
OutsideDestructionWatch::OutsideDestructionWatch(QWidget& window, std::function<void()> destroyed)
    : window_(&window), destroyed_(std::move(destroyed))
{
    if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
}

OutsideDestructionWatch::~OutsideDestructionWatch()
{
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool OutsideDestructionWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (told_ || eventType != "xcb_generic_event_t" || !message || !window_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
    // Compared with the window's id now: a native window Qt replaced itself has another.
    const QWindow* handle = window_->windowHandle();
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (!handle || destroyed->window != static_cast<xcb_window_t>(handle->winId())) return false;
    // Set before the callback, so that events handled while it runs cannot call it again.
    told_ = true;
    destroyed_();
    // False lets Qt handle the event as well.
    return false;
}

void CancelOpenDialogs()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->reject();
}
