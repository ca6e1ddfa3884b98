// SPDX-License-Identifier: MIT
// The one rule every writer keeps: nothing lost, nothing left behind, nothing
// replaced that must not be.
#include "shared/SafeFileWriter.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

std::string Text(const std::string& path)
{
    const std::vector<uint8_t> b = ReadAllBytes(path);
    return std::string(b.begin(), b.end());
}

// Returns 0 on success, otherwise an errno value or one of SafeFileWriter's own codes, so the
// tests compare reasons directly. With `unnamed` false the writer may not use O_TMPFILE and has to
// take the named temporary, whatever the file system offers.
int Write(const std::string& path, const std::string& text, bool unnamed = true)
{
    SafeFileWriter::Options options;
    options.allowUnnamed = unnamed;
    return WriteWholeFile(path, text.data(), text.size(), options);
}

// Follows links, so a link reports its target's mode. The mask drops the file type and keeps
// setuid, setgid and sticky beside the permissions. A missing file gives 0, which no expected mode
// here equals.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Lists hidden names too, since the iterator skips only "." and "..": a leftover temporary shows
// even if its name starts with a dot.
std::set<std::string> Names(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.insert(e.path().filename().string());
    return names;
}

mode_t CurrentUmask()
{
    // The mask can only be read by setting one, so the second call puts the old value back. In
    // between 022 holds for the whole process, and a file made by another thread would get it.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

}  // namespace

// Both ways of making the new file: unnamed (O_TMPFILE) and the named temporary.
class SafeWrite : public ::testing::TestWithParam<bool> {};

// The first write makes the file and the second replaces it, since the two take their mode from
// different places.
TEST_P(SafeWrite, CreatesAndReplacesKeepingTheModeAndLeavingNothingElse)
{
    TempDir dir;
    const std::string path = dir.File("a.bin");
    ASSERT_EQ(Write(path, "first", GetParam()), 0);
    EXPECT_EQ(Text(path), "first");
    // A new file gets what a plain open() would give it: under a umask of 022 that is 0666 & ~022
    // = 0644, not the tighter mode a temporary is often made with.
    EXPECT_EQ(ModeOf(path), 0666 & ~CurrentUmask());

    // 0600 differs from the 0644 of a usual umask, so a replacement that took the default mode
    // again would be caught below.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(Write(path, "second, longer", GetParam()), 0);
    EXPECT_EQ(Text(path), "second, longer");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(Names(dir), std::set<std::string>{"a.bin"});
}

