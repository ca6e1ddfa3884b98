// SPDX-License-Identifier: MIT
// The window opens covering its screen's free area even where no window manager
// maximises it (one still starting under load, or none), on a virtual X display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "VirtualDisplay.h"
#include "support/RunProgram.h"

namespace {

TEST(OpenMaximized, CoversTheScreensFreeAreaWithoutAWindowManager)
{
    const VirtualDisplay display;
    if (!display.Started()) GTEST_SKIP() << "no Xvfb to run a virtual display";
    ASSERT_FALSE(display.Name().empty()) << "the virtual display did not start";
    const char* build = std::getenv("TEST_BINARY_DIR");
    const ProgramResult run = RunProgram(std::string(build ? build : ".") + "/bin/dimen-maximized-probe", {},
                                         {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.Name()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t tab = run.out.find('\t');
    ASSERT_NE(tab, std::string::npos) << run.out;
    std::string shown = run.out.substr(0, tab), free = run.out.substr(tab + 1);
    if (!free.empty() && free.back() == '\n') free.pop_back();
    EXPECT_EQ(shown, free) << "the window's geometry, then the screen's free area";
    EXPECT_EQ(free, "0 0 1280 800");
}

}  // namespace
