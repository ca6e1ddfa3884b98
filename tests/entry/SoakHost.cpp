// SPDX-License-Identifier: MIT
// A host written against the plug-in's entry alone that opens and closes many
// windows in one process, as a long session does:
//
//   entry_soak_host WINDOWS [REPORT_EVERY]
//
// Each window gets a 1200 × 900 image of 108 bright squares, runs Parameter →
// OK, Center Distance Dimension with a chain of clicks on three squares,
// and closes with Exit (Ctrl+Q), answering the save question with Discard.
// After the 10th window, after every REPORT_EVERY-th and after the last it
// prints the process's figures (support/ProcessFigures.h) labelled "window",
// once the window-closed call has come and the plug-in's thread has gone back
// to wait.
// Exit code 0, or the step that failed (on stderr).
#include "HostHarness.h"

#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include "support/ProcessFigures.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

constexpr int32_t kWidth = 1200, kHeight = 900;
// 12 × 9 bright squares of 60 × 60 pixels, one in each 100-pixel cell, centred
// at (50 + 100 i, 50 + 100 j): 108 objects within the default limits.
constexpr int32_t kCell = 100, kSide = 60;

void* MakeSquaresImage()
{
    TestBitmap bitmap(kWidth, kHeight);
    bitmap.Fill(0x101010);
    for (int32_t y = 0; y < kHeight; y += kCell)
        for (int32_t x = 0; x < kWidth; x += kCell)
            bitmap.FillRect(x + (kCell - kSide) / 2, y + (kCell - kSide) / 2, kSide, kSide, 0xF0F0F0);
    return bitmap.Release().data;
}

QWidget* MainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

// Runs `f` on the UI thread and returns its answer; false when it could not run.
bool AskUiThread(const std::function<bool()>& f)
{
    auto answer = std::make_shared<std::atomic<bool>>(false);
    return RunOnUiThread([f, answer] { *answer = f(); }) && *answer;
}

bool WaitUntil(const std::function<bool()>& onUiThread, std::chrono::seconds timeout = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (AskUiThread(onUiThread)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Runs `step` on the UI thread once, as soon as it can be done (it returns
// true): a call that timed out on a busy machine may still arrive late, and
// must then do nothing a second time.
bool Once(const std::function<bool()>& step)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    return WaitUntil([step, done] {
        if (*done) return true;
        *done = step();
        return done->load();
    });
}

// On the UI thread.
bool EnabledHere(int id)
{
    QWidget* window = MainWindow();
    QAction* action = window ? window->findChild<QAction*>(QStringLiteral("id%1").arg(id)) : nullptr;
    return action && action->isEnabled();
}

// Triggers the window's command as its menu item does, once it is enabled;
// queued: a command that opens a modal dialog returns only when the dialog closes.
bool TriggerCommand(int id)
{
    return Once([id] {
        if (!EnabledHere(id)) return false;
        QAction* action = MainWindow()->findChild<QAction*>(QStringLiteral("id%1").arg(id));
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
        return true;
    });
}

// Presses the modal dialog's OK once it shows, or a message box's button of the given role.
bool AnswerModal(QMessageBox::ButtonRole role = QMessageBox::AcceptRole)
{
    return Once([role] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return false;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == role) {
                    QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
                    return true;
                }
            return false;
        }
        // The dialog's OK button, as its template names it (IDOK).
        auto* ok = modal->findChild<QAbstractButton*>(QStringLiteral("id1"));
        if (ok) QMetaObject::invokeMethod(ok, &QAbstractButton::click, Qt::QueuedConnection);
        return ok != nullptr;
    });
}

