// SPDX-License-Identifier: MIT
// A host that exits or unloads the plug-in while its window is open (or still
// being made): the process ends promptly with the host's own exit status, the
// window's view settings and the segmentation parameters reach the store as
// after a close, Qt reports nothing done from a wrong thread, and only a window
// that closed while the host went on gets the window-closed call.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct Ending {
    const char* how;  // LeavingHost's argument
    int status;       // the exit status the host chose
    bool window;      // a window was shown, so its view settings are written
    int closedCalls;  // window-closed calls the host received
};

struct HostRun {
    bool exited = false;
    int status = -1;
    int signal = 0;
    std::string out, err;
};

// Runs the host program with a settings file of its own; kills it after a minute.
HostRun RunHost(const std::string& how, const std::string& settings, const TempDir& dir,
                const std::string& lsanOptions = "", const std::string& asanOptions = "")
{
    const std::string program = std::string(std::getenv("TEST_BINARY_DIR")) + "/bin/entry_leaving_host";
    const std::string out = dir.File("out.txt"), err = dir.File("err.txt");
    const pid_t child = ::fork();
    if (child == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::setenv("DIMEN_SETTINGS_FILE", settings.c_str(), 1);
        for (const auto& [name, options] : {std::pair{"LSAN_OPTIONS", lsanOptions}, {"ASAN_OPTIONS", asanOptions}}) {
            if (options.empty()) continue;
            const char* old = std::getenv(name);
            ::setenv(name, ((old ? std::string(old) + ":" : std::string()) + options).c_str(), 1);
        }
        ::execl(program.c_str(), program.c_str(), how.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    HostRun run;
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pid_t done = 0;
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        run.err = "hung: killed after a minute\n";
    }
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    const std::vector<uint8_t> o = ReadAllBytes(out), e = ReadAllBytes(err);
    run.out.assign(o.begin(), o.end());
    run.err += std::string(e.begin(), e.end());
    return run;
}

size_t Count(const std::string& text, const std::string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

}  // namespace

class HostLeaves : public ::testing::TestWithParam<Ending> {};

TEST_P(HostLeaves, EndsPromptlyAndWritesTheSettings)
{
    const Ending& e = GetParam();
    TempDir dir;
    const std::string settings = dir.File("settings.ini");
    const HostRun run = RunHost(e.how, settings, dir);

    EXPECT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.status, e.status) << run.err;
    // Qt's words for an object used or destroyed from a thread not its own.
    for (const char* warning : {"QObject", "QThread", "Timers", "QBasicTimer", "QSocketNotifier", "another thread"})
        EXPECT_EQ(run.err.find(warning), std::string::npos) << run.err;
    EXPECT_EQ(Count(run.out, "window-closed"), size_t(e.closedCalls)) << run.out;
    if (std::string(e.how) == "dlclose-open") { EXPECT_NE(run.out.find("unloaded"), std::string::npos); }

    const std::vector<uint8_t> bytes = ReadAllBytes(settings);
    const std::string stored(bytes.begin(), bytes.end());
    EXPECT_NE(stored.find("maxA="), std::string::npos) << "the segmentation parameters were not written";
    if (e.window) {
        EXPECT_NE(stored.find("dimenclr="), std::string::npos) << "the view's settings were not written";
        EXPECT_NE(stored.find("lfFaceName="), std::string::npos);
    }
}

// Code 4 only reaches a host that goes on: one that exits or unloads may be
// inside exit or dlclose, its context gone with main's stack.
INSTANTIATE_TEST_SUITE_P(Ways, HostLeaves,
                         ::testing::Values(Ending{"exit-at-once", 3, false, 0}, Ending{"exit-open", 4, true, 0},
                                           Ending{"return-open", 5, true, 0}, Ending{"exit-in-dialog", 6, true, 0},
                                           Ending{"dlclose-open", 0, true, 0}, Ending{"close-then-exit", 7, true, 1}),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char* c = info.param.how; *c; ++c) {
                                 if (*c == '-') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? char(std::toupper(*c)) : *c;
                                 upper = false;
                             }
                             return name;
                         });

// A child of fork (of a host with a window open) has no user-interface thread:
// its exit must neither wait for one nor join it. What Qt prints there, and what
// the leak checker finds of the threads that did not come along, is the fork's
// matter (only the forking thread goes on), so only the ending counts.
// The address checker keeps no allocation stacks here: its stack store has a lock that a
// fork can catch held by another thread (the user-interface thread allocating as it
// paints), and the child's first free would then wait on it for ever.
TEST(HostLeaves, AForkedChildThatExitsDoesNotWait)
{
    TempDir dir;
    const HostRun run =
        RunHost("fork-child-exits", dir.File("settings.ini"), dir, "detect_leaks=0", "malloc_context_size=0");
    EXPECT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.status, 9) << run.err;  // the child ended with 8, then the host with 9
}
