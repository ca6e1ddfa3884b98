// SPDX-License-Identifier: MIT
// The per-row bit counting of the labelling, by either bit count: outline points per run
// against the points one by one, touching runs against the scan that visits them.
#include "segmentation/RowBitCounts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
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

class RowBitCountsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ForcePlainRowCounts(GetParam()); }
    void TearDown() override { ForcePlainRowCounts(false); }
};

// Runs inside one word, across one and several word edges, clipped by the image's
// outer ring on either side, one pixel long and the whole row.
TEST_P(RowBitCountsTest, EveryRunCountsItsPoints)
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

namespace {

struct Touching {
    std::vector<uint32_t> begin, end;
};

Touching ByScan(const std::vector<Span>& upper, const std::vector<Span>& lower)
{
    Touching t{std::vector<uint32_t>(upper.size()), std::vector<uint32_t>(upper.size())};
    ForEachTouching(upper.data(), static_cast<uint32_t>(upper.size()), lower.data(),
                    static_cast<uint32_t>(lower.size()), [&t](uint32_t i, uint32_t b, uint32_t e) {
                        t.begin[i] = b;
                        t.end[i] = e;
                    });
    return t;
}

Touching ByRanks(const std::vector<Span>& upper, const std::vector<Span>& lower, TouchingScratch& scratch)
{
    Touching t{std::vector<uint32_t>(upper.size(), 7777), std::vector<uint32_t>(upper.size(), 7777)};
    FindTouchingRuns(upper.data(), static_cast<uint32_t>(upper.size()), lower.data(),
                     static_cast<uint32_t>(lower.size()), scratch, t.begin.data(), t.end.data());
    return t;
}

// The runs of one row from a string: '#' an object pixel.
std::vector<Span> Runs(const char* row)
{
    std::vector<Span> runs;
    for (int32_t x = 0; row[x] != '\0'; ++x)
        if (row[x] == '#') {
            if (!runs.empty() && runs.back().lastX == x - 1) runs.back().lastX = x;
            else runs.push_back(Span{x, x});
        }
    return runs;
}

}  // namespace

// Corners, shared columns, one run over many, runs past the other row's either end,
// an empty row on either side, and runs at x 63, 64 and 127 on word edges.
TEST_P(RowBitCountsTest, TouchingRunsAsTheScanFindsThem)
{
    struct Case {
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"#.#.#.#", ".#.#.#."},
        {"##....##", "...##..."},
        {"########", "#.#.#.#.#"},
        {"...#", "#......................#"},
        {"#..............................................................#", ".#"},
        {"", "###"},
        {"###", ""},
        {"...............................................................##.............................................................##",
         "..............................................................#..#...........................................................#"},
    };
    TouchingScratch scratch;
    for (const Case& c : cases) {
        const std::vector<Span> upper = Runs(c.upper), lower = Runs(c.lower);
        const Touching want = ByScan(upper, lower), got = ByRanks(upper, lower, scratch);
        EXPECT_EQ(got.begin, want.begin) << c.upper << " over " << c.lower;
        EXPECT_EQ(got.end, want.end) << c.upper << " over " << c.lower;
    }
    // Random rows of all densities, wider than a few words, with the scratch reused
    // from row to row and from wide rows to narrow ones.
    std::mt19937 rng(11);
    for (int n = 0; n < 400; ++n) {
        const int width = 1 + static_cast<int>(rng() % 300);
        const unsigned density = 1 + rng() % 9;
        std::string rows[2];
        for (std::string& row : rows)
            for (int x = 0; x < width; ++x) row += (rng() % 10 < density) ? '#' : '.';
        const std::vector<Span> upper = Runs(rows[0].c_str()), lower = Runs(rows[1].c_str());
        const Touching want = ByScan(upper, lower), got = ByRanks(upper, lower, scratch);
        ASSERT_EQ(got.begin, want.begin) << rows[0] << " over " << rows[1];
        ASSERT_EQ(got.end, want.end) << rows[0] << " over " << rows[1];
    }
}

INSTANTIATE_TEST_SUITE_P(BitCounts, RowBitCountsTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Plain" : "InstructionWhereThere"); });
