// SPDX-License-Identifier: MIT
// The store shared by processes, at paths that are links, pipes or devices, and
// read once per process.
#include "SettingsTestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::u16string KeyName(int writer, int key)
{
    const std::string name = "w" + std::to_string(writer) + "k" + std::to_string(key);
    return std::u16string(name.begin(), name.end());
}

}  // namespace

using SettingsSharing = TempSettings;

// Each write reads, changes and replaces the whole file: without the lock
// between processes, one process's write drops the values of the others.
TEST_F(SettingsSharing, ParallelProcessesLoseNoValue)
{
    constexpr int kWriters = 20, kKeys = 20;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char go;
            (void)!::read(start[0], &go, 1);  // all start together when the parent closes the pipe
            int failed = 0;
            for (int k = 0; k < kKeys; ++k) {
                failed += plugin_setregdword(u"Dimension", KeyName(w, k).c_str(), 1) != 1;
                failed += plugin_setregdword(u"Dimension", KeyName(w, k).c_str(), 1000 * w + k) != 1;
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int lost = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int k = 0; k < kKeys; ++k)
            lost += GetDword(u"Dimension", KeyName(w, k).c_str(), 0) != uint32_t(1000 * w + k);
    EXPECT_EQ(lost, 0);
}

struct SpecialPath {
    const char* name;
    // Makes the special file at `path`; false when this machine doesn't allow it.
    bool (*make)(const std::string& path);
    mode_t type;
};

class SpecialSettingsPath : public TempSettings, public ::testing::WithParamInterface<SpecialPath> {};

// Such a path turns the store off: every read gives the default at once, no
// write replaces it with a regular file.
TEST_P(SpecialSettingsPath, ReadsAsEmptyWithoutBlockingAndIsNeverReplaced)
{
    const std::string path = (folder_ / "special").string();
    if (!GetParam().make(path)) GTEST_SKIP() << "can't make one here";
    setenv("DIMEN_SETTINGS_FILE", path.c_str(), 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);  // a read that blocks ends the child by its signal
        uint32_t value = 0;
        plugin_getregdword(u"Dimension", u"max", &value, 255);
        const int written = plugin_setregdword(u"Dimension", u"max", 7);
        plugin_getregdword(u"Dimension", u"max", &value, 255);
        ::_exit(value == 255 && written == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "blocked (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialSettingsPath,
    ::testing::Values(SpecialPath{"Fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, S_IFIFO},
                      // A copy of /dev/null, as a user sets to keep nothing.
                      SpecialPath{
                          "NullDevice",
                          [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
                          S_IFCHR}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsSharing, ALinkIsWrittenThroughAndStaysALink)
{
    const std::filesystem::path real = folder_ / "real.ini";
    const std::filesystem::path link = folder_ / "link.ini";
    std::ofstream(real) << "[Dimension]\nHeader=Kept\n";
    std::filesystem::create_symlink("real.ini", link);
    setenv("DIMEN_SETTINGS_FILE", link.c_str(), 1);
    ASSERT_EQ(plugin_setregdword(u"Dimension", u"max", 77), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    file_ = real;
    EXPECT_EQ(ReadRaw(), "[Dimension]\nHeader=Kept\nmax=77\n");

    // A dangling link gets its target made.
    const std::filesystem::path dangling = folder_ / "dangling.ini";
    std::filesystem::create_symlink("made/target.ini", dangling);
    setenv("DIMEN_SETTINGS_FILE", dangling.c_str(), 1);
    ASSERT_EQ(plugin_setregdword(u"Dimension", u"min", 5), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    file_ = folder_ / "made" / "target.ini";
    EXPECT_EQ(ReadRaw(), "[Dimension]\nmin=5\n");
}

// The file is read once: a change that leaves the same file (inode, size and
// time) is not seen, a file put in its place is.
TEST_F(SettingsSharing, TheFileIsReadOncePerProcessUntilItIsReplaced)
{
    WriteRaw("[Dimension]\nmax=1\n");
    EXPECT_EQ(GetDword(u"Dimension", u"max", 255), 1u);
    struct stat before {};
    ASSERT_EQ(::stat(file_.c_str(), &before), 0);
    {
        std::fstream same(file_, std::ios::in | std::ios::out | std::ios::binary);
        same.seekp(16);
        same.put('2');
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file_.c_str(), times, 0), 0);
    EXPECT_EQ(GetDword(u"Dimension", u"max", 255), 1u) << "read again";

    const std::filesystem::path next = folder_ / "next.ini";
    std::ofstream(next) << "[Dimension]\nmax=3\n";
    std::filesystem::rename(next, file_);
    EXPECT_EQ(GetDword(u"Dimension", u"max", 255), 3u);
}
