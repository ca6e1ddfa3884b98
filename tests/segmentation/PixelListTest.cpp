// SPDX-License-Identifier: MIT
#include "document/PixelList.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

namespace {

// Checks that a pixel list behaves as a plain sequence of points, whether it was made as a run
// (row, first x, count) or from stored points. Most tests build both kinds and compare them with
// an ordinary vector, which shares nothing with the list and so serves as the independent answer.
// Copying, moving, changing and trimming are then checked for leaving the right points behind, and
// for trimming also the right amount of mapped memory.
std::vector<PixelPos> Points(int32_t row, int32_t firstX, int32_t count)
{
    std::vector<PixelPos> points;
    for (int32_t i = 0; i < count; ++i) points.push_back(PixelPos{row, firstX + i});
    return points;
}

}  // namespace

TEST(PixelList, RunReadsAsItsPixelsLeftToRight)
{
    // Starts left of zero on purpose: four pixels from x = −2 end at x = 1.
    const PixelList run = PixelList::Run(7, -2, 4);
    ASSERT_EQ(run.size(), 4u);
    EXPECT_FALSE(run.empty());
    EXPECT_EQ(run[0], (PixelPos{7, -2}));
    EXPECT_EQ(run[3], (PixelPos{7, 1}));
    std::vector<PixelPos> iterated;
    for (const PixelPos& p : run) iterated.push_back(p);
    EXPECT_EQ(iterated, Points(7, -2, 4));
    EXPECT_EQ(run.ToVector(), Points(7, -2, 4));
    EXPECT_EQ(run.end() - run.begin(), 4);
    EXPECT_TRUE(PixelList::Run(3, 5, 0).empty());
}

TEST(PixelList, StoredAndRunListsCompareByTheirPoints)
{
    const PixelList run = PixelList::Run(2, 10, 3);
    const PixelList stored(Points(2, 10, 3));
    EXPECT_EQ(run, stored);
    EXPECT_EQ(stored, run);
    EXPECT_EQ(run, Points(2, 10, 3));
    // Each of these three runs differs from the first in one respect only: start, row or count.
    EXPECT_NE(run, PixelList::Run(2, 11, 3));
    EXPECT_NE(run, PixelList::Run(3, 10, 3));
    EXPECT_NE(run, PixelList::Run(2, 10, 2));
    EXPECT_NE(stored, (PixelList{{2, 10}, {2, 11}, {2, 13}}));
    EXPECT_EQ(PixelList::Run(1, 1, 0), PixelList());
}

// Growing past several reallocations keeps every point in order.
TEST(PixelList, PushBackKeepsOrderAcrossGrowth)
{
    PixelList list;
    std::vector<PixelPos> expected;
    for (int32_t i = 0; i < 1000; ++i) {
        // Row and x both change from point to point, so the list cannot be described as a single
        // run.
        const PixelPos p{i % 7, -i};
        list.push_back(p);
        expected.push_back(p);
    }
    EXPECT_EQ(list, expected);

    PixelList run = PixelList::Run(4, 8, 2);
    // The new point does not continue the run, which ends at x = 9 on row 4, so the result is no
    // longer a run.
    run.push_back(PixelPos{5, 0});
    EXPECT_EQ(run, (std::vector<PixelPos>{{4, 8}, {4, 9}, {5, 0}}));
}

