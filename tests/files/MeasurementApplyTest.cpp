// SPDX-License-Identifier: MIT
#include "files/MeasurementApply.h"

#include "files/MeasurementFixtures.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"

#include <gtest/gtest.h>

namespace {

// Applies measurement content to a live document and checks what is replaced, rebuilt, dropped or
// kept. A small image with two known squares makes the segmentation predictable, so stored pairs
// and points can be matched to objects 0 and 1. The second test runs open and save twice through
// real files to show that the rebuilt state is stable.
constexpr int32_t kWidth = 16;
constexpr int32_t kHeight = 10;

// An 8-bit gray image (colour table i → (i, i, i)), black, with two white 3 × 3
// squares, x 2..4 / y 2..4 and x 10..12 / y 5..7 (y from the top row); their
// centres are (3, 3) and (11, 6).
ImageBlock TwoSquares()
{
    return TestBitmap(kWidth, kHeight, 8).GrayTable().FillRect(2, 2, 3, 3, 255).FillRect(10, 5, 3, 3, 255).Release();
}

}  // namespace

TEST(ApplyMeasurement, ReplacesImageSegmentsAndRebuildsTheDimensions)
{
    // The document starts with another image, a chain, a tangent and a pending index, so leftovers
    // would be noticed after the apply.
    MeasurementDocument state{UniqueImageBlock(MakeTestBlock(4, 4))};
    state.dimensions.chains = {Chain{ChainElement{1, 1, 1, 1}}};
    state.dimensions.tangents = {TangentRecord{}};
    state.dimensions.pendingFirst = 2;

    MeasurementContent content;
    content.block = TwoSquares();
    // Noted before the move: the document must take over this very buffer, not a copy of it.
    uint8_t* fresh = content.block.data;
    const size_t freshLength = content.block.length;
    content.params = SegmentationParams{255, 200, 100, 1, 100, 1};
    // Only (0, 1) names two different existing objects.
    content.pairs = {{0, 1}, {1, 1}, {-1, 0}, {0, 2}};
    // (4, 4) repeats the first square's centre and (0, 0) lies on no object: both dropped.
    content.chains = {{{3, 3}, {4, 4}, {0, 0}, {11, 6}}, {}};

    ApplyMeasurement(state, std::move(content));

    EXPECT_EQ(state.Block().data, fresh);
    EXPECT_EQ(state.Block().length, freshLength);
    // Reading `content` after the move is intended: it must have given up the block, or two owners
    // would hold one buffer.
    EXPECT_FALSE(content.block);
    ASSERT_TRUE(state.Image());
    EXPECT_EQ(state.ImageHeight(), kHeight);
    EXPECT_EQ(state.objectSet.Params(), (SegmentationParams{255, 200, 100, 1, 100, 1}));
    ASSERT_EQ(state.objectSet.objects.size(), 2u);

    ASSERT_FALSE(state.dimensions.tangents.empty());
    // The number of tangents is left open; what matters is that each one joins objects 0 and 1.
    // Index 2 is out of range with two objects.
    for (const TangentRecord& t : state.dimensions.tangents) {
        EXPECT_EQ(t.firstIndex, 0);
        EXPECT_EQ(t.secondIndex, 1);
    }
    // The empty second chain survives as an empty chain instead of being removed.
    ASSERT_EQ(state.dimensions.chains.size(), 2u);
    const Chain expected{ChainElement{3, 3, 3, 3}, ChainElement{11, 6, 11, 6}};
    EXPECT_EQ(state.dimensions.chains[0], expected);
    EXPECT_TRUE(state.dimensions.chains[1].empty());
    // The pending index set before the apply is kept, unlike the chains and tangents.
    EXPECT_EQ(state.dimensions.pendingFirst, 2);
}

// Opening a saved measurement and saving it again, unchanged, writes the same file.
TEST(ApplyMeasurement, SavingAnOpenedMeasurementWritesTheSameFile)
{
    TempDir dir;
    // A failed ASSERT returns from the lambda only, not from the test, and needs the lambda to
    // return void.
    auto openInto = [](MeasurementDocument& state, const std::string& path) {
        MeasurementContent content;
        ASSERT_EQ(ReadMeasurementFile(path, content), FileResult::Ok);
        ApplyMeasurement(state, std::move(content));
    };
    auto save = [](const MeasurementDocument& state, const std::string& path) {
        ASSERT_EQ(WriteMeasurementFile(path, state.Block(), state.objectSet.Params(), state.dimensions.tangents,
                                       state.dimensions.chains),
                  FileResult::Ok);
    };
    ImageBlock image = TwoSquares();
    const SegmentationParams params{255, 200, 100, 1, 100, 1};
    const WriteResult written =
        WriteMeasurementFile(dir.File("first.msf"), image, params, {Tangent(0, 1)}, {MakeChain({{11, 6}, {3, 3}})});
    // Released before the assertion, since a failing ASSERT leaves the test at once and would leak
    // the block.
    ReleaseImageBlock(image);
    ASSERT_EQ(written, FileResult::Ok);

    MeasurementDocument first, second;
    openInto(first, dir.File("first.msf"));
    save(first, dir.File("saved.msf"));
    openInto(second, dir.File("saved.msf"));
    save(second, dir.File("again.msf"));

    // Without this, two empty tangent lists would also compare equal below.
    EXPECT_FALSE(first.dimensions.tangents.empty());
    EXPECT_EQ(second.dimensions.tangents, first.dimensions.tangents);
    EXPECT_EQ(second.dimensions.chains, first.dimensions.chains);
    // The comparison starts at the first save from a document, because first.msf holds a hand-made
    // tangent record rather than rebuilt ones.
    EXPECT_EQ(ReadAllBytes(dir.File("again.msf")), ReadAllBytes(dir.File("saved.msf")));
}
