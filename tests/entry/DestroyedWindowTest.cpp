// SPDX-License-Identifier: MIT
// A main window that another X client destroys while its close prompt is open
// ends its run as a close does; a second close request while the prompt asks
// leaves both in place (DestroyedWindowProbe says which step failed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "VirtualDisplay.h"
#include "support/RunProgram.h"

namespace {

TEST(DestroyedWindow, EndsTheRunAndASecondCloseRequestLeavesThePromptAsking)
{
    const VirtualDisplay display;
    if (!display.Started()) GTEST_SKIP() << "no Xvfb to run a virtual display";
    ASSERT_FALSE(display.Name().empty()) << "the virtual display did not start";
    const char* build = std::getenv("TEST_BINARY_DIR");
    const ProgramResult run = RunProgram(std::string(build ? build : ".") + "/bin/dimen-destroyed-window-probe", {},
                                         {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.Name()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

}  // namespace
