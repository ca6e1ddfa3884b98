// SPDX-License-Identifier: MIT
// The host boundary through the real plug-in library, loaded as the host loads it.
#include "HostHarness.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

class PluginLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string path = std::string(std::getenv("TEST_BINARY_DIR")) + "/lib/libdimen.so";
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        piInit_ = reinterpret_cast<PiInitFunction>(dlsym(handle_, "pi_init"));
        ASSERT_NE(piInit_, nullptr);
        alignas(8) unsigned char record[32] = {};
        piInit_(record);
        std::memcpy(&invoke_, record + kRecordInvokeOffset, sizeof invoke_);
    }
    // Unloading ends the plug-in's thread while Qt is still loaded.
    static void TearDownTestSuite()
    {
        if (handle_) dlclose(handle_);
        handle_ = nullptr;
    }

    static void* handle_;
    static PiInitFunction piInit_;
    static InvokeEntry invoke_;
};
void* PluginLibrary::handle_ = nullptr;
PiInitFunction PluginLibrary::piInit_ = nullptr;
InvokeEntry PluginLibrary::invoke_ = nullptr;

TEST_F(PluginLibrary, PiInitWritesItsFieldsOnlyAndReturnsOne)
{
    alignas(8) unsigned char record[32];
    std::memset(record, 0xAB, sizeof record);
    EXPECT_EQ(piInit_(record), 1);
    int32_t first = 0;
    std::memcpy(&first, record, 4);
    EXPECT_EQ(first, 1);
    for (int i : {4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23}) EXPECT_EQ(record[i], 0xAB) << "byte " << i;
    void* invoke = nullptr;
    void* last = reinterpret_cast<void*>(1);
    std::memcpy(&invoke, record + 8, 8);
    std::memcpy(&last, record + 24, 8);
    EXPECT_NE(invoke, nullptr);
    EXPECT_EQ(last, nullptr);
}

TEST_F(PluginLibrary, RefusedInvokesKeepTheBlockWithItsGiver)
{
    TestHost host;
    invoke_(nullptr, nullptr, &TestHost::Callback, &host);
    void* block = MakeImageBlock(4, 4);
    invoke_(block, nullptr, nullptr, &host);
    invoke_(block, nullptr, &TestHost::Callback, nullptr);
    // Still ours: freeing it must not be a double free (the sanitizer build checks).
    std::free(block);
    EXPECT_FALSE(host.WaitForClosed(1, std::chrono::seconds(1)));
}

TEST_F(PluginLibrary, WindowsOpenOneAfterTheOtherAndEachClosesOnce)
{
    TestHost host;
    invoke_(MakeImageBlock(64, 48), nullptr, &TestHost::Callback, &host);
    ASSERT_TRUE(WaitForVisibleMainWindow());

    // A second invoke while the window is open: its block is released (the
    // leak checker would see it otherwise), nothing is reported.
    TestHost intruder;
    invoke_(MakeImageBlock(8, 8), nullptr, &TestHost::Callback, &intruder);

    CloseMainWindow();
    ASSERT_TRUE(host.WaitForClosed(1));
    EXPECT_EQ(intruder.closedCount, 0);

    // The same process opens a window again. The window-closed call comes just
    // before the thread object's last clean-up, so an invoke right after it may
    // still be refused (and its block released): try until a window opens.
    bool reopened = false;
    for (int attempt = 0; attempt < 20 && !reopened; ++attempt) {
        invoke_(MakeImageBlock(32, 32), nullptr, &TestHost::Callback, &host);
        reopened = WaitForVisibleMainWindow(std::chrono::seconds(1));
    }
    ASSERT_TRUE(reopened);
    CloseMainWindow();
    ASSERT_TRUE(host.WaitForClosed(2));
    host.AnotherClosedCallComes();
    EXPECT_EQ(host.closedCount, 2);
}

}  // namespace
