// SPDX-License-Identifier: MIT
// The window's run when its frame can't be created, with the entry linked in.
#include "HostHarness.h"

#include "entry/CPibThread.h"
#include "entry/PluginEntry.h"
#include "entry/UiThread.h"

#include <gtest/gtest.h>

namespace {

CMainFrame* NoFrame(MeasurementDocument&, UndoStack&, const CommandTable&) { return nullptr; }

TEST(FrameFailure, HostGetsOneWindowClosedCallAndTheBlockIsReleased)
{
    SetFrameFactory(&NoFrame);
    TestHost host;
    PluginInvoke(MakeImageBlock(16, 16), nullptr, &TestHost::Callback, &host);
    ASSERT_TRUE(host.WaitForClosed(1));
    // The thread object goes once the callback is done; then a new invoke is accepted.
    WaitUntil([] { return CurrentUiThread() == nullptr; }, std::chrono::seconds(2));
    EXPECT_EQ(CurrentUiThread(), nullptr);

    PluginInvoke(MakeImageBlock(16, 16), nullptr, &TestHost::Callback, &host);
    ASSERT_TRUE(host.WaitForClosed(2));
    host.AnotherClosedCallComes();
    EXPECT_EQ(host.closedCount, 2);
    SetFrameFactory(nullptr);
}

// The user-interface thread ends before the process tears Qt down.
class StopUiThread : public ::testing::Environment {
public:
    void TearDown() override { UiThread::Instance().Stop(); }
};
const auto* const g_stop = ::testing::AddGlobalTestEnvironment(new StopUiThread);

}  // namespace
