// SPDX-License-Identifier: MIT
// The measurement document owns the image block alone and keeps wrapper,
// objects and dimensions consistent with it.
#include "document/MeasurementDocument.h"

#include "support/TestBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exercises the hand-over of raw image blocks into owners and documents. A test keeps a plain copy
// of the released block, whose pointer stays comparable after ownership has moved on, so equal
// data pointers prove that the same block travelled rather than a duplicate. The document tests
// then swap blocks and check what follows the image, what outlives it and when watchers are told.
TEST(UniqueImageBlock, MovingHandsTheBlockOnAndLeavesTheSourceEmpty)
{
    const ImageBlock bitmap = TestBitmap(4, 2).Release();
    UniqueImageBlock first(bitmap);
    UniqueImageBlock second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get().data, bitmap.data);
    EXPECT_EQ(second.Get().length, bitmap.length);

    UniqueImageBlock third(TestBitmap(1, 1).Release());
    third = std::move(second);  // frees its own block, takes the other
    EXPECT_EQ(third.Get().data, bitmap.data);
    // Release gives up ownership without freeing, so the block has to go back through
    // ReleaseImageBlock at the end.
    ImageBlock released = third.Release();
    EXPECT_FALSE(third);
    EXPECT_EQ(released.data, bitmap.data);
    ReleaseImageBlock(released);
}

TEST(MeasurementDocument, WithoutAnImageHasNoWrapperAndNoHeight)
{
    const MeasurementDocument document;
    EXPECT_FALSE(document.HasImage());
    EXPECT_EQ(document.Image(), nullptr);
    EXPECT_EQ(document.Descriptor(), nullptr);
    EXPECT_EQ(document.ImageHeight(), 0);
    EXPECT_EQ(document.XPelsPerMeter(), 0);
}

TEST(MeasurementDocument, BuildsTheWrapperAndDescriptorOverItsBlock)
{
    // Resolution is 2000 by 1000, so the check for 2000 below can't pass on the vertical value.
    const MeasurementDocument document(UniqueImageBlock(TestBitmap(6, 3, 8).SetResolution(2000, 1000).Release()));
    ASSERT_NE(document.Image(), nullptr);
    EXPECT_EQ(document.Image()->Block().data, document.Block().data);
    ASSERT_NE(document.Descriptor(), nullptr);
    EXPECT_TRUE(document.Descriptor()->HasPixels());
    EXPECT_NE(document.Descriptor()->lpDib, document.Block().data) << "the descriptor reads the work copy";
    EXPECT_EQ(document.ImageHeight(), 3);
    EXPECT_EQ(document.XPelsPerMeter(), 2000);
}

// Objects and dimensions were measured on the old pixels, so they go with them. The parameters and
// pendingFirst must come through unchanged.
TEST(MeasurementDocument, ReplacingTheImageVoidsObjectsAndDimensionsButKeepsParametersAndThePendingPick)
{
    MeasurementDocument document(UniqueImageBlock(TestBitmap(4, 4).Release()));
    const SegmentationParams params{200, 10, 50, 2, 40, 1};
    document.objectSet.SetParams(params);
    document.objectSet.objects.push_back(ObjectParts{});
    document.objectSet.objects.push_back(ObjectParts{});
    document.dimensions.chains = {Chain{ChainElement{1, 1, 1, 1}}};
    document.dimensions.tangents = {TangentRecord{}};
    document.dimensions.pendingFirst = 2;

    const ImageBlock other = TestBitmap(9, 7).Release();
    document.ReplaceImage(UniqueImageBlock(other));

    EXPECT_EQ(document.Block().data, other.data);
    EXPECT_EQ(document.ImageHeight(), 7);
    EXPECT_TRUE(document.objectSet.objects.empty());
    EXPECT_TRUE(document.dimensions.chains.empty());
    EXPECT_TRUE(document.dimensions.tangents.empty());
    EXPECT_EQ(document.objectSet.Params(), params);
    EXPECT_EQ(document.dimensions.pendingFirst, 2);

    // An empty owner is a valid replacement: it takes the document back to having no image and no
    // wrapper.
    document.ReplaceImage(UniqueImageBlock());
    EXPECT_FALSE(document.HasImage());
    EXPECT_EQ(document.Image(), nullptr);
}

TEST(MeasurementDocument, TellsItsWatchersOfEachNewImageUntilTheyStop)
{
    MeasurementDocument document(UniqueImageBlock(TestBitmap(4, 2).Release()));
    std::vector<const uint8_t*> seen;  // the block each watcher found on being told
    int first = 0;
    int second = 0;
    // The address of a local serves as the watcher's key, which StopWatchingImage needs again; the
    // value of `first` is never used. Reading the block inside the callback shows that the
    // document already holds the new one when it tells its watchers.
    document.WatchImage(&first, [&] { seen.push_back(document.Block().data); });
    document.WatchImage(&second, [&] { ++second; });

    const ImageBlock other = TestBitmap(9, 7).Release();
    document.ReplaceImage(UniqueImageBlock(other));
    // Exchanging for an empty owner also counts as a new image, hence the nullptr in `seen`. The
    // old block stays alive in `kept`, so it can be put back below.
    UniqueImageBlock kept = document.ExchangeImage(UniqueImageBlock());
    EXPECT_EQ(kept.Get().data, other.data) << "an exchange hands the old block back";
    EXPECT_EQ(seen, (std::vector<const uint8_t*>{other.data, nullptr}));
    EXPECT_EQ(second, 2);

    document.StopWatchingImage(&first);
    document.ReplaceImage(std::move(kept));
    EXPECT_EQ(seen.size(), 2u) << "a watcher that stopped is not told";
    // Two calls came before the stop and one after it: removing one key leaves the other watcher
    // in place.
    EXPECT_EQ(second, 3);
}

}  // namespace
