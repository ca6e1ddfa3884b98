// SPDX-License-Identifier: MIT
#include "files/AtomicFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drives atomic file replacement on real files in temporary folders, checking results both by
// return code and by what is left on disk. Patterned bytes go through a producer that feeds the
// sink piece by piece. Successful writes must land complete; writes cut by a byte limit or a
// failing producer must leave the earlier content. Further tests cover permission bits, symbolic
// links and targets that can't be opened.
std::vector<uint8_t> Bytes(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    // The cast wraps modulo 256: with seed 3 the bytes run 3, 10, 17 and so on, repeating after
    // 256. Neighbours differ, so a lost or shifted small piece shows.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + 7 * i);
    return v;
}

// Writes `bytes` in pieces of `piece` bytes, as the file writers write their fields.
WriteResult WritePieces(const std::string& path, const std::vector<uint8_t>& bytes, size_t piece,
                        const AtomicWriteOptions& options = {})
{
    return WriteFileAtomically(
        path,
        [&](ByteSink& sink) {
            // The last piece may be shorter: 200000 bytes by 70000 go out as 70000, 70000 and
            // 60000. Empty input writes nothing yet still succeeds. `piece` must not be 0, or the
            // loop would not advance.
            for (size_t at = 0; at < bytes.size(); at += piece)
                if (!sink.Write(bytes.data() + at, std::min(piece, bytes.size() - at))) return false;
            return true;
        },
        options);
}

}  // namespace

struct PieceCase {
    size_t size;
    size_t piece;
};
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.size << " bytes in pieces of " << c.piece; }

class AtomicWrite : public ::testing::TestWithParam<PieceCase> {};

// Small field writes are buffered and large ones go straight through: both must land in order.
TEST_P(AtomicWrite, WritesEveryByteInOrder)
{
    TempDir dir;
    const std::vector<uint8_t> bytes = Bytes(GetParam().size, 3);
    ASSERT_EQ(WritePieces(dir.File("a.bin"), bytes, GetParam().piece), FileResult::Ok);
    EXPECT_EQ(ReadAllBytes(dir.File("a.bin")), bytes);
    EXPECT_EQ(dir.EntryCount(), 1u);  // no temporary left beside it
}

INSTANTIATE_TEST_SUITE_P(Pieces, AtomicWrite,
                         ::testing::Values(PieceCase{0, 1}, PieceCase{1000, 4}, PieceCase{200000, 8},
                                           PieceCase{200000, 70000}, PieceCase{300000, 65536}),
                         [](const auto& info) {
                             return std::to_string(info.param.size) + "BytesBy" + std::to_string(info.param.piece);
                         });

class FailedWrite : public ::testing::TestWithParam<uint64_t> {};

TEST_P(FailedWrite, LeavesThePreviousFileIntactAndNoTemporary)
{
    TempDir dir;
    const std::string path = dir.File("kept.bin");
    const std::vector<uint8_t> before = Bytes(5000, 1);
    ASSERT_EQ(WritePieces(path, before, 100), FileResult::Ok);

    // The new content differs from the old in seed and length, so even a partial overwrite would
    // show in the comparison below.
    EXPECT_EQ(WritePieces(path, Bytes(150000, 9), 8, AtomicWriteOptions{GetParam()}), FileResult::ShortWrite);
    EXPECT_EQ(ReadAllBytes(path), before);
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST_P(FailedWrite, CreatesNothingWhenThereWasNoFile)
{
    TempDir dir;
    EXPECT_EQ(WritePieces(dir.File("new.bin"), Bytes(150000, 9), 8, AtomicWriteOptions{GetParam()}),
              FileResult::ShortWrite);
    // Zero entries rules out both a partial target and a leftover temporary.
    EXPECT_EQ(dir.EntryCount(), 0u);
}

// Limits at the start, inside the first buffer, past a flushed buffer, one byte short of the end.
INSTANTIATE_TEST_SUITE_P(Limits, FailedWrite, ::testing::Values(0u, 1u, 4099u, 65536u + 3, 149999u),
                         [](const auto& info) { return "FullAfter" + std::to_string(info.param) + "Bytes"; });

TEST(AtomicWrite, ProducerFailureIsAShortWrite)
{
    TempDir dir;
    const std::string path = dir.File("kept.bin");
    ASSERT_EQ(WritePieces(path, Bytes(10, 1), 10), FileResult::Ok);
    // The two bytes are accepted first; `&& false` then makes the producer itself report failure,
    // with no sink error involved.
    EXPECT_EQ(WriteFileAtomically(path, [](ByteSink& sink) { return sink.Write("ab", 2) && false; }),
              FileResult::ShortWrite);
    EXPECT_EQ(ReadAllBytes(path), Bytes(10, 1));
}

TEST(AtomicWrite, KeepsThePermissionBitsOfTheReplacedFile)
{
    TempDir dir;
    const std::string path = dir.File("mode.bin");
    ASSERT_EQ(WritePieces(path, Bytes(10, 1), 10), FileResult::Ok);
    // 0604 is not what a new file gets under a common umask such as 022 (that gives 0644), so the
    // bits must come from the replaced file.
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    ASSERT_EQ(WritePieces(path, Bytes(20, 2), 10), FileResult::Ok);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(ReadAllBytes(path), Bytes(20, 2));
}

TEST(AtomicWrite, ReplacesTheFileBehindASymbolicLinkAndKeepsTheLink)
{
    TempDir dir;
    const std::string real = dir.File("real.bin");
    const std::string link = dir.File("link.bin");
    ASSERT_EQ(WritePieces(real, Bytes(10, 1), 10), FileResult::Ok);
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    ASSERT_EQ(WritePieces(link, Bytes(30, 5), 10), FileResult::Ok);
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and hide a link that had been replaced
    // by a regular file.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadAllBytes(real), Bytes(30, 5));
}

TEST(AtomicWrite, UnwritableTargetsFailToOpen)
{
    TempDir dir;
    EXPECT_EQ(WritePieces(dir.File("missing/a.bin"), Bytes(4, 1), 4), FileResult::OpenFailed);
    EXPECT_EQ(WritePieces(dir.Path(), Bytes(4, 1), 4), FileResult::OpenFailed);  // a folder
    EXPECT_EQ(WritePieces("", Bytes(4, 1), 4), FileResult::OpenFailed);
    if (::geteuid() != 0) {  // root may write anything
        const std::string locked = dir.File("locked.bin");
        ASSERT_EQ(WritePieces(locked, Bytes(4, 1), 4), FileResult::Ok);
        ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
        // Renaming over a file needs write permission on its folder, not on the file, so the
        // read-only target has to be refused explicitly.
        EXPECT_EQ(WritePieces(locked, Bytes(8, 2), 4), FileResult::OpenFailed);
        EXPECT_EQ(ReadAllBytes(locked), Bytes(4, 1));
    }
}
