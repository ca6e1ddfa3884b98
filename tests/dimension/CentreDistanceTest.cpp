// SPDX-License-Identifier: MIT
#include "dimension/CentreDistance.h"

#include <gtest/gtest.h>

#include "dimension/ObjectFixtures.h"
#include "dimension/TangentSearch.h"

#include <string>

namespace {

// Checks how a picked pixel leads to an object, how picks grow into a chain of object centres, and
// how stored picks turn back into chains and tangents. Objects count rows from the bottom while
// picks and chain elements count y from the top, so the two meet through y = kHeight - 1 - row:
// centre row 11 is y 88. AppendChainElement extends the last chain, so a test that expects an
// element needs a chain in the model first.
constexpr int32_t kHeight = 100;

// 0: a 3 × 3 square at rows 10–12, columns 10–12 (centre row 11, x 11);
// 1: a ring around row 50, x 50 with a hole; 2: a disc of radius 5 at row 80, x 20;
// 3: a disc in the ring's hole, with the ring's centre;
// 4: a hand-made object that repeats a pixel of the square.
CNum Fixture()
{
    // Pixels are {row, x}. Only (12, 12) is shared with the square, whose columns end at 12; (12,
    // 13) is this object's alone.
    ObjectParts repeat = MakeObject({{12, 12}, {12, 13}});
    // The centre differs from the square's (11, 11), so a lookup that took the wrong object for
    // the shared pixel would show.
    repeat.centreRow = 12;
    repeat.centreX = 13;
    return MakeObjectSet({MakeObject(RectPixels(10, 10, 3, 3)), MakeObject(RingPixels(50, 50, 6, 9)),
                          MakeObject(DiscPixels(80, 20, 5)), MakeObject(DiscPixels(50, 50, 2)), repeat});
}

struct LookupCase {
    const char* name;
    int32_t row;
    int32_t x;
    bool found;
    // Counted from one in set order: the square at index 0 is number 1, the repeating object at
    // index 4 is number 5.
    int32_t number;
    int32_t centreRow;
    int32_t centreX;
};
void PrintTo(const LookupCase& row, std::ostream* os) { *os << row.name; }
class ObjectLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(ObjectLookup, FindsTheFirstObjectHoldingThePixel)
{
    const CNum set = Fixture();
    const LookupCase& c = GetParam();
    // No case expects -7, so finding it after the call proves that the output was left untouched.
    int32_t number = -7;
    int32_t centreRow = -7;
    int32_t centreX = -7;
    EXPECT_EQ(FindObjectNumberAt(set, c.row, c.x, number), c.found);
    EXPECT_EQ(FindObjectCentreAt(set, c.row, c.x, centreRow, centreX), c.found);
    // A miss writes nothing.
    EXPECT_EQ(number, c.found ? c.number : -7);
    EXPECT_EQ(centreRow, c.found ? c.centreRow : -7);
    EXPECT_EQ(centreX, c.found ? c.centreX : -7);
}

// From the centre (50, 50), x 58 is 8 away and hits the ring, x 54 is 4 away and falls in the
// hole, and x 51 is 1 away and hits the inner disc. RowAndXSwapped is the other disc's centre
// turned round, which mixed-up coordinates would find.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectLookup,
                         testing::Values(LookupCase{"SquareCorner", 10, 10, true, 1, 11, 11},
                                         LookupCase{"SquareMiddle", 11, 11, true, 1, 11, 11},
                                         LookupCase{"RepeatedPixelGoesToTheEarlierObject", 12, 12, true, 1, 11, 11},
                                         LookupCase{"PixelOfTheLaterObjectOnly", 12, 13, true, 5, 12, 13},
                                         LookupCase{"RingPixel", 50, 58, true, 2, 50, 50},
                                         LookupCase{"RingHole", 50, 54, false, 0, 0, 0},
                                         LookupCase{"DiscInTheHole", 50, 51, true, 4, 50, 50},
                                         LookupCase{"DiscEdge", 85, 20, true, 3, 80, 20},
                                         LookupCase{"Background", 30, 30, false, 0, 0, 0},
                                         LookupCase{"RowAndXSwapped", 20, 80, false, 0, 0, 0},
                                         LookupCase{"BelowTheImage", -1, 10, false, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The element expected from picking an object: its centre with the row turned into y, then the
// picked point unchanged.
ChainElement Element(const CRally& object, int32_t pickedX, int32_t pickedY)
{
    return {object.centreX, kHeight - 1 - object.centreRow, pickedX, pickedY};
}

TEST(AppendChainElement, AppendsCentresOfPickedObjectsWithYFromTheTop)
{
    const CNum set = Fixture();
    DimensionModel model;
    model.StartChain();
    // Square (row 10 is y 89), disc, square again: three elements.
    EXPECT_TRUE(AppendChainElement(set, model, kHeight, 10, 89));
    EXPECT_TRUE(AppendChainElement(set, model, kHeight, 20, 19));
    // y 87 is row 12, the pixel shared with the last object, and must count for the square. The
    // square may return because the repeat check compares with the chain's last element, here the
    // disc.
    EXPECT_TRUE(AppendChainElement(set, model, kHeight, 12, 87));
    const Chain expected{Element(set.objects[0], 10, 89), Element(set.objects[2], 20, 19),
                         Element(set.objects[0], 12, 87)};
    EXPECT_EQ(model.chains, std::vector<Chain>{expected});
    EXPECT_EQ(model.chains[0][0].centreY, 88);  // centre row 11 in an image 100 rows high
}

struct RepeatCase {
    const char* name;
    int32_t x;
    int32_t y;
};
void PrintTo(const RepeatCase& row, std::ostream* os) { *os << row.name; }
class AppendChainElementRefused : public testing::TestWithParam<RepeatCase> {};

TEST_P(AppendChainElementRefused, LeavesTheChainAsItWas)
{
    const CNum set = Fixture();
    DimensionModel model;
    model.StartChain();
    // y 41 is row 58, eight rows above the ring's centre and so on the ring. Without this element
    // the refusals would prove nothing about repeats.
    ASSERT_TRUE(AppendChainElement(set, model, kHeight, 50, 49 - 8));  // the ring
    const DimensionModel before = model;
    EXPECT_FALSE(AppendChainElement(set, model, kHeight, GetParam().x, GetParam().y));
    EXPECT_EQ(model.chains, before.chains);
}

// The first two picks hit the ring again and the disc in its hole, another object whose equal
// centre would make a segment of length 0. The others hit nothing; y -1 becomes row 100, one past
// the top row.
INSTANTIATE_TEST_SUITE_P(Cases, AppendChainElementRefused,
                         testing::Values(RepeatCase{"SameObjectAgain", 58, 49},
                                         RepeatCase{"OtherObjectWithTheSameCentre", 51, 49},
                                         RepeatCase{"Background", 30, 69}, RepeatCase{"Hole", 54, 49},
                                         RepeatCase{"AboveTheImage", 50, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppendChainElement, ExtendsTheLastChainOnly)
{
    const CNum set = Fixture();
    DimensionModel model;
    // The first chain already ends in the disc, yet picking it must succeed, since the last chain
    // is empty and has nothing to repeat.
    model.chains = {Chain{Element(set.objects[2], 20, 19)}, Chain{}};
    EXPECT_TRUE(AppendChainElement(set, model, kHeight, 20, 19));
    ASSERT_EQ(model.chains.size(), 2u);
    EXPECT_EQ(model.chains[0].size(), 1u);
    EXPECT_EQ(model.chains[1], Chain{Element(set.objects[2], 20, 19)});
}

TEST(AppendChainElement, WithoutAChainAppendsNothing)
{
    const CNum set = Fixture();
    DimensionModel model;
    EXPECT_FALSE(AppendChainElement(set, model, kHeight, 10, 89));
    EXPECT_TRUE(model.chains.empty());
}

// 0 and 1 two discs (four tangents), 2 a single pixel (two tangents with 1).
CNum TangentFixture()
{
    return MakeObjectSet(
        {MakeObject(DiscPixels(50, 30, 5)), MakeObject(DiscPixels(50, 60, 5)), MakeObject({{20, 45}})});
}

std::vector<TangentPair> Repeat(TangentPair pair, size_t times) { return std::vector<TangentPair>(times, pair); }

// The pairs a writer stores for a tangent list: one per record.
std::vector<TangentPair> StoredPairs(const std::vector<TangentRecord>& records)
{
    std::vector<TangentPair> pairs;
    for (const TangentRecord& r : records) pairs.push_back({r.firstIndex, r.secondIndex});
    return pairs;
}

// One pair is stored per tangent record, so a pick that gave four records appears as four equal
// pairs, which the rebuild folds back into one call.
struct RebuildCase {
    const char* name;
    std::vector<TangentPair> stored;
    std::vector<TangentPair> calls;  // the AddTangents calls the rebuild amounts to
};
void PrintTo(const RebuildCase& row, std::ostream* os) { *os << row.name; }
class RebuildTangents : public testing::TestWithParam<RebuildCase> {};

TEST_P(RebuildTangents, RunsAddTangentsOncePerStoredGroupOfRecords)
{
    const CNum set = TangentFixture();
    DimensionModel model;
    RebuildDimensions(set, model, kHeight, GetParam().stored, {});
    std::vector<TangentRecord> expected;
    // The expected list comes from AddTangents itself, so the test covers the grouping and order
    // of calls, not the geometry.
    for (const TangentPair& call : GetParam().calls) AddTangents(set, call.first, call.second, expected);
    EXPECT_EQ(model.tangents, expected);
    EXPECT_TRUE(model.chains.empty());
}

// The length of a run of equal pairs is divided by the records one call gives, rounded up: at four
// per call, 8 pairs make 2 calls, 5 also make 2, and 1 makes 1. Runs aren't joined across a
// different pair. Equal indices and those outside 0 to 2 add nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RebuildTangents,
    testing::Values(RebuildCase{"FourRecordsStoredFourTimes", Repeat({0, 1}, 4), {{0, 1}}},
                    RebuildCase{"FourRecordsStoredEightTimes", Repeat({0, 1}, 8), {{0, 1}, {0, 1}}},
                    RebuildCase{"StoredOnce", {{0, 1}}, {{0, 1}}},
                    RebuildCase{"PartialGroupRunsOnceMore", Repeat({0, 1}, 5), {{0, 1}, {0, 1}}},
                    RebuildCase{"TwoRecordsStoredTwice", Repeat({2, 1}, 2), {{2, 1}}},
                    RebuildCase{"ReversedPairIsAGroupOfItsOwn",
                                {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 0}},
                                {{0, 1}, {1, 0}}},
                    RebuildCase{"SamePairApartFormsTwoGroups",
                                {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {2, 0}, {2, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 1}},
                                {{0, 1}, {2, 0}, {0, 1}}},
                    RebuildCase{"BadPairsAddNothing", {{0, 0}, {-1, 1}, {0, 3}, {3, 0}, {0, 0}, {1, 1}}, {}},
                    RebuildCase{"BadPairsBeforeAGoodGroup", {{1, 1}, {1, 1}, {0, 9}, {2, 1}, {2, 1}}, {{2, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RebuildTangents, WriteReadWriteStoresTheSameEntries)
{
    const CNum set = TangentFixture();
    std::vector<TangentRecord> picked;
    AddTangents(set, 0, 1, picked);
    AddTangents(set, 0, 1, picked);  // the same pair picked twice
    AddTangents(set, 2, 0, picked);
    AddTangents(set, 1, 2, picked);
    const std::vector<TangentPair> written = StoredPairs(picked);
    // The discs picked twice give 4 + 4 records, the two picks with the single pixel 2 + 2. The
    // run of 8 equal pairs must become two calls again.
    ASSERT_EQ(written.size(), 12u);
    DimensionModel model;
    RebuildDimensions(set, model, kHeight, written, {});
    EXPECT_EQ(model.tangents, picked);
    EXPECT_EQ(StoredPairs(model.tangents), written);
}

TEST(RebuildChains, DropsPointsOffObjectsAndMergesRepeatsOfOneObject)
{
    const CNum set = Fixture();
    DimensionModel model;
    const std::vector<StoredChain> stored{
        {{10, 89}, {30, 30}, {11, 88}, {20, 19}, {54, 49}, {12, 87}},  // square, off, square, disc, hole, square
        {},                                                            // empty stays empty
        {{30, 30}, {1, 1}},                                            // every point off: an empty chain
        {{58, 49}, {51, 49}}};  // ring, then the disc with the ring's centre: one element
    // In the first chain the dropped point (30, 30) doesn't separate the two picks of the square,
    // so they merge and the first, (10, 89), is kept. The disc does separate them from the last
    // pick.
    RebuildDimensions(set, model, kHeight, {}, stored);
    const std::vector<Chain> expected{
        {Element(set.objects[0], 10, 89), Element(set.objects[2], 20, 19), Element(set.objects[0], 12, 87)},
        {},
        {},
        {Element(set.objects[1], 58, 49)}};
    EXPECT_EQ(model.chains, expected);
    EXPECT_TRUE(model.tangents.empty());
}

TEST(RebuildChains, AppendsBehindWhatTheListHolds)
{
    const CNum set = Fixture();
    DimensionModel model;
    model.chains.push_back(Chain{Element(set.objects[2], 20, 19)});
    // The stored chain opens one of its own; its point doesn't extend the chain already there.
    RebuildDimensions(set, model, kHeight, {}, {{{10, 89}}});
    ASSERT_EQ(model.chains.size(), 2u);
    EXPECT_EQ(model.chains[1], Chain{Element(set.objects[0], 10, 89)});
}

}  // namespace
