// SPDX-License-Identifier: MIT
#include "shell/OpenMaximized.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace {

// Watches the window from its show until it first shows maximised, then goes.
class MaximizedOpening : public QObject {
public:
    explicit MaximizedOpening(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

    // The native window exists once the window is shown; its exposure tells when it is on the screen.
    void WatchNativeWindow()
    {
        handle_ = window_.windowHandle();
        if (handle_) handle_->installEventFilter(this);
        CheckSoon();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Expose: CheckSoon(); break;
        default: break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // Asking from inside the window's own state or geometry event would nest the next one in it.
    void CheckSoon()
    {
        if (checkQueued_) return;
        checkQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            checkQueued_ = false;
            Check();
        });
    }

    void Check()
    {
        if (done_) return;
        const QScreen* screen = window_.screen();
        if (!screen || !window_.isVisible()) return;
        const QRect free = screen->availableGeometry();
        const bool exposed = handle_ && handle_->isExposed();
        const bool maximized = window_.windowState() & Qt::WindowMaximized;
        if (exposed && window_.frameGeometry().contains(free)) {
            Done();  // a window manager that never reports the state but sizes the window is as good
            return;
        }
        if (asksLeft_ == 0) {
            Done();  // one that keeps refusing is not asked forever
            return;
        }
        if (!maximized) {
            --asksLeft_;
            window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
        } else if (exposed) {
            --asksLeft_;
            const QRect frame = window_.frameGeometry(), inner = window_.geometry();
            window_.setGeometry(free.marginsRemoved({inner.left() - frame.left(), inner.top() - frame.top(),
                                                     frame.right() - inner.right(), frame.bottom() - inner.bottom()}));
        }
    }

    void Done()
    {
        done_ = true;
        window_.removeEventFilter(this);
        if (handle_) handle_->removeEventFilter(this);
        deleteLater();
    }

    QWidget& window_;
    QPointer<QWindow> handle_;
    int asksLeft_ = 4;
    bool checkQueued_ = false;
    bool done_ = false;
};

}  // namespace

void OpenMaximized(QWidget& window)
{
    auto* opening = new MaximizedOpening(window);
    window.showMaximized();
    opening->WatchNativeWindow();
}