// A left click on the image pixel (x, y) of the view, shown at Best Fit (centred).
bool ClickImagePoint(int32_t x, int32_t y)
{
    return Once([x, y] {
        QWidget* window = MainWindow();
        QAbstractScrollArea* view = nullptr;
        for (QAbstractScrollArea* a :
             window ? window->findChildren<QAbstractScrollArea*>() : QList<QAbstractScrollArea*>())
            if (QString::fromLatin1(a->metaObject()->className()) == QStringLiteral("CPibView")) view = a;
        if (!view) return false;
        const QSize size = view->viewport()->size();
        const double scale = std::min(double(size.width()) / kWidth, double(size.height()) / kHeight);
        const QPointF at((size.width() - kWidth * scale) / 2 + (x + 0.5) * scale,
                         (size.height() - kHeight * scale) / 2 + (y + 0.5) * scale);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view->viewport(), &e);
        }
        return true;
    });
}

int Fail(int window, const char* step)
{
    std::fprintf(stderr, "entry_soak_host: window %d: %s\n", window, step);
    return 1;
}

// Command ids of the window (the menu's and the toolbar's).
constexpr int kParameter = 32788, kCentreDistance = 32786, kBestFit = 32776, kExportImage = 32799, kExit = 32775;

}  // namespace

int main(int argc, char** argv)
{
    const int windows = argc > 1 ? std::atoi(argv[1]) : 20;
    const int every = argc > 2 ? std::atoi(argv[2]) : 0;
    const char* build = std::getenv("TEST_BINARY_DIR");
    if (!build) {
        std::fprintf(stderr, "entry_soak_host: TEST_BINARY_DIR names no build folder\n");
        return 2;
    }
    const std::string library = std::string(build) + "/lib/libdimen.so";
    void* plugin = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        std::fprintf(stderr, "entry_soak_host: %s\n", dlerror());
        return 2;
    }
    auto piInit = reinterpret_cast<PiInitFunction>(dlsym(plugin, "pi_init"));
    alignas(8) unsigned char record[32] = {};
    if (!piInit || piInit(record) != 1) return 3;
    InvokeEntry invoke = nullptr;
    std::memcpy(&invoke, record + kRecordInvokeOffset, sizeof invoke);

    TestHost host;
    for (int n = 1; n <= windows; ++n) {
        // The window-closed call comes just before the run's last clean-up: an
        // invoke right after it may still be refused (its block is freed then).
        bool opened = false;
        const auto patience = n == 1 ? std::chrono::milliseconds(20000) : std::chrono::milliseconds(30);
        for (int attempt = 0; attempt < 1000 && !opened; ++attempt) {
            invoke(MakeSquaresImage(), nullptr, &TestHost::Callback, &host);
            opened = WaitForVisibleMainWindow(patience);
        }
        if (!opened) return Fail(n, "no window");
        if (!WaitUntil([] { return EnabledHere(kBestFit); })) return Fail(n, "no image shown");
        if (!TriggerCommand(kParameter) || !AnswerModal()) return Fail(n, "Parameter dialog");
        if (!WaitUntil([] { return QApplication::activeModalWidget() == nullptr; })) return Fail(n, "dialog stays");
        if (!TriggerCommand(kBestFit)) return Fail(n, "Best Fit");
        if (!TriggerCommand(kCentreDistance)) return Fail(n, "Center Distance Dimension");
        if (!WaitUntil([] { return true; })) return Fail(n, "command");  // the queued commands have run
        if (!ClickImagePoint(250, 450) || !ClickImagePoint(750, 350) || !ClickImagePoint(950, 650))
            return Fail(n, "clicks");
        if (!WaitUntil([] { return EnabledHere(kExportImage); })) return Fail(n, "no chain after the clicks");
        if (!TriggerCommand(kExit)) return Fail(n, "Exit");
        if (!AnswerModal(QMessageBox::DestructiveRole)) return Fail(n, "no question on Exit");
        if (!host.WaitForClosed(n)) return Fail(n, "window-closed call");
        if (n == 10 || n == windows || (every > 0 && n % every == 0)) {
            // The run's last clean-up follows the call; the thread then waits idle.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ProcessFigures::Now().Print("window", n);
        }
    }
    dlclose(plugin);
    return 0;
}
