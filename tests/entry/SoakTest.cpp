// SPDX-License-Identifier: MIT
// A long session piles nothing up: many windows opened and closed in one host
// process (each with Parameter → OK and a chain), and many segmentations in
// one process, leave the heap, the threads and the descriptors where they were
// after the tenth. (scripts/soak.sh runs the long versions: 1,000 windows,
// 10,000 segmentations.) Resident memory is printed, not judged: the
// allocator keeps freed memory in each thread's arena, by some megabytes that
// come and go with where the large image blocks land.
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Figures {
    long n = 0, rssKb = 0, heapKb = 0, threads = 0, poolThreads = 0, fds = 0, eventFds = 0;
};

// The lines "LABEL N rss_kb R heap_kb H threads T pool_threads P fds F eventfds E".
std::vector<Figures> Parse(const std::string& out, const std::string& label)
{
    std::vector<Figures> all;
    for (const std::string& line : Lines(out)) {
        std::istringstream in(line);
        std::string word, key;
        Figures f;
        if (!(in >> word >> f.n) || word != label) continue;
        while (in >> key) {
            long value = 0;
            in >> value;
            if (key == "rss_kb") f.rssKb = value;
            if (key == "heap_kb") f.heapKb = value;
            if (key == "threads") f.threads = value;
            if (key == "pool_threads") f.poolThreads = value;
            if (key == "fds") f.fds = value;
            if (key == "eventfds") f.eventFds = value;
        }
        all.push_back(f);
    }
    return all;
}

std::string Program(const char* name) { return std::string(std::getenv("TEST_BINARY_DIR")) + "/bin/" + name; }

// The last reading against the tenth: the heap within `heapSlackKb`, the same
// threads and descriptors but those of Qt's thread pool (a thread and its event
// descriptor each, idle ones leave after half a minute).
void ExpectNothingPiledUp(const std::vector<Figures>& figures, long heapSlackKb)
{
    ASSERT_GE(figures.size(), 2u);
    const Figures& tenth = figures.front();
    const Figures& last = figures.back();
    ASSERT_EQ(tenth.n, 10);
    std::cout << "after " << tenth.n << ": rss " << tenth.rssKb << " KB, heap " << tenth.heapKb << " KB, threads "
              << tenth.threads << ", fds " << tenth.fds << "\nafter " << last.n << ": rss " << last.rssKb
              << " KB, heap " << last.heapKb << " KB, threads " << last.threads << ", fds " << last.fds << "\n";
    EXPECT_LT(last.heapKb - tenth.heapKb, heapSlackKb)
        << "the heap grew by " << (last.heapKb - tenth.heapKb) * 1024 / (last.n - tenth.n) << " bytes a round";
    EXPECT_EQ(last.threads - last.poolThreads, tenth.threads - tenth.poolThreads);
    EXPECT_EQ(last.fds - last.eventFds, tenth.fds - tenth.eventFds);
    EXPECT_EQ(last.eventFds - last.poolThreads, tenth.eventFds - tenth.poolThreads);
}

}  // namespace

// 24 KB of icons a window, cached by Qt for each window's own icons, once made
// the heap grow without end.
TEST(Soak, WindowsOpenedAndClosedInOneHostLeaveNothingBehind)
{
    // Each closing window writes some thirty settings, each synced to disk: in
    // memory (/dev/shm) where there is such a folder, or the soak takes minutes.
    char shared[] = "/dev/shm/dimen-soak-XXXXXX";
    const bool inMemory = ::mkdtemp(shared) != nullptr;
    std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen"};
    if (inMemory) environment.push_back(std::string("DIMEN_SETTINGS_FILE=") + shared + "/settings.ini");
    const ProgramResult r = RunProgram(Program("entry_soak_host"), {"120", "40"}, environment);
    if (inMemory) std::filesystem::remove_all(shared);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<Figures> figures = Parse(r.out, "window");
    ASSERT_EQ(figures.size(), 4u) << r.out;
    ExpectNothingPiledUp(figures, 512);
}

TEST(Soak, SegmentationsInOneProcessLeaveNothingBehind)
{
    const ProgramResult r = RunProgram(Program("segment_soak"), {"1000", "500"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<Figures> figures = Parse(r.out, "run");
    ASSERT_EQ(figures.size(), 3u) << r.out;
    ExpectNothingPiledUp(figures, 256);
}
