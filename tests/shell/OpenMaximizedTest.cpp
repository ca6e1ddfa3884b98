// SPDX-License-Identifier: MIT
// A main window opens maximised whatever the window system first makes of its
// request, and a later un-maximise stays. A plain window stands for the frame,
// whose menus and toolbar would be wider than the offscreen screen. (The
// offscreen platform sizes every maximised window itself; a window system that
// keeps the state but sizes nothing is tried on a virtual X display, in
// tests/entry/OpenMaximizedTest.cpp.)
#include "support/QtApplication.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <functional>
#include <ostream>

#include "support/CaseNames.h"
#include "shell/OpenMaximized.h"

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

// Runs the event loop until `done` holds or a generous deadline passes; whether it held.
bool RunUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A few rounds of the event loop, for what is already queued (timers of no delay, posted events).
void RunQueued()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// What the window system makes of the request before the window first shows.
struct Answer {
    const char* name;
    std::function<void(QWidget&)> apply;
};
void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class OpenMaximizedFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new QWidget;
        free = frame->screen()->availableGeometry();
    }
    void TearDown() override { delete frame.data(); }
    bool Exposed() const { return frame->windowHandle() && frame->windowHandle()->isExposed(); }
    bool Maximised() const
    {
        return Exposed() && (frame->windowState() & Qt::WindowMaximized) && frame->frameGeometry() == free;
    }

    QPointer<QWidget> frame;
    QRect free;
};

class OpenMaximizedAnswers : public OpenMaximizedFixture, public ::testing::WithParamInterface<Answer> {};

TEST_P(OpenMaximizedAnswers, ShowsMaximisedCoveringTheFreeArea)
{
    // Asked for before the window maps, so a window manager that is ready maximises it as it maps it.
    Qt::WindowStates atShow;
    struct ShowWatch : QObject {
        Qt::WindowStates* state;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show) *state = static_cast<QWidget*>(o)->windowState();
            return false;
        }
    } watch;
    watch.state = &atShow;
    frame->installEventFilter(&watch);

    OpenMaximized(*frame);
    GetParam().apply(*frame);
    frame->removeEventFilter(&watch);

    EXPECT_TRUE(atShow & Qt::WindowMaximized);
    EXPECT_TRUE(RunUntil([this] { return Maximised(); }))
        << "state " << frame->windowState().toInt() << ", frame " << frame->frameGeometry().width() << " x "
        << frame->frameGeometry().height() << " of " << free.width() << " x " << free.height();
}

INSTANTIATE_TEST_SUITE_P(WindowSystem, OpenMaximizedAnswers,
                         ::testing::Values(Answer{"MaximisesIt", [](QWidget&) {}},
                                           // A window manager still starting adopts the window as it finds it.
                                           Answer{"MapsItUnmaximised",
                                                  [](QWidget& f) { f.setWindowState(Qt::WindowNoState); }}),
                         RowName());

TEST_F(OpenMaximizedFixture, AnUnmaximiseAfterItShowedMaximisedStays)
{
    OpenMaximized(*frame);
    ASSERT_TRUE(RunUntil([this] { return Maximised(); }));
    RunQueued();
    frame->setWindowState(Qt::WindowNoState);
    frame->setGeometry(20, 30, 300, 200);
    RunQueued();
    EXPECT_FALSE(frame->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(frame->geometry(), QRect(20, 30, 300, 200));
}

}  // namespace
