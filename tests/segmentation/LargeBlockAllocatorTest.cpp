#include "segmentation/LargeBlockAllocator.h"
#include "segmentation/ObjectModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace {

int64_t observed = 0;
void Observe(int64_t change) { observed += change; }

}  // namespace

// A vector that grows through small blocks into mapped ones keeps its elements, and
// every mapped byte is returned, in whole 2 MB pages, when it goes.
TEST(LargeBlockAllocator, GrowsIntoMappedBlocksAndReturnsThem)
{
    const int64_t before = LargeBlockLiveBytes();
    observed = 0;
    SetLargeBlockObserver(Observe);
    {
        LargeBlockVector<int32_t> values;
        const int32_t count = static_cast<int32_t>(3 * kLargeBlockBytes / sizeof(int32_t)) + 17;
        for (int32_t i = 0; i < count; ++i) values.push_back(i);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(values.data()) % (uintptr_t{2} << 20), 0u);
        const int64_t held = LargeBlockLiveBytes() - before;
        EXPECT_GE(held, static_cast<int64_t>(values.capacity() * sizeof(int32_t)));
        EXPECT_EQ(held % (int64_t{2} << 20), 0);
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

// An object whose runs fill a mapped block copies into blocks of its own.
TEST(LargeBlockAllocator, CopiedObjectOwnsItsRuns)
{
    const size_t count = kLargeBlockBytes / sizeof(CLine) + 1;
    CRally copy;
    {
        CRally object;
        object.runs.resize(count);
        for (size_t i = 0; i < count; ++i) object.runs[i].row = static_cast<int32_t>(i);
        object.runs.back().pixels = PixelList::Run(3, 4, 5);
        copy = object;
    }
    ASSERT_EQ(copy.runs.size(), count);
    EXPECT_EQ(copy.runs[count / 2].row, static_cast<int32_t>(count / 2));
    EXPECT_EQ(copy.runs.back().pixels, (std::vector<PixelPos>{{3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}}));
}
