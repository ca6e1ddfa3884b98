// SPDX-License-Identifier: MIT
#include "dimension/TangentSearch.h"

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include "dimension/ObjectFixtures.h"
#include "dimension/ReferenceTangents.h"

#include <algorithm>
#include <string>

namespace {

TangentRecord Record(const CNum& set, int32_t i, int32_t j, PixelPos p, PixelPos q, int32_t outer)
{
    const CRally& a = set.objects[static_cast<size_t>(i)];
    const CRally& b = set.objects[static_cast<size_t>(j)];
    return {a.centreX, a.centreRow, b.centreX, b.centreRow, p.x, p.row, q.x, q.row, outer, i, j};
}

// Every point of both outlines on one closed side of the record's line,
// decided with exact integer arithmetic; opposite sides for inner tangents.
void ExpectSupportsBoth(const CNum& set, const TangentRecord& r)
{
    const int64_t dx = r.secondTouchX - r.firstTouchX;
    const int64_t dr = r.secondTouchRow - r.firstTouchRow;
    auto sideOf = [&](const std::vector<PixelPos>& outline) {
        int side = 0;
        for (const PixelPos& p : outline) {
            const int64_t c = dx * (p.row - r.firstTouchRow) - dr * (p.x - r.firstTouchX);
            const int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
            if (s != 0 && side != 0 && s != side) ADD_FAILURE() << "points on both sides of the line";
            if (s != 0) side = s;
        }
        return side;
    };
    const int sa = sideOf(set.objects[static_cast<size_t>(r.firstIndex)].outline.pixels.ToVector());
    const int sb = sideOf(set.objects[static_cast<size_t>(r.secondIndex)].outline.pixels.ToVector());
    EXPECT_EQ(r.outer, sa * sb == -1 ? 0 : 1);
}

std::vector<TangentRecord> Tangents(const CNum& set, int32_t i, int32_t j, bool* result = nullptr)
{
    std::vector<TangentRecord> out;
    const bool ok = AddTangents(set, i, j, out);
    if (result) *result = ok;
    return out;
}

TEST(AddTangents, TwoDiscsGiveTwoOuterAndTwoInnerTangents)
{
    const CNum set = MakeObjectSet({MakeObject(DiscPixels(50, 30, 5)), MakeObject(DiscPixels(50, 60, 5))});
    bool ok = false;
    const std::vector<TangentRecord> records = Tangents(set, 0, 1, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](auto& r) { return r.outer == 1; }), 2);
    for (const TangentRecord& r : records) ExpectSupportsBoth(set, r);
    // The bottom outline point of the first disc comes first in its list and
    // lies on the bottom outer tangent, the horizontal row 45.
    EXPECT_EQ(records[0], Record(set, 0, 1, {45, 30}, {45, 60}, 1));
    EXPECT_NE(std::find(records.begin(), records.end(), Record(set, 0, 1, {55, 30}, {55, 60}, 1)), records.end());
}

TEST(AddTangents, SinglePixelAndDiscGiveTwoOuterTangents)
{
    const CNum set = MakeObjectSet({MakeObject({{50, 20}}), MakeObject(DiscPixels(50, 40, 5))});
    ASSERT_EQ(set.objects[0].outline.pixels.size(), 1u);
    const std::vector<TangentRecord> records = Tangents(set, 0, 1);
    ASSERT_EQ(records.size(), 2u);
    for (const TangentRecord& r : records) {
        EXPECT_EQ(r.outer, 1);
        EXPECT_EQ(r.firstTouchX, 20);
        EXPECT_EQ(r.firstTouchRow, 50);
        ExpectSupportsBoth(set, r);
    }
    // Mirror images of each other about the row of the pixel.
    EXPECT_EQ(records[0].secondTouchX, records[1].secondTouchX);
    EXPECT_EQ(records[0].secondTouchRow - 50, 50 - records[1].secondTouchRow);
}

