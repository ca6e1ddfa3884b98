// SPDX-License-Identifier: MIT
// The window opens covering its screen's free area even where no window manager
// maximises it (one still starting under load, or none), on a virtual X display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/RunProgram.h"

extern char** environ;

namespace {

// A virtual X display of 1280 × 800 without a window manager, for as long as it lives.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);  // -displayfd 3: its number, once it takes clients
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {
            const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), const_cast<char*>("3"),
            const_cast<char*>("-screen"),   const_cast<char*>("0"),          const_cast<char*>("1280x800x24"),
            const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        nullptr};
        const bool spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        if (!spawned) pid_ = -1;
        std::string number;
        pollfd fd{ready[0], POLLIN, 0};
        char c = 0;
        while (spawned && ::poll(&fd, 1, 30000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(ready[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    }
    bool Started() const { return pid_ > 0; }
    const std::string& Name() const { return name_; }  // empty when it did not start

private:
    pid_t pid_ = -1;
    std::string name_;
};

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
