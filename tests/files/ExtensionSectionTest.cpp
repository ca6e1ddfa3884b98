// SPDX-License-Identifier: MIT
#include "files/ExtensionChunkTags.h"
#include "files/ExtensionSection.h"
#include "files/MeasurementFile.h"

#include "files/MeasurementFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Checks the optional section that follows the described part of a measurement file: how it is
// laid out, what survives a round trip, and what is kept and reported when it is damaged. Fixture
// writes one small measurement with a given section into memory, Parse reads the bytes back, and
// ExpectDescribedPart compares the rest with what was written. Writing with an empty section gives
// the described part alone, and its size tells the tests where the section starts.
const SegmentationParams kParams{250, 100, 5000, 3, 900, -1};
// Has to stay outside the known tags: the tests count on one UnknownChunk problem for it, and the
// last test checks IsKnownChunkTag against it.
constexpr uint32_t kFutureTag = ChunkTag("ZZ9a");  // what a later build might add

struct Fixture {
    Fixture() : block(MakeTestBlock(3, 2, 4)) {}
    ~Fixture() { ReleaseImageBlock(block); }
    std::vector<uint8_t> Bytes(const ExtensionSection& section) const
    {
        VectorSink sink;
        EXPECT_TRUE(WriteMeasurement(sink, block, kParams, {Tangent(0, 1)}, {MakeChain({{1, 1}, {2, 0}})}, section));
        return sink.bytes;
    }
    ImageBlock block;
};

// One known chunk of 3 payload bytes and one unknown of 5. With the 39-byte signature, 16 bytes
// around each payload and the 16-byte end chunk, the section takes 39 + 19 + 21 + 16 = 95 bytes.
ExtensionSection TwoChunks()
{
    ExtensionSection s;
    s.Set(kCalibrationNameTag, {'1', '0', 'x'});
    s.Set(kFutureTag, {0, 1, 2, 3, 255});
    return s;
}

MeasurementContent Parse(const std::vector<uint8_t>& bytes)
{
    MeasurementContent read;
    EXPECT_EQ(ParseMeasurement(bytes.data(), bytes.size(), read), FileResult::Ok);
    return read;
}

// The described part as the reader of the described format sees it.
void ExpectDescribedPart(const MeasurementContent& read, const Fixture& f)
{
    // memcmp reads f.block.length bytes from both blocks, so a differing length has to end the
    // comparison first.
    ASSERT_EQ(read.block.length, f.block.length);
    EXPECT_EQ(std::memcmp(read.block.data, f.block.data, f.block.length), 0);
    EXPECT_EQ(read.params, kParams);
    EXPECT_EQ(read.pairs, (std::vector<TangentPair>{{0, 1}}));
    EXPECT_EQ(read.chains, (std::vector<StoredChain>{{{1, 1}, {2, 0}}}));
}

}  // namespace

TEST(ExtensionSection, EmptySectionWritesNothing)
{
    Fixture f;
    EXPECT_EQ(f.Bytes({}), f.Bytes(ExtensionSection{}));
    // An empty section adds neither its signature nor an end chunk, so the file stops where the
    // described part does.
    EXPECT_EQ(f.Bytes({}).size(), 243 + f.block.length + 8 + 8 + 16);
    EXPECT_TRUE(Parse(f.Bytes({})).extension.Empty());
}

TEST(ExtensionSection, LaysOutSignatureTaggedChunksAndEndChunk)
{
    Fixture f;
    ExtensionSection s;
    s.Set(kFutureTag, {7, 8});
    const std::vector<uint8_t> described = f.Bytes({});
    const std::vector<uint8_t> bytes = f.Bytes(s);
    // A chunk costs 4 tag bytes, 8 length bytes and 4 closing bytes around its payload: 18 bytes
    // for the 2-byte payload here and 16 for the empty end chunk. A wrong size stops the test
    // before the fixed offsets below are read.
    ASSERT_EQ(bytes.size(), described.size() + 39 + (12 + 2 + 4) + (12 + 4));
    EXPECT_TRUE(std::equal(described.begin(), described.end(), bytes.begin()));
    const uint8_t* section = bytes.data() + described.size();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(section)), "{5E2C8A17-94B3-4D6F-A0E1-7B3C9D2F6A48}");
    EXPECT_EQ(section[38], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(section + 39), 4), "ZZ9a");
    EXPECT_EQ(GetU64(section + 43), 2u);
    EXPECT_EQ(section[51], 7);
    EXPECT_EQ(section[52], 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(section + 57), 4), "END ");
    EXPECT_EQ(GetU64(section + 61), 0u);
}

