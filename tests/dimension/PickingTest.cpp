// SPDX-License-Identifier: MIT
#include "dimension/Picking.h"

#include <gtest/gtest.h>

#include "dimension/ObjectFixtures.h"
#include "dimension/TangentSearch.h"

#include <string>

namespace {

// Simulates mouse presses on a small set of two discs and checks what picking changes in the
// dimension model. Presses arrive in image coordinates with y down, while objects count rows from
// the bottom, so row 50 of a 100-row image is y = 100 - 1 - 50 = 49. Centre picks extend an
// already started chain; tangent picks hold a first object in the model until a second press
// completes the pair. The model carries this state between calls, so the order of presses matters.
constexpr int32_t kHeight = 100;

// Two discs (objects 1 and 2 by number) around rows 50, columns 30 and 60:
// image y 49. Background at (45, 49).
CNum Fixture() { return MakeObjectSet({MakeObject(DiscPixels(50, 30, 5)), MakeObject(DiscPixels(50, 60, 5))}); }

TEST(PickCentreDistance, DoesNothingWhileTheListHoldsNoChain)
{
    const CNum set = Fixture();
    DimensionModel model;
    // The press hits a disc, so the refusal comes from the missing chain alone. Picking must not
    // start one itself.
    EXPECT_FALSE(PickCentreDistance(set, model, kHeight, 30, 49));
    EXPECT_TRUE(model.chains.empty());
}

TEST(PickCentreDistance, AppendsOnlyANewCentre)
{
    const CNum set = Fixture();
    DimensionModel model;
    model.StartChain();
    EXPECT_TRUE(PickCentreDistance(set, model, kHeight, 30, 49));
    EXPECT_FALSE(PickCentreDistance(set, model, kHeight, 31, 50));   // same disc
    EXPECT_FALSE(PickCentreDistance(set, model, kHeight, 45, 49));   // background
    // y = 120 corresponds to row -21, and x is negative too, so both coordinates lie off the
    // image.
    EXPECT_FALSE(PickCentreDistance(set, model, kHeight, -3, 120));  // beyond the image
    EXPECT_TRUE(PickCentreDistance(set, model, kHeight, 60, 49));
    ASSERT_EQ(model.chains.size(), 1u);
    // Each entry holds the disc's centre twice, in image coordinates. The three refused presses
    // leave no trace.
    EXPECT_EQ(model.chains[0], (Chain{{30, 49, 30, 49}, {60, 49, 60, 49}}));
}

// One press and the state expected right after it. The pending value is an object number counted
// from 1, or -1 when nothing is held.
struct Press {
    int32_t x;
    int32_t y;
    bool repaint;
    bool appended;
    int32_t pendingAfter;
};
struct TangentPickCase {
    const char* name;
    int32_t pendingBefore;
    std::vector<Press> presses;
    // Total over the whole sequence; a completed pair of the two separate discs adds four.
    size_t records;
};
void PrintTo(const TangentPickCase& row, std::ostream* os) { *os << row.name; }
class PickTangentSequence : public testing::TestWithParam<TangentPickCase> {};

TEST_P(PickTangentSequence, HoldsTheFirstObjectUntilAPairIsComplete)
{
    const CNum set = Fixture();
    DimensionModel model;
    // Seeding the held object lets a row begin in the middle of a pick, such as with number 9,
    // which no object in the two-disc set has.
    model.pendingFirst = GetParam().pendingBefore;
    int step = 0;
    for (const Press& press : GetParam().presses) {
        const TangentPickOutcome outcome = PickTangent(set, model, kHeight, press.x, press.y);
        EXPECT_EQ(outcome.repaint, press.repaint) << "press " << step;
        EXPECT_EQ(outcome.appended, press.appended) << "press " << step;
        EXPECT_EQ(model.pendingFirst, press.pendingAfter) << "press " << step;
        // The second object must never stay held after a press, whether the pair gave records or
        // not.
        EXPECT_EQ(model.pendingSecond, -1) << "press " << step;
        ++step;
    }
    EXPECT_EQ(model.tangents.size(), GetParam().records);
}

// repaint and appended differ when a pair completes without tangents: the same disc twice, or a
// stale first pick, clears the held object and asks for a repaint but appends nothing. A
// background press leaves a held object in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickTangentSequence,
    testing::Values(
        TangentPickCase{
            "FirstPressShowsNothingSecondAddsFour", -1, {{30, 49, false, false, 1}, {60, 49, true, true, -1}}, 4},
        TangentPickCase{"BackgroundFirstHoldsNothing", -1, {{45, 49, false, false, -1}}, 0},
        TangentPickCase{"BackgroundSecondKeepsTheFirst",
                        -1,
                        {{60, 49, false, false, 2}, {45, 49, false, false, 2}, {30, 49, true, true, -1}},
                        4},
        TangentPickCase{"SameObjectTwiceCompletesWithoutRecords",
                        -1,
                        {{30, 49, false, false, 1}, {32, 48, true, false, -1}, {60, 49, false, false, 2}},
                        0},
        TangentPickCase{"StalePickFromAnEarlierObjectList", 9, {{30, 49, true, false, -1}}, 0},
        TangentPickCase{"OutsideTheImage", -1, {{-10, 49, false, false, -1}, {30, 140, false, false, -1}}, 0},
        TangentPickCase{
            "TwoPairs",
            -1,
            {{30, 49, false, false, 1}, {60, 49, true, true, -1}, {60, 49, false, false, 2}, {30, 49, true, true, -1}},
            8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PickTangent, AddsWhatAddTangentsAddsForTheHeldPair)
{
    const CNum set = Fixture();
    DimensionModel model;
    PickTangent(set, model, kHeight, 60, 49);
    PickTangent(set, model, kHeight, 30, 49);
    std::vector<TangentRecord> expected;
    // The model holds numbers from 1 but the search takes indices from 0. The disc at column 60
    // was pressed first, so the pair is 1, 0, and swapping it would change the records.
    AddTangents(set, 1, 0, expected);
    EXPECT_EQ(model.tangents, expected);
}

}  // namespace
