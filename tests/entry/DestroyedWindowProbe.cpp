// SPDX-License-Identifier: MIT
// Opens the measurement window through the invoke entry, on the display the
// environment names, with unsaved measurements, and asks to close it (the close
// prompt opens). Then, as another X client:
//   1. asks the window to close a second time, as a window manager's close key
//      does: the window and its prompt stay;
//   2. destroys the window's native window: the prompt is cancelled and the run
//      ends with its window-closed call.
// Prints what failed and exits 1, or exits 0.
#include "HostHarness.h"

#include "entry/PluginEntry.h"
#include "entry/UiThread.h"
#include "shell/CMainFrame.h"
#include "document/CommandIds.h"

#include <QtGui/QWindow>
#include <QtWidgets/QMessageBox>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

CMainFrame* MainFrame()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<CMainFrame*>(w)) return frame;
    return nullptr;
}

// What the window's thread shows now.
struct Shown {
    bool frameVisible = false;
    bool promptOpen = false;
    uint32_t window = 0;
};

Shown Look()
{
    auto shown = std::make_shared<Shown>();
    RunOnUiThread([shown] {
        if (CMainFrame* frame = MainFrame()) {
            shown->frameVisible = frame->isVisible();
            if (QWindow* handle = frame->windowHandle()) shown->window = static_cast<uint32_t>(handle->winId());
        }
        shown->promptOpen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
    });
    return *shown;
}

template <typename Condition>
bool Within(int seconds, Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// As another X client does: a WM_DELETE_WINDOW message, or the window destroyed.
bool Act(uint32_t window, bool destroy)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return false;
    if (destroy) {
        xcb_destroy_window(c, window);
    } else {
        const auto atom = [c](const char* name) {
            xcb_intern_atom_reply_t* r =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t a = r ? r->atom : 0;
            std::free(r);
            return a;
        };
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    }
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // the server has it all
    xcb_disconnect(c);
    return true;
}

int Fail(const char* what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
    std::_Exit(1);  // a window left open must not hold the process
}

}  // namespace

int main()
{
    TestHost host;
    PluginInvoke(MakeImageBlock(64, 48), nullptr, &TestHost::Callback, &host);
    if (!WaitForVisibleMainWindow()) return Fail("the window never showed");
    RunOnUiThread([] {
        CMainFrame* frame = MainFrame();
        frame->View().SetFlag(kMeasurementsChanged, true);
        frame->RunCommand(kCmdExit);
    });
    if (!Within(20, [] { return Look().promptOpen; })) return Fail("no close prompt");
    const Shown before = Look();

    if (!Act(before.window, false)) return Fail("no X connection");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Shown after = Look();
    if (!after.frameVisible || !after.promptOpen || after.window != before.window)
        return Fail("a second close request took the window from under its prompt");

    if (!Act(before.window, true)) return Fail("no X connection");
    if (!host.WaitForClosed(1)) return Fail("the run went on after its window was destroyed");
    UiThread::Instance().Stop();
    return 0;
}
