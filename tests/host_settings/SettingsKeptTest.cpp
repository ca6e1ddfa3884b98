// SPDX-License-Identifier: MIT
// Writes that can't reach the file: another program holding the lock, a full
// disk. The value is kept in memory, told once on stderr, and written by the
// next write that succeeds or at exit; the wait for the lock is bounded.
#include "SettingsTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>

namespace {

// What a child reports through its exit code: one bit per check that failed.
enum ChildCheck : int {
    kFirstWriteNotRefused = 1,
    kLaterWriteNotRefused = 2,
    kWaitedTooLong = 4,
    kValueNotKept = 8,
    kRetryFailed = 16,
};

std::string Failures(int code)
{
    std::string out;
    if (code & kFirstWriteNotRefused) out += " the first write reported success;";
    if (code & kLaterWriteNotRefused) out += " a later write reported success;";
    if (code & kWaitedTooLong) out += " the writes waited too long;";
    if (code & kValueNotKept) out += " a read did not see the kept value;";
    if (code & kRetryFailed) out += " the next write failed;";
    return out;
}

class SettingsKept : public TempSettings {
protected:
    std::string LockFile() const { return file_.string() + ".lock"; }

    // Holds the store's lock as another program would (flock … sleep).
    void HoldLock()
    {
        std::filesystem::create_directories(file_.parent_path());
        lockFd_ = ::open(LockFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(lockFd_, 0);
        ASSERT_EQ(::flock(lockFd_, LOCK_EX), 0);
    }
    void ReleaseLock()
    {
        if (lockFd_ >= 0) ::close(lockFd_);
        lockFd_ = -1;
    }
    void TearDown() override
    {
        ReleaseLock();
        TempSettings::TearDown();
    }

    // Runs `body` in a child whose stderr the parent collects (through a pipe,
    // which no file-size limit cuts) into errors_; a child that blocks is ended
    // by its alarm. `afterStart` runs in the parent meanwhile, once the child has
    // written a byte to `toParent`. Returns the exit code, or -1 when the child
    // was ended by a signal.
    int RunChild(const std::function<int(int toParent)>& body, const std::function<void()>& afterStart = {})
    {
        int toParent[2], err[2];
        if (::pipe(toParent) != 0 || ::pipe(err) != 0) return -2;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(toParent[0]);
            ::close(err[0]);
            if (lockFd_ >= 0) ::close(lockFd_);  // the lock stays the parent's alone
            ::dup2(err[1], 2);
            ::alarm(30);
            const int code = body(toParent[1]);
            ::close(toParent[1]);
            std::exit(code);  // exit, not _exit: the store's last try runs at exit
        }
        ::close(toParent[1]);
        ::close(err[1]);
        char byte;
        if (::read(toParent[0], &byte, 1) == 1 && afterStart) afterStart();
        ::close(toParent[0]);
        errors_.clear();
        char buffer[4096];
        for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) errors_.append(buffer, size_t(n));
        ::close(err[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errors_;
    int lockFd_ = -1;
};

size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

std::u16string ValueName(int i)
{
    const std::string name = "v" + std::to_string(i);
    return std::u16string(name.begin(), name.end());
}

}  // namespace

// A window closing writes some thirty values: behind a lock that another
// program holds, together they wait a few seconds, not for ever; the values
// stay readable and reach the file with the first write after the lock is free.
TEST_F(SettingsKept, ALockHeldElsewhereIsWaitedForBoundedlyAndTheValuesKept)
{
    ASSERT_EQ(plugin_setregdword(u"Dimension", u"max", 1), 1);
    HoldLock();
    const int code = RunChild(
        [this](int toParent) {
            int failed = 0;
            const auto start = std::chrono::steady_clock::now();
            if (plugin_setregdword(u"Dimension", u"max", 2) != 0) failed |= kFirstWriteNotRefused;
            for (int i = 0; i < 30; ++i)
                if (plugin_setregdword(u"Dimension", ValueName(i).c_str(), uint32_t(i)) != 0)
                    failed |= kLaterWriteNotRefused;
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) failed |= kWaitedTooLong;
            if (GetDword(u"Dimension", u"max", 255) != 2 || GetDword(u"Dimension", u"v29", 0) != 29)
                failed |= kValueNotKept;
            (void)!::write(toParent, "x", 1);
            // The parent releases the lock now; a later write takes everything along.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (plugin_setregdword(u"Dimension", u"Percent", 5) != 1)
                if (std::chrono::steady_clock::now() > end) {
                    failed |= kRetryFailed;
                    break;
                }
            return failed;
        },
        [this] {
            EXPECT_EQ(ReadRaw(), "[Dimension]\nmax=1\n") << "written past the lock";
            ReleaseLock();
        });
    ASSERT_EQ(code, 0) << (code < 0 ? " ended by a signal: it waited for ever" : Failures(code));
    EXPECT_EQ(GetDword(u"Dimension", u"max", 255), 2u);
    EXPECT_EQ(GetDword(u"Dimension", u"v0", 7), 0u);
    EXPECT_EQ(GetDword(u"Dimension", u"v29", 0), 29u);
    EXPECT_EQ(GetDword(u"Dimension", u"Percent", 100), 5u);
    EXPECT_EQ(LineCount(errors_), 1u) << errors_;
    EXPECT_NE(errors_.find("holds its lock"), std::string::npos) << errors_;
    EXPECT_NE(errors_.find("kept"), std::string::npos) << errors_;
}

// The process ends with values kept: they get one more try at exit, and
// what can't be written then is said to be lost.
class SettingsKeptAtExit : public SettingsKept, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsKeptAtExit, AreWrittenThenOrSaidToBeLost)
{
    const bool released = GetParam();
    HoldLock();
    const int code = RunChild(
        [](int toParent) {
            const int written = plugin_setregstring(u"Dimension", u"Header", u"Kept until exit");
            (void)!::write(toParent, "x", 1);
            return written == 0 ? 0 : kFirstWriteNotRefused;
        },
        [&] {
            if (released) ReleaseLock();
        });
    ASSERT_EQ(code, 0) << Failures(code);
    ReleaseLock();
    if (released) {
        EXPECT_EQ(GetString(u"Dimension", u"Header"), u"Kept until exit");
        EXPECT_EQ(errors_.find("lost"), std::string::npos) << errors_;
    } else {
        EXPECT_FALSE(std::filesystem::exists(file_));
        EXPECT_NE(errors_.find("lost"), std::string::npos) << errors_;
        EXPECT_EQ(LineCount(errors_), 2u) << errors_;
    }
}

