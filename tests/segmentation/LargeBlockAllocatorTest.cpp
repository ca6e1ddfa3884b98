// SPDX-License-Identifier: MIT
#include "segmentation/GrowingArray.h"
#include "common/LargeBlockAllocator.h"
#include "document/ObjectModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace {

int64_t observed = 0;
void Observe(int64_t change) { observed += change; }

}  // namespace

// A vector that grows through small blocks into mapped ones keeps its elements, and
// every mapped byte is returned, in whole pages, when it goes.
TEST(LargeBlockAllocator, GrowsIntoMappedBlocksAndReturnsThem)
{
    const int64_t before = LargeBlockLiveBytes();
    observed = 0;
    SetLargeBlockObserver(Observe);
    {
        LargeBlockVector<int32_t> values;
        const int32_t count = static_cast<int32_t>(3 * kLargeBlockBytes / sizeof(int32_t)) + 17;
        for (int32_t i = 0; i < count; ++i) values.push_back(i);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(values.data()) % 4096, 0u);
        const int64_t held = LargeBlockLiveBytes() - before;
        EXPECT_GE(held, static_cast<int64_t>(values.capacity() * sizeof(int32_t)));
        EXPECT_EQ(held % 4096, 0);
        EXPECT_EQ(observed, held);
        int32_t wrong = 0;
        for (int32_t i = 0; i < count; ++i) wrong += values[static_cast<size_t>(i)] != i;
        EXPECT_EQ(wrong, 0);
    }
    SetLargeBlockObserver(nullptr);
    EXPECT_EQ(LargeBlockLiveBytes(), before);
    EXPECT_EQ(observed, 0);
}

TEST(LargeBlockAllocator, SmallBlocksStayOnTheHeap)
{
    const int64_t before = LargeBlockLiveBytes();
    LargeBlockVector<int32_t> values(1000, 7);
    EXPECT_EQ(LargeBlockLiveBytes(), before);
}

// A list whose runs fill a mapped block copies into blocks of its own.
TEST(LargeBlockAllocator, CopiedListOwnsItsRuns)
{
    const size_t count = kLargeBlockBytes / sizeof(RunRecord) + 1;
    ObjectList copy;
    {
        ObjectParts object;
        for (size_t i = 0; i < count; ++i) object.runs.emplace_back(static_cast<int32_t>(i), 4, 8, 0);
        ObjectList list;
        list.push_back(object);
        copy = list;
    }
    ASSERT_EQ(copy.size(), 1u);
    ASSERT_EQ(copy[0].runs.size(), count);
    EXPECT_EQ(copy[0].runs[count / 2].row, static_cast<int32_t>(count / 2));
    EXPECT_EQ(copy[0].runs.back().pixels, (std::vector<PixelPos>{{static_cast<int32_t>(count - 1), 4},
                                                                 {static_cast<int32_t>(count - 1), 5},
                                                                 {static_cast<int32_t>(count - 1), 6},
                                                                 {static_cast<int32_t>(count - 1), 7},
                                                                 {static_cast<int32_t>(count - 1), 8}}));
}

namespace {

constexpr size_t kMB = size_t{1} << 20;

char* Allocate(size_t bytes) { return LargeBlockAllocator<char>().allocate(bytes); }
void Release(char* block, size_t bytes) { LargeBlockAllocator<char>().deallocate(block, bytes); }

}  // namespace

// A freed block comes back for the next request of its size, and is not counted as
// held while it waits.
TEST(LargeBlockCache, FreedBlockServesTheNextRequestOfItsSize)
{
    ReleaseCachedLargeBlocks();
    const int64_t before = LargeBlockLiveBytes();
    char* first = Allocate(9 * kMB);
    first[0] = 1;
    Release(first, 9 * kMB);
    EXPECT_EQ(LargeBlockLiveBytes(), before);
    EXPECT_EQ(LargeBlockCachedBytes(), 9 * kMB);
    char* second = Allocate(9 * kMB - 100);  // the same whole pages
    EXPECT_EQ(second, first);
    EXPECT_EQ(LargeBlockCachedBytes(), 0u);
    second[9 * kMB - 101] = 2;  // all of it is there
    Release(second, 9 * kMB - 100);
    ReleaseCachedLargeBlocks();
    EXPECT_EQ(LargeBlockCachedBytes(), 0u);
}

