// SPDX-License-Identifier: MIT
// The outline points per run of a row, by either bit count, against the points one by one.
#include "segmentation/RowOutlineCounts.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// A 3-row plane 200 pixels wide (four words a row): row 1 holds scattered object
// pixels, so that runs starting and ending anywhere meet set and clear bits.
struct NoisyPlane {
    static constexpr int32_t kWidth = 200;
    std::vector<uint8_t> rows[3];
    OutlinePlane plane{kWidth, 3};

    NoisyPlane()
    {
        std::mt19937 rng(7);
        for (auto& row : rows) {
            row.resize(kWidth);
            for (auto& px : row) px = (rng() % 3 == 0) ? 255 : 0;
        }
        for (int32_t r = 0; r < 3; ++r)
            plane.MarkRow(r, rows[r > 0 ? r - 1 : 0].data(), rows[r].data(), rows[r < 2 ? r + 1 : 2].data());
    }
};

uint32_t PointsOneByOne(const OutlinePlane& plane, int32_t row, const Span& run)
{
    uint32_t n = 0;
    plane.ForEachPoint(row, run.firstX, run.lastX, [&n](int32_t) { ++n; });
    return n;
}

}  // namespace

class RowOutlineCountsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ForcePlainRowCounts(GetParam()); }
    void TearDown() override { ForcePlainRowCounts(false); }
};

// Runs inside one word, across one and several word edges, clipped by the image's
// outer ring on either side, one pixel long and the whole row.
TEST_P(RowOutlineCountsTest, EveryRunCountsItsPoints)
{
    const NoisyPlane p;
    const std::vector<Span> runs = {{0, 0},     {0, 5},     {3, 60},    {60, 70},   {63, 64},   {64, 64}, {65, 127},
                                    {100, 190}, {127, 128}, {150, 199}, {199, 199}, {198, 199}, {1, 198}, {0, 199}};
    for (int32_t row = 0; row < 3; ++row) {
        std::vector<uint32_t> counts(runs.size(), 12345);
        CountRowOutlinePoints(p.plane, row, runs.data(), static_cast<uint32_t>(runs.size()), counts.data());
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(counts[i], PointsOneByOne(p.plane, row, runs[i]))
                << "row " << row << ", run " << runs[i].firstX << ".." << runs[i].lastX;
    }
    // Only the middle row has outline points; the noise gives it some in every word.
    std::vector<uint32_t> whole(1);
    const Span all{0, NoisyPlane::kWidth - 1};
    CountRowOutlinePoints(p.plane, 1, &all, 1, whole.data());
    EXPECT_GT(whole[0], 40u);
}

INSTANTIATE_TEST_SUITE_P(BitCounts, RowOutlineCountsTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Plain" : "InstructionWhereThere"); });