// One way of altering a list. It must really change a list of two or more points, since the test
// also expects the altered copy to differ.
struct Change {
    const char* name;
    std::function<void(PixelList&)> apply;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
// raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class CopyIsIndependent : public ::testing::TestWithParam<Change> {};

// A copy, changed and destroyed, leaves the list it came from as it was (for a
// run and for a stored list; a shared array would show here or under the sanitizer).
TEST_P(CopyIsIndependent, ChangingAndDestroyingTheCopy)
{
    for (const PixelList& original : {PixelList::Run(3, 4, 5), PixelList(Points(9, 1, 6))}) {
        // Taken as a vector, so that it cannot share an array with the list under test.
        const std::vector<PixelPos> before = original.ToVector();
        {
            PixelList copy(original);
            GetParam().apply(copy);
            EXPECT_NE(copy, before) << GetParam().name;
            // Copy assignment is separate code from copy construction, so it gets the same change.
            PixelList assigned;
            assigned = original;
            GetParam().apply(assigned);
        }
        // Compared after the inner block has ended, when both copies are destroyed as well as
        // changed.
        EXPECT_EQ(original, before) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, CopyIsIndependent,
                         ::testing::Values(Change{"set",
                                                  [](PixelList& l) {
                                                      l.Set(1, PixelPos{-1, -1});
                                                  }},
                                           Change{"push",
                                                  [](PixelList& l) {
                                                      l.push_back(PixelPos{0, 0});
                                                  }},
                                           Change{"clear", [](PixelList& l) { l.clear(); }},
                                           Change{"assign",
                                                  [](PixelList& l) {
                                                      l = std::vector<PixelPos>{{1, 1}};
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PixelList, SetOnARunChangesOnlyThatPoint)
{
    PixelList list = PixelList::Run(6, 0, 3);
    list.Set(2, PixelPos{1, 1});
    EXPECT_EQ(list, (std::vector<PixelPos>{{6, 0}, {6, 1}, {1, 1}}));
    // The list has three points, so index 3 is the first one out of range.
    EXPECT_THROW(list.Set(3, PixelPos{}), std::out_of_range);
}

TEST(PixelList, MoveLeavesTheSourceEmpty)
{
    // Taken by value: the elements of an initializer list are const and could not be moved from.
    for (PixelList source : {PixelList::Run(1, 2, 3), PixelList(Points(4, 5, 6))}) {
        const std::vector<PixelPos> points = source.ToVector();
        PixelList moved(std::move(source));
        EXPECT_EQ(moved, points);
        EXPECT_TRUE(source.empty());
        // The target starts with nine points of its own, which the move must replace and not add
        // to.
        PixelList target = PixelList::Run(0, 0, 9);
        target = std::move(moved);
        EXPECT_EQ(target, points);
        EXPECT_TRUE(moved.empty());
        source.push_back(PixelPos{8, 8});  // a moved-from list is usable again
        EXPECT_EQ(source, (std::vector<PixelPos>{{8, 8}}));
    }
}

TEST(PixelList, SelfAssignmentKeepsThePoints)
{
    PixelList list(Points(2, 3, 4));
    // Assigning through a reference avoids compiler warnings about plain self-assignment. An
    // assignment that let go of its array before copying would lose the points here.
    PixelList& same = list;
    list = same;
    EXPECT_EQ(list, Points(2, 3, 4));
}

// Room beyond the points goes: a large list is cut in place, a list that no longer
// needs a mapped block moves to the heap, an empty one lets go of its array.
TEST(PixelList, ReleaseSpareRoomKeepsThePoints)
{
    ReleaseCachedLargeBlocks();
    // Mapped bytes are compared with this starting level, so blocks held elsewhere do not disturb
    // the figures.
    const int64_t before = LargeBlockLiveBytes();
    struct Case {
        size_t room, points;
        int64_t mappedAfter;
    };
    // The number of points that fills a block of the large size; twice as many puts the reserved
    // room well above it. With large + 5 points the expected mapping is 4 MiB plus 4096 bytes, so
    // the last five points cost a full 4096-byte step.
    const size_t large = kLargeBlockBytes / sizeof(PixelPos);
    for (const Case& c : {Case{100, 10, 0}, Case{2 * large, large + 5, (4 << 20) + 4096}, Case{2 * large, 300, 0},
                          Case{2 * large, 0, 0}, Case{50, 50, 0}}) {
        // Made anew for each case, so its memory is given back before the next one is measured.
        PixelList list;
        list.reserve(c.room);
        for (size_t i = 0; i < c.points; ++i)
            list.push_back(PixelPos{static_cast<int32_t>(i / 7), static_cast<int32_t>(i)});
        list.ReleaseSpareRoom();
        EXPECT_EQ(list.capacity(), c.points) << c.room << " → " << c.points;
        EXPECT_EQ(LargeBlockLiveBytes() - before, c.mappedAfter) << c.room << " → " << c.points;
        ASSERT_EQ(list.size(), c.points);
        // Mismatches are counted and reported once; an expectation per point could print hundreds
        // of thousands of failures.
        size_t wrong = 0;
        for (size_t i = 0; i < c.points; ++i)
            wrong += list[i] != PixelPos{static_cast<int32_t>(i / 7), static_cast<int32_t>(i)};
        EXPECT_EQ(wrong, 0u);
    }
    PixelList run = PixelList::Run(2, 3, 4);
    run.ReleaseSpareRoom();
    EXPECT_EQ(run, (std::vector<PixelPos>{{2, 3}, {2, 4}, {2, 5}, {2, 6}}));
    // Leaves no cached blocks behind for tests that run later.
    ReleaseCachedLargeBlocks();
}
