// SPDX-License-Identifier: MIT
#include "files/MeasurementFile.h"

#include "files/MeasurementFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Pins down the measurement file format from both sides: exact bytes and sizes on writing, and
// exact content or an untouched target on reading. Most cases serialise a small image with a few
// tangents and chains into memory, then parse the bytes whole, cut short or with one field
// overwritten. Others go through real files to cover opening, failed saves and rewriting. The six
// parameters all differ and one is negative, so swapped fields or a lost sign would show.
const SegmentationParams kParams{250, 100, 5000, 3, 900, -1};

// Releases the block at scope end, also when a failed ASSERT leaves the test early. The guard must
// outlive each use of its block.
struct BlockGuard {
    ImageBlock block;
    ~BlockGuard() { ReleaseImageBlock(block); }
};

std::vector<uint8_t> Serialise(const ImageBlock& block, const SegmentationParams& params,
                               const std::vector<TangentRecord>& tangents, const std::vector<Chain>& chains)
{
    VectorSink sink;
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(WriteMeasurement(sink, block, params, tangents, chains));
    return sink.bytes;
}

// What a reader holds before a refused read: every part must stay as it is.
struct Sentinel {
    Sentinel()
    {
        content.block = MakeTestBlock(1, 1);
        // A borrowed pointer for comparison; the block stays with `content`.
        data = content.block.data;
        content.params = SegmentationParams{1, 2, 3, 4, 5, 6};
        content.pairs = {{7, 8}};
        content.chains = {{{9, 10}}, {}};
    }
    void ExpectUnchanged() const
    {
        EXPECT_EQ(content.block.data, data);
        // A 40-byte header, 8 bytes of colour table and one 4-byte row: 52 bytes.
        EXPECT_EQ(content.block.length, 40u + 8 + 4);
        EXPECT_EQ(content.params, (SegmentationParams{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(content.pairs, (std::vector<TangentPair>{{7, 8}}));
        EXPECT_EQ(content.chains, (std::vector<StoredChain>{{{9, 10}}, {}}));
    }
    MeasurementContent content;
    const uint8_t* data;
};

}  // namespace

TEST(MeasurementFile, FieldsAreWrittenInOrderLittleEndian)
{
    BlockGuard image{MakeTestBlock(2, 2, 3)};
    // 70000 doesn't fit in 16 bits and -1 needs its sign, so a field narrowed on the way out would
    // be caught.
    const std::vector<uint8_t> bytes = Serialise(image.block, kParams, {Tangent(1, 0), Tangent(-1, 70000)},
                                                 {MakeChain({{5, 6}, {-2, 3}}), MakeChain({})});
    ExpectedFile e;
    // The length field covers the 3 slack bytes too: 56 + 3 = 59.
    e.Signature().U64(image.block.length).Raw(image.block.data, image.block.length).Signature();
    e.I32(250).I32(100).I32(5000).I32(3).I32(900).I32(-1).Signature();
    e.U64(2).I32(1).I32(0).I32(-1).I32(70000).Signature();
    // Chain count 2, then each chain as its own point count and points; the empty chain is just
    // the final count of 0.
    e.U64(2).U64(2).I32(5).I32(6).I32(-2).I32(3).U64(0).Signature();
    EXPECT_EQ(bytes, e.bytes);
}

struct SizeCase {
    size_t tangents;
    std::vector<size_t> chainLengths;
};
// "3TangentsChains4And0And1", "0TangentsNoChain".
std::string SizeName(const SizeCase& c)
{
    std::string name = std::to_string(c.tangents) + "Tangents";
    if (c.chainLengths.empty()) return name + "NoChain";
    name += "Chains";
    // The separator comes before each length but the first. An empty list and a list holding one
    // empty chain get different names, as gtest needs unique ones: "0TangentsNoChain" and
    // "0TangentsChains0".
    for (size_t i = 0; i < c.chainLengths.size(); ++i) name += (i ? "And" : "") + std::to_string(c.chainLengths[i]);
    return name;
}
void PrintTo(const SizeCase& c, std::ostream* os) { *os << SizeName(c); }

class MeasurementFileSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MeasurementFileSize, Is243PlusNPlusEightPerCountAndPoint)
{
    BlockGuard image{MakeTestBlock(3, 2, 5)};
    std::vector<TangentRecord> tangents(GetParam().tangents, Tangent(0, 1));
    std::vector<Chain> chains;
    size_t points = 0;
    for (size_t k : GetParam().chainLengths) {
        chains.push_back(MakeChain(std::vector<PickedPoint>(k, PickedPoint{1, 1})));
        points += k;
    }
    // The fixed 243 bytes are five signatures of 39 (195), the image length (8), six parameters
    // (24) and the tangent and chain counts (8 each). Each tangent, chain count and point adds 8:
    // two tangents with chains of 4, 0 and 1 points give 8 * (2 + 3 + 5) = 80 more.
    const size_t expected = 243 + image.block.length + 8 * (tangents.size() + chains.size() + points);
    EXPECT_EQ(Serialise(image.block, kParams, tangents, chains).size(), expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, MeasurementFileSize,
                         ::testing::Values(SizeCase{0, {}}, SizeCase{3, {}}, SizeCase{0, {0}}, SizeCase{2, {4, 0, 1}}),
                         [](const auto& info) { return SizeName(info.param); });

TEST(MeasurementFile, RoundTripKeepsEverythingAndRewritesTheSameBytes)
{
    TempDir dir;
    BlockGuard image{MakeTestBlock(5, 3, 7)};  // slack after the rows is part of N
    // Bad entries (equal, negative, huge) are kept as read: the rebuild refuses them.
    const std::vector<TangentRecord> tangents{Tangent(0, 1), Tangent(2, 2), Tangent(-1, 3), Tangent(4, 1 << 30)};
    const std::vector<Chain> chains{MakeChain({{1, 2}, {3, 4}}), MakeChain({}), MakeChain({{-5, 70000}})};
    ASSERT_EQ(WriteMeasurementFile(dir.File("a.msf"), image.block, kParams, tangents, chains), FileResult::Ok);

    MeasurementContent read;
    ASSERT_EQ(ReadMeasurementFile(dir.File("a.msf"), read), FileResult::Ok);
    ASSERT_EQ(read.block.length, image.block.length);
    EXPECT_EQ(std::memcmp(read.block.data, image.block.data, image.block.length), 0);
    EXPECT_EQ(read.params, kParams);
    EXPECT_EQ(read.pairs, (std::vector<TangentPair>{{0, 1}, {2, 2}, {-1, 3}, {4, 1 << 30}}));
    EXPECT_EQ(read.chains, (std::vector<StoredChain>{{{1, 2}, {3, 4}}, {}, {{-5, 70000}}}));

    // Reading yields bare index pairs while writing takes full records, so the records are made
    // anew from the pairs. Equal files then show that the pairs carry all that the format stores
    // of a tangent.
    std::vector<TangentRecord> rereadTangents;
    for (const TangentPair& p : read.pairs) rereadTangents.push_back(Tangent(p.first, p.second));
    std::vector<Chain> rereadChains;
    for (const StoredChain& c : read.chains) rereadChains.push_back(MakeChain(c));
    ASSERT_EQ(WriteMeasurementFile(dir.File("b.msf"), read.block, read.params, rereadTangents, rereadChains),
              FileResult::Ok);
    EXPECT_EQ(ReadAllBytes(dir.File("b.msf")), ReadAllBytes(dir.File("a.msf")));
}

TEST(MeasurementFile, BytesAfterTheClosingSignatureAreIgnored)
{
    BlockGuard image{MakeTestBlock(2, 2)};
    std::vector<uint8_t> bytes = Serialise(image.block, kParams, {Tangent(0, 1)}, {MakeChain({{1, 1}})});
    // The tail mixes text, a zero and a high byte, so it can't pass for another signature or
    // count.
    bytes.insert(bytes.end(), {'x', 0, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    MeasurementContent read;
    ASSERT_EQ(ParseMeasurement(bytes.data(), bytes.size(), read), FileResult::Ok);
    EXPECT_EQ(read.params, kParams);
    EXPECT_EQ(read.chains, (std::vector<StoredChain>{{{1, 1}}}));
}

TEST(MeasurementFile, FileCutAtEveryOffsetIsRefusedAndChangesNothing)
{
    TempDir dir;
    BlockGuard image{MakeTestBlock(2, 2)};
    const std::vector<uint8_t> bytes =
        Serialise(image.block, kParams, {Tangent(0, 1), Tangent(1, 0)}, {MakeChain({{1, 1}, {2, 2}}), MakeChain({})});
    const std::string path = dir.File("cut.msf");
    // Runs from the empty file to one lacking just its last byte. Here the whole is 243 + 56 + 8 *
    // (2 + 2 + 2) = 347 bytes, so the cuts are 0 to 346.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        // Fresh sentinels for each cut, so damage from one round can't mask or cause a failure in
        // the next.
        Sentinel fromMemory, fromFile;
        EXPECT_EQ(ParseMeasurement(bytes.data(), cut, fromMemory.content), FileResult::BadFormat);
        fromMemory.ExpectUnchanged();
        WriteAllBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        // An empty or short file does open, so the answer is BadFormat and not OpenFailed.
        EXPECT_EQ(ReadMeasurementFile(path, fromFile.content), FileResult::BadFormat);
        fromFile.ExpectUnchanged();
    }
}

// A sound file with one field overwritten, at an offset relative to the block's end where given.
struct Corruption {
    const char* name;
    size_t offset;  // from the start, or from the first byte after the image block
    bool afterImage;
    std::vector<uint8_t> bytes;
};
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

std::vector<uint8_t> U64Bytes(uint64_t v)
{
    std::vector<uint8_t> b(8);
    // Least significant byte first, as the file stores its counts: 57 becomes 57 followed by seven
    // zeros.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    return b;
}

// Some counts are picked for their arithmetic: 2^61 entries of 8 bytes make 2^64, which wraps to 0
// in 64 bits, so a bounds check that multiplies first would let them through. Others are off by
// little: a length of 57 instead of 56 swallows the first byte of the next signature, and 39 is
// one short of the image header.
class MeasurementRefused : public ::testing::TestWithParam<Corruption> {};

TEST_P(MeasurementRefused, AsBadFormatWithoutChangingAnything)
{
    BlockGuard image{MakeTestBlock(2, 2)};  // N = 56
    std::vector<uint8_t> bytes =
        Serialise(image.block, kParams, {Tangent(0, 1)}, {MakeChain({{1, 1}}), MakeChain({{2, 2}})});
    const Corruption& c = GetParam();
    // 47 is the first signature (39) plus the length field (8), so with N = 56 the part after the
    // image starts at 103. The last byte of the closing signature is then 103 + 235 = 338, the end
    // of the 339-byte file.
    const size_t at = c.offset + (c.afterImage ? 47 + image.block.length : 0);
    // Keeps a wrong offset in the case table from writing past the buffer.
    ASSERT_LE(at + c.bytes.size(), bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    Sentinel s;
    EXPECT_EQ(ParseMeasurement(bytes.data(), bytes.size(), s.content), FileResult::BadFormat);
    s.ExpectUnchanged();
}

// After the image block: sig(39) params(24) sig(39) T(8) entry(8) sig(39) C(8) K(8) pt(8) K(8) pt(8) sig(39).
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasurementRefused,
    ::testing::Values(Corruption{"first_sig_nul", 38, false, {'x'}}, Corruption{"first_sig_char", 0, false, {'['}},
                      Corruption{"second_sig_nul", 38, true, {1}},
                      Corruption{"third_sig_nul", 39 + 24 + 38, true, {' '}},
                      Corruption{"fourth_sig_nul", 39 + 24 + 39 + 16 + 38, true, {0x80}},
                      Corruption{"closing_sig_nul", 39 + 24 + 39 + 16 + 39 + 8 + 32 + 38, true, {'0'}},
                      Corruption{"huge_n", 39, false, U64Bytes(std::numeric_limits<uint64_t>::max())},
                      Corruption{"n_past_end", 39, false, U64Bytes(1u << 20)},
                      Corruption{"n_a_little_too_long", 39, false, U64Bytes(57)},
                      Corruption{"n_below_header", 39, false, U64Bytes(39)},
                      Corruption{"huge_t", 39 + 24 + 39, true, U64Bytes(uint64_t(1) << 61)},
                      Corruption{"t_misaligned", 39 + 24 + 39, true, U64Bytes(2 + 100)},
                      Corruption{"huge_c", 39 + 24 + 39 + 16 + 39, true,
                                 U64Bytes(std::numeric_limits<uint64_t>::max() / 8)},
                      Corruption{"c_misaligned", 39 + 24 + 39 + 16 + 39, true, U64Bytes(3)},
                      Corruption{"huge_k", 39 + 24 + 39 + 16 + 39 + 8, true, U64Bytes(uint64_t(1) << 62)},
                      Corruption{"k_misaligned", 39 + 24 + 39 + 16 + 39 + 8, true, U64Bytes(2)},
                      // Header of the 2×2 block claims 3 rows, which need 12 bytes beyond N.
                      Corruption{"rows_beyond_n", 47 + 8, false, {3, 0, 0, 0}},
                      Corruption{"colour_table_beyond_n", 47 + 32, false, {200, 0, 0, 0}},
                      Corruption{"zero_width", 47 + 4, false, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<Corruption>& info) { return std::string(info.param.name); });

TEST(MeasurementFile, ReadBlockKeepsTheWholeStoredLength)
{
    BlockGuard image{MakeTestBlock(2, 2, 9)};
    const std::vector<uint8_t> bytes = Serialise(image.block, kParams, {}, {});
    MeasurementContent read;
    ASSERT_EQ(ParseMeasurement(bytes.data(), bytes.size(), read), FileResult::Ok);
    // The header accounts for 56 bytes; a reader that worked the length out from it would lose the
    // 9 slack bytes.
    EXPECT_EQ(read.block.length, 56u + 9);
    EXPECT_EQ(std::memcmp(read.block.data + 56, image.block.data + 56, 9), 0);
    EXPECT_TRUE(read.pairs.empty());
    EXPECT_TRUE(read.chains.empty());
}

TEST(MeasurementFile, MissingFileOrFolderFailsToOpen)
{
    TempDir dir;
    MeasurementContent read;
    EXPECT_EQ(ReadMeasurementFile(dir.File("none.msf"), read), FileResult::OpenFailed);
    // On Linux a folder can be opened for reading and fails only at the read, yet the result must
    // still be OpenFailed.
    EXPECT_EQ(ReadMeasurementFile(dir.Path(), read), FileResult::OpenFailed);
    EXPECT_FALSE(read.block);
}

TEST(MeasurementFile, FailedSaveLeavesThePreviousFileIntact)
{
    TempDir dir;
    const std::string path = dir.File("m.msf");
    BlockGuard first{MakeTestBlock(2, 2)};
    ASSERT_EQ(WriteMeasurementFile(path, first.block, kParams, {Tangent(0, 1)}, {}), FileResult::Ok);
    const std::vector<uint8_t> before = ReadAllBytes(path);

    BlockGuard second{MakeTestBlock(40, 30)};
    // No tangents, one chain count and one point: 8 + 8 = 16 beyond the fixed part and the image.
    const uint64_t whole = 243 + second.block.length + 16;
    // The limits fall before the first byte, on the last byte of the first signature, 100 bytes
    // into the image and one byte short of the end. The casts give the list a single element type,
    // which the range-for needs.
    for (uint64_t limit : {uint64_t(0), uint64_t(38), uint64_t(47 + 100), whole - 1}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(WriteMeasurementFile(path, second.block, kParams, {}, {MakeChain({{1, 1}})}, {limit}),
                  FileResult::ShortWrite);
        EXPECT_EQ(ReadAllBytes(path), before);
        EXPECT_EQ(dir.EntryCount(), 1u);
    }
    // A limit equal to the file size is enough: the failure starts when a byte would go beyond it.
    EXPECT_EQ(WriteMeasurementFile(path, second.block, kParams, {}, {MakeChain({{1, 1}})}, {whole}), FileResult::Ok);
    EXPECT_EQ(ReadAllBytes(path).size(), whole);
}

TEST(MeasurementContent, MovingHandsOverTheBlockOnce)
{
    MeasurementContent a;
    a.block = MakeTestBlock(1, 1);
    uint8_t* data = a.block.data;
    MeasurementContent b(std::move(a));
    EXPECT_EQ(b.block.data, data);
    // The moved-from content must be empty, or both destructors would release the same block.
    EXPECT_FALSE(a.block);
    ImageBlock taken = b.TakeBlock();
    EXPECT_EQ(taken.data, data);
    EXPECT_FALSE(b.block);
    // TakeBlock ends the ownership of `b`, so the test has to release the plain block itself.
    ReleaseImageBlock(taken);
}
