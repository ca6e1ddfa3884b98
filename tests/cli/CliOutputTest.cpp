// SPDX-License-Identifier: MIT
// dimen-cli's results reach their reader whole or the run says why: writes to a full
// disk, past a file-size limit or into a closed pipe end it with exit code 1, and a
// system that gives fewer threads gives a slower run with the same output, never an abort.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"
#include "support/ThreadLimit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr char kFullDisk[] = "dimen-cli: write error: No space left on device\n";

class CliOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 16 × 8 with three objects; a folder of 30 of them makes a table of 90 rows.
        TestBitmap bitmap(16, 8);
        bitmap.FillRect(1, 1, 3, 3, 0xFFFFFF).FillRect(8, 2, 2, 4, 0xFFFFFF).Set(13, 6, 0xFFFFFF);
        image_ = temp_.File("shapes.bmp");
        ASSERT_TRUE(bitmap.WriteBmp(image_));
        folder_ = temp_.File("many");
        std::filesystem::create_directory(folder_);
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(bitmap.WriteBmp(folder_ + "/image" + std::to_string(100 + i) + ".bmp"));
        measurement_ = temp_.File("shapes.msf");
        const CliResult made = RunCli(
            {"new", image_, "-o", measurement_, "--gray", "200:255", "--chain", "2,2;8,3;13,6", "--tangent", "0,1"});
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }

    TempDir temp_;
    std::string image_, folder_, measurement_;
};

// Runs dimen-cli with its standard output on `path` (opened for writing).
CliResult RunCliInto(const std::string& path, const std::vector<std::string>& args)
{
    const std::string target = path;
    return RunPreparedProgram(CliPath(), args, {}, [&target] {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 1);
    });
}

// Every command that prints, in each of its forms: what it writes is lost on a full
// disk, and it says so instead of succeeding.
TEST_F(CliOutput, AFullDiskIsAWriteError)
{
    const std::vector<std::vector<std::string>> commands{
        {"--help"},
        {"--version"},
        {"segment", "--help"},
        {"segment", image_, "--gray", "200:255"},
        {"segment", image_, "--gray", "200:255", "--format", "json"},
        {"segment", image_, "--gray", "200:255", "--summary-only"},
        {"segment", folder_, "--gray", "200:255"},
        {"segment", folder_, "--gray", "200:255", "--format", "json", "--jobs", "3"},
        {"show", measurement_},
        {"show", measurement_, "--format", "json"},
        {"tangents", image_, "--gray", "200:255", "--pair", "0", "1"},
        {"chain", image_, "--gray", "200:255", "--point", "2,2", "--point", "8,3"},
    };
    for (const std::vector<std::string>& args : commands) {
        std::string line;
        for (const std::string& a : args) line += " " + a;
        // Each prints something when its output has room.
        const CliResult fine = RunCli(args);
        EXPECT_EQ(fine.exitCode, 0) << line << "\n" << fine.err;
        EXPECT_NE(fine.out, "") << line;
        const CliResult full = RunCliInto("/dev/full", args);
        EXPECT_EQ(full.exitCode, 1) << line;
        EXPECT_EQ(full.err, kFullDisk) << line;
    }
}

// Past a file-size limit the table is cut inside a row: the run ends there with exit
// code 1, and what was written is the start of the whole table.
TEST_F(CliOutput, AFileSizeLimitCutsTheTableAndFailsTheRun)
{
    const std::string whole = temp_.File("whole.csv"), cut = temp_.File("cut.csv");
    const std::vector<std::string> args{"segment", folder_, "--gray", "200:255", "--measure", "all"};
    const CliResult fine = RunCliInto(whole, args);
    ASSERT_EQ(fine.exitCode, 0) << fine.err;
    const std::vector<uint8_t> table = ReadAllBytes(whole);
    constexpr rlim_t kLimit = 5000;
    ASSERT_GT(table.size(), 2 * kLimit);

    const std::string target = cut;
    const CliResult limited = RunPreparedProgram(CliPath(), args, {}, [&target] {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 1);
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(limited.exitCode, 1);
    EXPECT_EQ(limited.err, "dimen-cli: write error: File too large\n");
    const std::vector<uint8_t> written = ReadAllBytes(cut);
    EXPECT_EQ(written.size(), kLimit);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), table.begin()));
}

// With SIGPIPE ignored, as job runners do, a closed pipe is reported once and ends the run.
TEST_F(CliOutput, AClosedPipeEndsTheRun)
{
    for (const char* jobs : {"1", "4"}) {
        const CliResult r = RunPreparedProgram(
            CliPath(), {"segment", folder_, "--gray", "200:255", "--measure", "all", "--jobs", jobs}, {}, [] {
                int ends[2];
                if (::pipe(ends) != 0) return;
                ::close(ends[0]);  // nobody reads
                ::dup2(ends[1], 1);
                ::signal(SIGPIPE, SIG_IGN);
            });
        EXPECT_EQ(r.exitCode, 1) << jobs;
        EXPECT_EQ(r.err, "dimen-cli: write error: Broken pipe\n") << jobs;
    }
}

// A process limit that leaves dimen-cli three threads besides its own (none when the
// test's user has more processes already): the batch of 30 images on 8 jobs goes on
// with fewer, says so once, and prints the same table.
TEST_F(CliOutput, FewerThreadsThanAskedGiveTheSameTable)
{
    const std::vector<std::string> args{"--threads", "6",         "segment", folder_,  "--gray",
                                        "200:255",   "--measure", "all",     "--jobs", "8"};
    const CliResult unlimited = RunCli(args);
    ASSERT_EQ(unlimited.exitCode, 0) << unlimited.err;
    ASSERT_EQ(unlimited.err, "");

    // The child, as another user, reads the pictures and the program.
    ::chmod(temp_.Path().c_str(), 0755);
    const uid_t user = UnusedUserId();
    std::vector<std::string> environment;
#ifdef DIMEN_SANITIZED_BUILD
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");  // the leak check needs a thread of its own
#endif
    // Three threads besides the calling one, or none: then the calling thread measures
    // every image itself between printing them.
    for (const rlim_t processes : {rlim_t{4}, rlim_t{1}}) {
        const CliResult limited = RunPreparedProgram(CliPath(), args, environment, [user, processes] {
            if (!LimitProcesses(user, processes)) ::_exit(126);
        });
        EXPECT_EQ(limited.exitCode, 0) << limited.err;
        EXPECT_EQ(limited.out, unlimited.out) << processes;
        const std::string said = "dimen-cli: the system gives no more threads (Resource temporarily unavailable): "
                                 "the batch of images goes on with ";
        const size_t at = limited.err.find(said);
        EXPECT_NE(at, std::string::npos) << limited.err;
        if (at == std::string::npos) continue;
        if (processes == 1) { EXPECT_EQ(limited.err.substr(at + said.size(), 15), "1 of 8 threads\n") << limited.err; }
        // Said once, not for every image.
        EXPECT_EQ(limited.err.find("the batch of images", at + said.size()), std::string::npos) << limited.err;
    }
}

}  // namespace
