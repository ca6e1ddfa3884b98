// SPDX-License-Identifier: MIT
// A host that leaves the way many hosts do, without closing the plug-in's
// window first: it loads the plug-in, opens a window on a small image and then,
// as its one argument says,
//   exit-at-once     calls exit(3) right after the invoke entry returns
//   exit-open        calls exit(4) while the window is open
//   return-open      returns 5 from main while the window is open
//   exit-in-dialog   calls exit(6) while a modal dialog runs in the window's thread
//   dlclose-open     unloads the plug-in while the window is open, then returns 0
//   close-then-exit  closes the window, waits for the window-closed call, calls exit(7)
//   fork-child-exits forks while the window is open; the child calls exit(8), the host
//                    then exit(9) (96 when the child didn't end so)
// It prints "window-closed" for every window-closed call and "unloaded" once
// dlclose has returned. HostLeavesTest runs it and judges how the process ended.
#include "HostHarness.h"

#include <QtWidgets/QMessageBox>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

void Callback(void* context, int32_t code, void* data, intptr_t zero)
{
    if (code == kHostWindowClosed) {
        std::printf("window-closed\n");
        std::fflush(stdout);
    }
    TestHost::Callback(context, code, data, zero);
}

// A modal dialog's own event loop inside the window's thread, as a command's dialog runs.
bool OpenModalDialog()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            QMessageBox box(QMessageBox::Information, QStringLiteral("Host"), QStringLiteral("Modal"));
            box.exec();
        },
        Qt::QueuedConnection);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        auto modal = std::make_shared<std::atomic<bool>>(false);
        if (RunOnUiThread([modal] { *modal = QApplication::activeModalWidget() != nullptr; }) && *modal) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string how = argc > 1 ? argv[1] : "";
    const std::string library = std::string(std::getenv("TEST_BINARY_DIR")) + "/lib/libdimen.so";
    void* plugin = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin) {
        std::fprintf(stderr, "LeavingHost: %s\n", dlerror());
        return 90;
    }
    auto piInit = reinterpret_cast<PiInitFunction>(dlsym(plugin, "pi_init"));
    alignas(8) unsigned char record[32] = {};
    if (!piInit || piInit(record) != 1) return 91;
    InvokeEntry invoke = nullptr;
    std::memcpy(&invoke, record + kRecordInvokeOffset, sizeof invoke);

    // The host's context lives in main, as it often does: it is gone once main returns.
    TestHost host;
    invoke(MakeImageBlock(64, 48), nullptr, &Callback, &host);
    if (how == "exit-at-once") std::exit(3);
    if (!WaitForVisibleMainWindow()) return 92;

    if (how == "exit-open") std::exit(4);
    if (how == "return-open") return 5;
    if (how == "exit-in-dialog") {
        if (!OpenModalDialog()) return 93;
        std::exit(6);
    }
    if (how == "dlclose-open") {
        if (dlclose(plugin) != 0) return 94;
        std::printf("unloaded\n");
        return 0;
    }
    if (how == "fork-child-exits") {
        const pid_t child = ::fork();
        if (child == 0) std::exit(8);
        int status = 0;
        ::alarm(20);
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 8) return 96;
        std::exit(9);
    }
    if (how == "close-then-exit") {
        CloseMainWindow();
        if (!host.WaitForClosed(1)) return 95;
        std::exit(7);
    }
    return 99;
}