TEST(ExtensionSection, RoundTripKeepsKnownAndUnknownChunksAndRewritesTheSameBytes)
{
    Fixture f;
    const std::vector<uint8_t> bytes = f.Bytes(TwoChunks());
    const MeasurementContent read = Parse(bytes);
    ExpectDescribedPart(read, f);
    EXPECT_EQ(read.extension.chunks, TwoChunks().chunks);
    EXPECT_TRUE(read.extension.unreadable.empty());
    ASSERT_EQ(read.extension.problems.size(), 1u);  // the unknown chunk is reported, not dropped
    EXPECT_EQ(read.extension.problems[0].kind, ExtensionProblem::Kind::UnknownChunk);
    EXPECT_EQ(read.extension.problems[0].tag, kFutureTag);
    EXPECT_EQ(f.Bytes(read.extension), bytes);
}

TEST(ExtensionSection, ReaderOfTheDescribedFormatSeesTheSamePartAsWithoutTheSection)
{
    Fixture f;
    const std::vector<uint8_t> with = f.Bytes(TwoChunks());
    const std::vector<uint8_t> without = f.Bytes({});
    // The described part ends at the same closing signature, byte for byte.
    ASSERT_GT(with.size(), without.size());
    // This form of std::equal doesn't check the second range's length, which is why the size is
    // asserted before it.
    EXPECT_TRUE(std::equal(without.begin(), without.end(), with.begin()));
    ExpectDescribedPart(Parse(with), f);
    TempDir dir;
    WriteAllBytes(dir.File("x.msf"), with);
    MeasurementContent fromFile;
    ASSERT_EQ(ReadMeasurementFile(dir.File("x.msf"), fromFile), FileResult::Ok);
    ExpectDescribedPart(fromFile, f);
    EXPECT_EQ(fromFile.extension.chunks, TwoChunks().chunks);
}

TEST(ExtensionSection, DamagedDescribedPartRefusesTheFileBeforeTheSectionIsRead)
{
    Fixture f;
    std::vector<uint8_t> bytes = f.Bytes(TwoChunks());
    bytes[38] ^= 1;  // the first signature's zero byte
    MeasurementContent read;
    // Put in before the call to show that a refused file leaves the caller's extension as it was.
    read.extension.Set(kFutureTag, {1});
    EXPECT_EQ(ParseMeasurement(bytes.data(), bytes.size(), read), FileResult::BadFormat);
    EXPECT_EQ(read.extension.chunks, (std::vector<ExtensionChunk>{{kFutureTag, {1}}}));
}

// A cut anywhere in the section or a bit flipped anywhere in it: the described
// part opens, the damage is reported, every byte after the last sound chunk is
// kept, and saving again keeps them (inside a "KEPT" chunk) until dropped.
TEST(ExtensionSection, CutOrFlippedSectionKeepsTheDescribedPartAndEveryByte)
{
    Fixture f;
    const std::vector<uint8_t> whole = f.Bytes(TwoChunks());
    const size_t start = f.Bytes({}).size();
    std::vector<std::vector<uint8_t>> damaged;
    // Starts at start + 1, since a cut at start leaves no section at all and so no damage to
    // report. Cuts after 58 and 79 section bytes fall just behind the first and second chunk.
    for (size_t cut = start + 1; cut < whole.size(); ++cut) damaged.emplace_back(whole.begin(), whole.begin() + cut);
    // Flips the lowest and the highest bit of each section byte in turn, 190 files for the 95
    // bytes.
    for (size_t at = start; at < whole.size(); ++at)
        for (uint8_t bit : {0x01, 0x80}) {
            damaged.push_back(whole);
            damaged.back()[at] ^= bit;
        }
    for (const std::vector<uint8_t>& bytes : damaged) {
        SCOPED_TRACE(testing::Message() << "size " << bytes.size());
        const MeasurementContent read = Parse(bytes);
        ExpectDescribedPart(read, f);
        const ExtensionSection& s = read.extension;
        ASSERT_FALSE(s.problems.empty());
        // The last problem describes the damage; the unknown chunk, where it was still sound, put
        // its own report before it.
        const ExtensionProblem::Kind kind = s.problems.back().kind;
        if (kind == ExtensionProblem::Kind::MissingEnd) {
            // Cut just after a sound chunk: nothing is left to keep, and the cut is still reported.
            EXPECT_TRUE(s.unreadable.empty());
            continue;
        }
        EXPECT_TRUE(kind == ExtensionProblem::Kind::DamagedChunk || kind == ExtensionProblem::Kind::ForeignBytes);
        ASSERT_FALSE(s.unreadable.empty());
        EXPECT_TRUE(s.KeepsUnreadable());
        // Sound chunks before the damage, then the unreadable rest, cover the section exactly.
        size_t soundBytes = kind == ExtensionProblem::Kind::ForeignBytes ? 0 : 39;
        // Each sound chunk adds its payload and the 16 bytes around it. A flip in the second chunk
        // gives 39 + 19 = 58 sound bytes and 37 unreadable ones, 95 together. With foreign bytes
        // the signature wasn't recognised, so the count starts at 0 and the whole section is
        // unreadable.
        for (const ExtensionChunk& c : s.chunks) soundBytes += 16 + c.payload.size();
        EXPECT_EQ(soundBytes + s.unreadable.size(), bytes.size() - start);
        EXPECT_TRUE(std::equal(s.unreadable.begin(), s.unreadable.end(), bytes.end() - s.unreadable.size()));

        const MeasurementContent again = Parse(f.Bytes(s));
        ASSERT_NE(again.extension.Find(kKeptBytesTag), nullptr);
        EXPECT_EQ(again.extension.Find(kKeptBytesTag)->payload, s.unreadable);
        EXPECT_TRUE(again.extension.KeepsUnreadable());

        ExtensionSection dropped = s;
        dropped.DropUnreadable();
        EXPECT_FALSE(dropped.KeepsUnreadable());
        EXPECT_FALSE(Parse(f.Bytes(dropped)).extension.KeepsUnreadable());
    }
}