// Pairs that append nothing.
struct RefusedCase {
    const char* name;
    int32_t i;
    int32_t j;
};
void PrintTo(const RefusedCase& row, std::ostream* os) { *os << row.name; }
class AddTangentsRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(AddTangentsRefused, AppendsNothing)
{
    // 0 and 1 discs; 2 a strip along the image's bottom edge (no outline);
    // 3 a ring, 4 a disc inside its hole.
    const CNum set = MakeObjectSet({MakeObject(DiscPixels(50, 30, 5)), MakeObject(DiscPixels(50, 60, 5)),
                                    MakeObject(RectPixels(0, 10, 1, 20)), MakeObject(RingPixels(200, 200, 20, 25)),
                                    MakeObject(DiscPixels(200, 200, 6))});
    ASSERT_TRUE(set.objects[2].outline.pixels.empty());
    std::vector<TangentRecord> out{Record(set, 0, 1, {1, 1}, {2, 2}, 1)};
    EXPECT_FALSE(AddTangents(set, GetParam().i, GetParam().j, out));
    EXPECT_EQ(out.size(), 1u);  // what was there stays
}

INSTANTIATE_TEST_SUITE_P(Cases, AddTangentsRefused,
                         testing::Values(RefusedCase{"SameObjectTwice", 1, 1}, RefusedCase{"FirstNegative", -1, 1},
                                         RefusedCase{"SecondNegative", 0, -1}, RefusedCase{"FirstTooLarge", 5, 0},
                                         RefusedCase{"SecondTooLarge", 0, 5}, RefusedCase{"EmptyOutlineFirst", 2, 0},
                                         RefusedCase{"EmptyOutlineSecond", 0, 2},
                                         RefusedCase{"DiscInsideRingHole", 3, 4}, RefusedCase{"RingAroundDisc", 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AddTangents, VerticalTangentRunsFromFirstPointOfFirstToLastPointOfSecond)
{
    // Both rectangles start at column 10; the second's outline lists its
    // column-10 points from the top down, so its last one is the lowest.
    std::vector<PixelPos> second;
    for (int32_t row = 34; row >= 30; --row) second.push_back({row, 10});
    for (int32_t row = 30; row <= 34; ++row) second.push_back({row, 12});
    second.push_back({30, 11});
    second.push_back({34, 11});
    const CNum set = MakeObjectSet({MakeObject(RectPixels(10, 10, 5, 5)), OutlineOnly(second, 32, 11)});
    const std::vector<TangentRecord> records = Tangents(set, 0, 1);
    std::vector<TangentRecord> onColumn;
    for (const TangentRecord& r : records)
        if (r.firstTouchX == 10 && r.secondTouchX == 10) onColumn.push_back(r);
    ASSERT_EQ(onColumn.size(), 1u);
    EXPECT_EQ(onColumn[0], Record(set, 0, 1, {10, 10}, {30, 10}, 1));
}

TEST(AddTangents, KeepsTheFirstFourLinesInLoopOrder)
{
    // A square and a square turned by 45 degrees: the hull of both is an
    // octagon whose eight edges all support both objects.
    const std::vector<PixelPos> a{{-10, -10}, {-10, 10}, {10, 10}, {10, -10}};
    const std::vector<PixelPos> b{{-14, 0}, {0, 14}, {14, 0}, {0, -14}};
    const CNum set = MakeObjectSet({OutlineOnly(a), OutlineOnly(b)});
    const std::vector<TangentRecord> records = Tangents(set, 0, 1);
    const std::vector<TangentRecord> expected{Record(set, 0, 1, a[0], b[0], 1), Record(set, 0, 1, a[0], b[3], 1),
                                              Record(set, 0, 1, a[1], b[0], 1), Record(set, 0, 1, a[1], b[1], 1)};
    EXPECT_EQ(records, expected);
}

TEST(AddTangents, AppendsBehindExistingRecordsAndCarriesCentresAndIndices)
{
    const CNum set =
        MakeObjectSet({MakeObject(DiscPixels(50, 30, 5)), MakeObject({{70, 90}}), MakeObject(DiscPixels(120, 90, 4))});
    std::vector<TangentRecord> out;
    ASSERT_TRUE(AddTangents(set, 2, 0, out));
    const size_t firstCall = out.size();
    ASSERT_TRUE(AddTangents(set, 1, 2, out));
    ASSERT_GT(out.size(), firstCall);
    for (size_t k = 0; k < out.size(); ++k) {
        const int32_t i = k < firstCall ? 2 : 1;
        const int32_t j = k < firstCall ? 0 : 2;
        EXPECT_EQ(out[k].firstIndex, i);
        EXPECT_EQ(out[k].secondIndex, j);
        EXPECT_EQ(out[k].firstCentreX, set.objects[static_cast<size_t>(i)].centreX);
        EXPECT_EQ(out[k].firstCentreRow, set.objects[static_cast<size_t>(i)].centreRow);
        EXPECT_EQ(out[k].secondCentreX, set.objects[static_cast<size_t>(j)].centreX);
        EXPECT_EQ(out[k].secondCentreRow, set.objects[static_cast<size_t>(j)].centreRow);
    }
    std::vector<TangentRecord> reference;
    ReferenceTangents(set, 2, 0, reference);
    ReferenceTangents(set, 1, 2, reference);
    EXPECT_EQ(out, reference);
}

// On the line through (0, 0) and (k, 49k) the double test computes the row at
// column 49k as 49k × fl(1/49), which rounds below k for k = 1 to 4 and hits
// 5 exactly: those four points test as above the line, (5, 245) as on it.
// Only a point that tests as on the line can reject a later touch point.
struct RoundedLineCase {
    const char* name;
    std::vector<int32_t> bMultiples;  // B's points (k, 49k), in list order
    std::vector<int32_t> touched;     // the k of each record's second touch point
};
void PrintTo(const RoundedLineCase& row, std::ostream* os) { *os << row.name; }
class AddTangentsOnRoundedLine : public testing::TestWithParam<RoundedLineCase> {};

TEST_P(AddTangentsOnRoundedLine, FollowsTheDoubleTestForPointsOnTheLine)
{
    ASSERT_LT(49.0 * (1.0 / 49.0), 1.0);
    ASSERT_EQ(245.0 * (1.0 / 49.0), 5.0);
    std::vector<PixelPos> b;
    for (int32_t k : GetParam().bMultiples) b.push_back({k, 49 * k});
    const CNum set = MakeObjectSet({OutlineOnly({{0, 0}}), OutlineOnly(b)});
    std::vector<TangentRecord> expected;
    for (int32_t k : GetParam().touched) expected.push_back(Record(set, 0, 1, {0, 0}, {k, 49 * k}, 1));
    std::vector<TangentRecord> reference;
    ReferenceTangents(set, 0, 1, reference);
    ASSERT_EQ(reference, expected);
    EXPECT_EQ(Tangents(set, 0, 1), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddTangentsOnRoundedLine,
                         testing::Values(RoundedLineCase{"AllAboveGiveFourOnOneLine", {1, 2, 3, 4}, {1, 2, 3, 4}},
                                         RoundedLineCase{"CapAtFour", {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4}},
                                         RoundedLineCase{"ExactPointFirstRejectsTheRest", {5, 1, 2, 3, 4}, {5}},
                                         RoundedLineCase{"ExactPointSecond", {1, 5, 2}, {1, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DisplayCase {
    int32_t outer;
    int32_t choice;
    bool shown;
};
std::string DisplayName(const DisplayCase& c)
{
    return std::string(c.outer ? "Outer" : "Inner") + "UnderChoice" + NumberName(c.choice);
}
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << DisplayName(c) << (c.shown ? ": shown" : ": skipped"); }
class TangentDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(TangentDisplay, SkipsRecordsWhoseOuterFlagEqualsTheChoice)
{
    TangentRecord r;
    r.outer = GetParam().outer;
    EXPECT_EQ(TangentShown(r, GetParam().choice), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Choices, TangentDisplay,
                         testing::Values(DisplayCase{1, 0, true}, DisplayCase{0, 0, false},  // outer only
                                         DisplayCase{1, 1, false}, DisplayCase{0, 1, true},  // inner only
                                         DisplayCase{1, 2, true}, DisplayCase{0, 2, true},   // both
                                         DisplayCase{1, 5, true}, DisplayCase{0, 5, true},   // stored 5: both
                                         DisplayCase{1, -1, true}, DisplayCase{0, -1, true}),
                         [](const auto& info) { return DisplayName(info.param); });

}  // namespace