TEST_P(SafeWrite, WritesThroughLinksAndCreatesADanglingLinksTarget)
{
    TempDir dir;
    ASSERT_EQ(Write(dir.File("real.bin"), "old", GetParam()), 0);
    ASSERT_EQ(::chmod(dir.File("real.bin").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.bin", dir.File("link").c_str()), 0);                 // relative
    ASSERT_EQ(::symlink(dir.File("link").c_str(), dir.File("chain").c_str()), 0);  // a link to a link
    // Two hops, chain to link to real.bin. The new text and the kept 0640 must both show on
    // real.bin, the file at the end.
    ASSERT_EQ(Write(dir.File("chain"), "new", GetParam()), 0);
    EXPECT_EQ(Text(dir.File("real.bin")), "new");
    EXPECT_EQ(ModeOf(dir.File("real.bin")), 0640u);
    struct stat st {};
    // lstat looks at the link itself. A writer that renamed its new file over `chain` would leave
    // a regular file here.
    ASSERT_EQ(::lstat(dir.File("chain").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0700), 0);
    // The relative target counts from the folder that holds the link, not from the working
    // directory. The new file therefore belongs in `sub`, a different folder from the link's.
    ASSERT_EQ(::symlink("sub/target.bin", dir.File("dangling").c_str()), 0);
    ASSERT_EQ(Write(dir.File("dangling"), "made", GetParam()), 0);
    EXPECT_EQ(Text(dir.File("sub/target.bin")), "made");
    ASSERT_EQ(::lstat(dir.File("dangling").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A temporary named after the target passed NAME_MAX for long names.
TEST_P(SafeWrite, NamesUpToTheFileSystemsLimitWork)
{
    TempDir dir;
    // All three fit the usual NAME_MAX of 255, but a suffix added to the target's name would not:
    // 15 more characters take 241 to 256.
    for (size_t length : {241u, 250u, 255u}) {
        // The four characters of ".msf" are part of the length: 241 is 237 times 'n' and the
        // extension.
        const std::string path = dir.File(std::string(length - 4, 'n') + ".msf");
        ASSERT_EQ(Write(path, "x", GetParam()), 0) << length;
        // The first write creates the name and this one replaces it; both must cope with the full
        // length.
        ASSERT_EQ(Write(path, "yy", GetParam()), 0) << length;
        EXPECT_EQ(Text(path), "yy");
    }
    // One character past the limit is the system's own refusal, handed back as it is. The count
    // below shows it left no entry: three names for the three lengths that worked.
    EXPECT_EQ(Write(dir.File(std::string(256, 'n')), "x", GetParam()), ENAMETOOLONG);
    EXPECT_EQ(dir.EntryCount(), 3u);
}

// Covers a disk that fills up in the middle of a write, once with an old file to keep and once
// with a name that did not exist before.
TEST_P(SafeWrite, AFailedWriteKeepsTheOldFileAndLeavesNothing)
{
    TempDir dir;
    const std::string path = dir.File("kept.bin");
    ASSERT_EQ(Write(path, "precious", GetParam()), 0);
    SafeFileWriter::Options full;
    full.allowUnnamed = GetParam();
    // The limit lies below the 200000 bytes written, so the failure comes after part of the data
    // has been accepted and not at Open.
    full.writeLimit = 70000;  // past the first buffer
    const std::string big(200000, 'z');
    EXPECT_EQ(WriteWholeFile(path, big.data(), big.size(), full), ENOSPC);
    EXPECT_EQ(WriteWholeFile(dir.File("new.bin"), big.data(), big.size(), full), ENOSPC);
    EXPECT_EQ(Text(path), "precious");
    // Shows two things at once: no temporary is left, and the failed new.bin never got its name.
    EXPECT_EQ(Names(dir), std::set<std::string>{"kept.bin"});
}

INSTANTIATE_TEST_SUITE_P(Ways, SafeWrite, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Unnamed" : "NamedTemporary");
                         });

struct RefusalCase {
    // An empty path means that the system or the user's rights do not allow this kind of file, and
    // the test is then skipped. A plain function pointer takes only lambdas without captures, so
    // all a case needs comes through `dir`.
    const char* name;
    // Makes the target inside `dir` and returns its path.
    std::string (*make)(const TempDir& dir);
    int reason;
};

class RefusedTarget : public ::testing::TestWithParam<RefusalCase> {};

// Refused before anything is written: the target and its folder stay as they were.
TEST_P(RefusedTarget, IsNeverReplaced)
{
    TempDir dir;
    const std::string path = GetParam().make(dir);
    if (path.empty()) GTEST_SKIP() << "can't make this kind of file here";
    struct stat before {};
    // lstat, because stat would follow the link cases to their target and fail on the loop. Where
    // nothing exists, as with a missing folder, only the list of names is compared.
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    const std::set<std::string> names = Names(dir);

    EXPECT_EQ(Write(path, "replacement"), GetParam().reason);

    EXPECT_EQ(Names(dir), names);
    struct stat after {};
    if (existed) {
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        // A file put in place by rename has another inode number, so this catches a replacement
        // even with the same mode. st_mode carries the file type as well, so a pipe turned into a
        // regular file fails the next check.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTarget,
    ::testing::Values(
        // Refused for root too, which could write it.
        RefusalCase{"ReadOnlyFile",
                    [](const TempDir& d) {
                        const std::string p = d.File("locked.bin");
                        WriteAllBytes(p, {1, 2, 3});
                        ::chmod(p.c_str(), 0444);
                        return p;
                    },
                    EACCES},
        // A pipe must neither block the write nor become a regular file.
        RefusalCase{"Fifo",
                    [](const TempDir& d) {
                        const std::string p = d.File("fifo");
                        return ::mkfifo(p.c_str(), 0600) == 0 ? p : std::string();
                    },
                    SafeFileWriter::kNotRegularFile},
        RefusalCase{"CharacterDevice",
                    [](const TempDir& d) {
                        // A copy of /dev/null, as a user sets to turn a file off.
                        const std::string p = d.File("null");
                        // Making a device node needs privileges; without them mknod fails and the
                        // case is skipped.
                        return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? p : std::string();
                    },
                    SafeFileWriter::kNotRegularFile},
        RefusalCase{"LinkToAFifo",
                    [](const TempDir& d) {
                        const std::string fifo = d.File("fifo");
                        const std::string link = d.File("link");
                        // The link itself is harmless; the refusal has to come from what it leads
                        // to.
                        return ::mkfifo(fifo.c_str(), 0600) == 0 && ::symlink("fifo", link.c_str()) == 0
                                   ? link
                                   : std::string();
                    },
                    SafeFileWriter::kNotRegularFile},
        RefusalCase{"Folder",
                    [](const TempDir& d) {
                        ::mkdir(d.File("folder").c_str(), 0700);
                        return d.File("folder");
                    },
                    EISDIR},
        RefusalCase{"MissingFolder", [](const TempDir& d) { return d.File("missing/a.bin"); }, ENOENT},
        RefusalCase{"LinkLoop",
                    [](const TempDir& d) {
                        ::symlink("b", d.File("a").c_str());
                        ::symlink("a", d.File("b").c_str());
                        // a leads to b and b back to a, so resolving the path never reaches a
                        // file.
                        return d.File("a");
                    },
                    ELOOP},
        RefusalCase{"TrailingSlash", [](const TempDir&) { return std::string("/nonexistent-dimen-test/"); }, EISDIR}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The point of the unnamed file: a process killed while it writes leaves the
// old file and no other name in the folder.
TEST(SafeWrite, AKilledWriteLeavesNoName)
{
    TempDir dir;
    const std::string path = dir.File("big.bin");
    ASSERT_EQ(Write(path, "old"), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only by _exit or the signal. A normal return would run gtest and the
    // destructors of the parent's copied objects a second time.
    if (child == 0) {
        SafeFileWriter writer;
        if (writer.Open(path) != 0) ::_exit(3);
        const std::string chunk(1 << 20, 'k');
        // 4 MiB go out and nothing is committed, so the kill falls between writing the data and
        // giving it a name. SIGKILL can't be caught: no destructor or handler gets to tidy up.
        for (int i = 0; i < 4; ++i) writer.Write(chunk.data(), chunk.size());
        ::raise(SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit instead of the signal means that the kill was never reached in the intended state: 3
    // says Open failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not write: " << WEXITSTATUS(status);
    EXPECT_EQ(Text(path), "old");
    EXPECT_EQ(Names(dir), std::set<std::string>{"big.bin"});
}

TEST(SafeWrite, AnUncommittedWriteChangesNothing)
{
    TempDir dir;
    const std::string path = dir.File("a.bin");
    ASSERT_EQ(Write(path, "old"), 0);
    // Each writer leaves its scope after Open and Write alone. Its destructor has to drop the
    // data, and for the named temporary the name too.
    for (bool unnamed : {true, false}) {
        SafeFileWriter::Options options;
        options.allowUnnamed = unnamed;
        SafeFileWriter writer(options);
        ASSERT_EQ(writer.Open(path), 0);
        ASSERT_TRUE(writer.Write("new", 3));
    }
    EXPECT_EQ(Text(path), "old");
    EXPECT_EQ(Names(dir), std::set<std::string>{"a.bin"});
}

// Files are the same by identity, not by path text: a link and a "/./" spelling match. A path that
// does not exist matches nothing and is no error.
TEST(SafeWrite, SameFileSeesThroughLinksAndSpellings)
{
    TempDir dir;
    ASSERT_EQ(Write(dir.File("a.png"), "a"), 0);
    ASSERT_EQ(Write(dir.File("b.png"), "b"), 0);
    ASSERT_EQ(::symlink("a.png", dir.File("link.png").c_str()), 0);
    EXPECT_TRUE(IsSameFile(dir.File("a.png"), dir.File("link.png")));
    EXPECT_TRUE(IsSameFile(dir.File("a.png"), dir.Path() + "/./a.png"));
    EXPECT_FALSE(IsSameFile(dir.File("a.png"), dir.File("b.png")));
    EXPECT_FALSE(IsSameFile(dir.File("a.png"), dir.File("missing.png")));
}

// Errno values read as strerror gives them; the writer's own codes are no errno values and need
// texts of their own.
TEST(SafeWrite, ReasonsReadAsTheirSystemText)
{
    EXPECT_EQ(WriteFailureText(EACCES), std::strerror(EACCES));
    EXPECT_EQ(WriteFailureText(SafeFileWriter::kNotRegularFile), "not a regular file");
    EXPECT_NE(WriteFailureText(SafeFileWriter::kForeignLink).find("another user"), std::string::npos);
}

// A link to `victim.conf` in a folder `shared` of the given mode and owner, the
// link owned by `linkOwner`; with `chained`, the path written is a link of our
// own outside the folder that leads to it.
struct SharedLinkCase {
    const char* name;
    mode_t folderMode;
    bool folderOurs;  // else another user's (uid 65534)
    uid_t linkOwner;  // 0 for the process's own uid
    bool chained;
    bool followed;
};

// Lets gtest print the row's name instead of the raw bytes of the struct.
void PrintTo(const SharedLinkCase& c, std::ostream* os) { *os << c.name; }

// chown takes plain numbers, so neither id needs an account. The third user is neither the process
// nor the folder's owner.
constexpr uid_t kNobody = 65534, kThirdUser = 65533;

class SharedFolderLink : public ::testing::TestWithParam<SharedLinkCase> {};

// The rule the kernel keeps for a shell's ">" (protected symlinks), kept by the
// writer whatever the system's setting: a link in a sticky folder that everyone
// may write is followed only when it is the folder owner's or our own.
TEST_P(SharedFolderLink, IsFollowedOnlyWhereTheKernelWouldFollowIt)
{
    const SharedLinkCase& c = GetParam();
    TempDir dir;
    const std::string victim = dir.File("victim.conf"), shared = dir.File("shared");
    const std::string link = shared + "/report.png";
    ASSERT_EQ(Write(victim, "precious"), 0);
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    // mkdir's mode is cut by the umask, 0777 to 0755 under 022, which would lose the write bit for
    // others that the rule depends on. chmod sets the mode as given.
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    const uid_t self = ::geteuid();
    // lchown changes the link's own owner; chown would follow it and give away the victim. A group
    // of -1 leaves the group alone. The owners are set last, when the folder and link exist.
    if ((!c.folderOurs && ::chown(shared.c_str(), kNobody, static_cast<gid_t>(-1)) != 0) ||
        ::lchown(link.c_str(), c.linkOwner ? c.linkOwner : self, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "only root can give files to another user: " << std::strerror(errno);
    const std::string written = c.chained ? dir.File("mine.png") : link;
    if (c.chained) { ASSERT_EQ(::symlink(link.c_str(), written.c_str()), 0); }

    for (bool unnamed : {true, false}) {
        // The texts differ per pass, so a second write that did nothing can't pass on the first
        // one's result.
        const int reason = Write(written, unnamed ? "new" : "newer", unnamed);
        if (c.followed) {
            EXPECT_EQ(reason, 0) << WriteFailureText(reason);
            EXPECT_EQ(Text(victim), unnamed ? "new" : "newer");
        } else {
            EXPECT_EQ(reason, SafeFileWriter::kForeignLink) << WriteFailureText(reason);
            EXPECT_EQ(Text(victim), "precious");
        }
    }
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // The link is the folder's only entry: neither way of writing left a temporary beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 1);
}

// A refusal needs all of it: the sticky bit, write permission for others, and a link owner who is
// neither the process nor the folder's owner. 0777 lacks the first and 01770 the second, so both
// are followed although the link is another user's.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedFolderLink,
    ::testing::Values(
        // /tmp, the case of the rule: root writing through nobody's link.
        SharedLinkCase{"AnotherUsersLinkInAStickyFolderForAll", 01777, true, kNobody, false, false},
        SharedLinkCase{"ReachedThroughALinkOfOurOwn", 01777, true, kNobody, true, false},
        SharedLinkCase{"AThirdUsersLinkInAnotherUsersStickyFolder", 01777, false, kThirdUser, false, false},
        SharedLinkCase{"OurOwnLinkInAnotherUsersStickyFolder", 01777, false, 0, false, true},
        SharedLinkCase{"TheFolderOwnersLink", 01777, false, kNobody, false, true},
        SharedLinkCase{"AnotherUsersLinkWithoutTheStickyBit", 0777, true, kNobody, false, true},
        SharedLinkCase{"AnotherUsersLinkInAStickyFolderOnlyItsGroupWrites", 01770, true, kNobody, false, true}),
    [](const ::testing::TestParamInfo<SharedLinkCase>& info) { return std::string(info.param.name); });