TEST(ExtensionSection, ForeignAndTrailingBytesAreKeptAndReported)
{
    Fixture f;
    struct Case {
        const char* name;
        std::vector<uint8_t> after;  // appended to the described part
        ExtensionProblem::Kind kind;
    };
    std::vector<uint8_t> sound = f.Bytes(TwoChunks());
    sound.erase(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(f.Bytes({}).size()));
    std::vector<uint8_t> trailing = sound;
    trailing.insert(trailing.end(), {'t', 'a', 'i', 'l'});
    // The two foreign cases lie on either side of the 39-byte signature: 3 bytes can't hold one,
    // and 100 bytes could but don't.
    const Case cases[] = {
        {"short_foreign", {'x', 0, 0xFF}, ExtensionProblem::Kind::ForeignBytes},
        {"long_foreign", std::vector<uint8_t>(100, 'q'), ExtensionProblem::Kind::ForeignBytes},
        {"after_end_chunk", trailing, ExtensionProblem::Kind::TrailingBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = f.Bytes({});
        bytes.insert(bytes.end(), c.after.begin(), c.after.end());
        const MeasurementContent read = Parse(bytes);
        ExpectDescribedPart(read, f);
        ASSERT_FALSE(read.extension.problems.empty());
        EXPECT_EQ(read.extension.problems.back().kind, c.kind);
        EXPECT_FALSE(DescribeProblem(read.extension.problems.back()).empty());
        const size_t kept = c.kind == ExtensionProblem::Kind::TrailingBytes ? 4 : c.after.size();
        EXPECT_EQ(read.extension.unreadable, std::vector<uint8_t>(c.after.end() - kept, c.after.end()));
    }
}

TEST(ExtensionSection, SetReplacesOneChunkPerTagAndRemoveDropsIt)
{
    ExtensionSection s = TwoChunks();
    s.chunks.push_back({kCalibrationNameTag, {9}});  // a second one, as a file might hold
    // The chunks are now calibration name, future, calibration name. Set puts the new payload in
    // the first place and removes the second entry, so the order of the rest stays.
    s.Set(kCalibrationNameTag, {'4', '0'});
    EXPECT_EQ(s.chunks,
              (std::vector<ExtensionChunk>{{kCalibrationNameTag, {'4', '0'}}, {kFutureTag, {0, 1, 2, 3, 255}}}));
    s.Remove(kFutureTag);
    EXPECT_EQ(s.Find(kFutureTag), nullptr);
    // The space ends the hex escape, so the tag is the four bytes A, 1, space and z; only the
    // unprintable one is written out as an escape.
    EXPECT_EQ(ChunkTagText(ChunkTag("A\x01 z")), "A\\x01 z");
    EXPECT_TRUE(IsKnownChunkTag(kFreeMeasurementsTag));
    EXPECT_FALSE(IsKnownChunkTag(kFutureTag));
}