// A request takes the smallest kept block that holds it, cut to its size, but never
// one twice its size or more: that one waits for its own size to be asked for again.
TEST(LargeBlockCache, SmallRequestLeavesAMuchLargerBlock)
{
    ReleaseCachedLargeBlocks();
    char* large = Allocate(40 * kMB);
    char* middle = Allocate(12 * kMB);
    Release(large, 40 * kMB);
    Release(middle, 12 * kMB);
    char* small = Allocate(8 * kMB);  // takes the 12 MB block, cut to 8 MB
    EXPECT_EQ(small, middle);
    EXPECT_EQ(LargeBlockCachedBytes(), 40 * kMB);
    char* other = Allocate(8 * kMB);  // 40 MB is too large to cut
    EXPECT_NE(other, large);
    EXPECT_EQ(LargeBlockCachedBytes(), 40 * kMB);
    EXPECT_EQ(Allocate(40 * kMB), large);
    Release(large, 40 * kMB);
    Release(small, 8 * kMB);
    Release(other, 8 * kMB);
    ReleaseCachedLargeBlocks();
}

// Beyond its block count or its bytes the cache drops the oldest blocks.
TEST(LargeBlockCache, DropsTheOldestBlocksBeyondItsLimits)
{
    using large_block::BlockCache;
    ReleaseCachedLargeBlocks();
    std::vector<char*> blocks;
    for (size_t i = 0; i <= BlockCache::kMaxBlocks; ++i) blocks.push_back(Allocate(4 * kMB));
    for (char* block : blocks) Release(block, 4 * kMB);
    EXPECT_EQ(LargeBlockCachedBytes(), BlockCache::kMaxBlocks * 4 * kMB);
    EXPECT_EQ(Allocate(4 * kMB), blocks[1]);  // the oldest kept one: blocks[0] went
    Release(blocks[1], 4 * kMB);

    ReleaseCachedLargeBlocks();
    const size_t third = BlockCache::kMaxBytes / 3 + 2 * kMB;  // two fit, three do not
    char* a = Allocate(third);
    char* b = Allocate(third);
    char* c = Allocate(third);
    Release(a, third);
    Release(b, third);
    Release(c, third);
    EXPECT_EQ(LargeBlockCachedBytes(), 2 * large_block::MappedSize(third));
    char* again = Allocate(third);
    EXPECT_NE(again, a);  // the first went when the third came
    Release(again, third);
    ReleaseCachedLargeBlocks();
}

#if defined(__linux__)
// Without the offer, a kept block comes back as it was left: its pages were never
// handed to the system, which could have taken them (and made them read as zeros).
TEST(LargeBlockCache, BlockKeptWithoutTheOfferKeepsItsContents)
{
    ReleaseCachedLargeBlocks();
    OfferCachedLargeBlockPages(false);
    char* block = Allocate(6 * kMB);
    for (size_t i = 0; i < 6 * kMB; i += large_block::kPage)
        block[i] = static_cast<char>(1 + i / large_block::kPage % 100);
    Release(block, 6 * kMB);
    char* again = Allocate(6 * kMB);
    ASSERT_EQ(again, block);
    size_t changed = 0;
    for (size_t i = 0; i < 6 * kMB; i += large_block::kPage)
        changed += again[i] != static_cast<char>(1 + i / large_block::kPage % 100);
    EXPECT_EQ(changed, 0u);
    Release(again, 6 * kMB);
    OfferCachedLargeBlockPages(true);
    ReleaseCachedLargeBlocks();
}

// A reader that lets go of what it has read: the released whole pages read as zeros,
// everything past them keeps its value, and a shorter release after a longer one
// gives back nothing more.
TEST(GrowingArray, ReleasedPrefixReadsAsZerosAndTheRestStays)
{
    GrowingArray<uint32_t> values;
    const size_t count = 3 * kMB / sizeof(uint32_t);  // a mapping of its own
    uint32_t* at = values.Reserve(count);
    for (size_t i = 0; i < count; ++i) at[i] = static_cast<uint32_t>(i + 1);
    values.Commit(count);
    constexpr size_t kPerPage = large_block::kPage / sizeof(uint32_t);
    const struct {
        size_t release;
        size_t zeros;  // values at the start that read as zeros afterwards
    } steps[] = {
        {kPerPage / 2, 0}, {3 * kPerPage + 7, 3 * kPerPage}, {kPerPage, 3 * kPerPage}, {10 * kPerPage, 10 * kPerPage}};
    for (const auto& step : steps) {
        values.ReleasePrefix(step.release);
        size_t wrong = 0;
        for (size_t i = 0; i < count; ++i) wrong += values[i] != (i < step.zeros ? 0u : static_cast<uint32_t>(i + 1));
        EXPECT_EQ(wrong, 0u) << "after releasing " << step.release;
    }
}
#endif