INSTANTIATE_TEST_SUITE_P(Lock, SettingsKeptAtExit, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "ReleasedBeforeExit" : "HeldPastExit");
});

// A file-size limit stands in for a full disk (SIGXFSZ ignored, the write
// fails): the value is kept and told once, and written once there is room.
TEST_F(SettingsKept, AFailedWriteKeepsTheValueAndSaysSoOnce)
{
    WriteRaw("[Dimension]\nmax=1\n");
    const std::u16string header(200, u'h'), body(300, u'b');
    const int code = RunChild([&](int toParent) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        rlimit small = limit;
        small.rlim_cur = 64;  // stderr's file included: the message is told before the limit
        ::setrlimit(RLIMIT_FSIZE, &small);
        int failed = 0;
        if (plugin_setregstring(u"Dimension", u"Header", header.c_str()) != 0) failed |= kFirstWriteNotRefused;
        if (plugin_setregstring(u"Dimension", u"Text", body.c_str()) != 0) failed |= kLaterWriteNotRefused;
        if (GetString(u"Dimension", u"Header") != header || GetString(u"Dimension", u"Text") != body)
            failed |= kValueNotKept;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (plugin_setregdword(u"Dimension", u"min", 3) != 1) failed |= kRetryFailed;
        (void)!::write(toParent, "x", 1);
        return failed;
    });
    ASSERT_EQ(code, 0) << Failures(code);
    EXPECT_EQ(GetString(u"Dimension", u"Header"), header);
    EXPECT_EQ(GetString(u"Dimension", u"Text"), body);
    EXPECT_EQ(GetDword(u"Dimension", u"min", 180), 3u);
    EXPECT_EQ(GetDword(u"Dimension", u"max", 255), 1u);
    EXPECT_EQ(LineCount(errors_), 1u) << errors_;
    EXPECT_NE(errors_.find(std::strerror(EFBIG)), std::string::npos) << errors_;
}
