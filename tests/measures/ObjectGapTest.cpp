// SPDX-License-Identifier: MIT
#include "measures/NearestNeighbours.h"
#include "measures/ObjectGap.h"

#include "MaskObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Checks the gap between two pixel objects, and the nearest-neighbour searches by centre and by
// gap, against values worked out by hand and against exhaustive comparison. Drawn pictures and the
// runs of segmented objects are both turned into plain pixel lists with rows growing upwards, so
// either can feed an outline or the slow all-pairs reference. Random scenes go through the mask's
// segmentation first, so the objects compared are the ones it finds, not the blobs that were
// drawn.
std::vector<GapPixel> PixelsOf(const std::vector<ImagePixel>& picture)
{
    std::vector<GapPixel> out;
    for (const ImagePixel& p : picture) out.push_back(GapPixel{p.x, -p.y});  // rows grow upwards
    return out;
}

// Every pixel of one object against every pixel of the other.
int64_t AllPairsSquaredGap(const std::vector<GapPixel>& a, const std::vector<GapPixel>& b)
{
    // With either list empty this maximum is returned, while GapBetween answers -1, so the two can
    // be compared only for objects that have pixels.
    int64_t best = std::numeric_limits<int64_t>::max();
    for (const GapPixel& p : a)
        for (const GapPixel& q : b) best = std::min(best, SquaredPixelGap(p, q));
    return best;
}

// Pixels of an object's runs.
std::vector<GapPixel> PixelsOf(const CRally& object)
{
    std::vector<GapPixel> out;
    for (size_t i = 0; i < object.runs.size(); ++i) {
        const RunRecord& r = object.runs.records()[i];
        // lastX belongs to the run: firstX 4 and lastX 6 give three pixels.
        for (int32_t x = r.firstX; x <= r.lastX; ++x) out.push_back(GapPixel{x, r.row});
    }
    return out;
}

// A random 8-connected blob grown from a seed inside a box.
std::vector<ImagePixel> Blob(std::mt19937& random, int32_t x0, int32_t y0, int32_t size, int count)
{
    std::vector<ImagePixel> out{{x0 + size / 2, y0 + size / 2}};
    std::uniform_int_distribution<int> step(-1, 1);
    for (int k = 1; k < count; ++k) {
        // The copied pixel moves at most one step along each axis, and clamping can only shorten
        // that step, so the new pixel touches or equals an earlier one and the blob stays
        // 8-connected. Repeats are kept, so count is an upper bound on the distinct pixels.
        ImagePixel p = out[std::uniform_int_distribution<size_t>(0, out.size() - 1)(random)];
        p.x = std::clamp(p.x + step(random), x0, x0 + size - 1);
        p.y = std::clamp(p.y + step(random), y0, y0 + size - 1);
        out.push_back(p);
    }
    return out;
}

}  // namespace

TEST(ObjectGap, HandCheckedPairs)
{
    struct Case {
        const char* name;
        std::vector<ImagePixel> a, b;
        double gap;
    };
    // The expected gaps count the background between pixels: along each axis the difference less
    // one, but not below zero. Pixels (0, 0) and (4, 5) are thus 3 and 4 apart, which gives 5, and
    // a knight's step gives 1 and 0, so 1.
    const Case cases[] = {
        {"one_background_pixel_between", {{0, 0}}, {{2, 0}}, 1},
        {"one_row_between", RectOf(0, 0, 3, 1), RectOf(0, 2, 3, 1), 1},
        {"diagonal_one_pixel", {{0, 0}}, {{2, 2}}, std::sqrt(2.0)},
        {"knight_step", {{0, 0}}, {{2, 1}}, 1},
        {"three_by_four_apart", {{0, 0}}, {{4, 5}}, 5},
        {"wide_apart_squares", RectOf(0, 0, 10, 10), RectOf(20, 0, 5, 5), 10},
        // Facing an L's notch: its arms' ends, not its corner, are nearest.
        {"facing_an_l", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, {{3, 3}}, 2},
        {"past_the_end_of_a_bar", RectOf(0, 0, 5, 1), {{6, 1}, {6, 2}, {7, 2}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ObjectGap g = GapBetween(GapOutline(PixelsOf(c.a)), GapOutline(PixelsOf(c.b)));
        EXPECT_DOUBLE_EQ(g.Length(), c.gap);
        // The reported pair of pixels must itself have the reported gap, not merely lie near the
        // place where it occurs.
        EXPECT_EQ(SquaredPixelGap(g.first, g.second), g.squared);
        const GapPoints p = ClosestPoints(g.first, g.second);
        EXPECT_DOUBLE_EQ(std::hypot(p.firstX - p.secondX, p.firstRow - p.secondRow), c.gap);
    }
}

TEST(ObjectGap, OutlineKeepsOnlyPixelsWithANeighbourOutside)
{
    // Of 3 × 3 pixels only the middle one is enclosed, leaving 8; 5 × 4 encloses 3 × 2, leaving 20
    // − 6 = 14.
    EXPECT_EQ(GapOutline(PixelsOf(RectOf(0, 0, 3, 3))).Pixels().size(), 8u);
    EXPECT_EQ(GapOutline(PixelsOf(RectOf(0, 0, 5, 4))).Pixels().size(), 14u);
    EXPECT_EQ(GapOutline(PixelsOf(DiscOf(50, 50, 20))).Pixels().size() < DiscOf(50, 50, 20).size() / 4, true);
    EXPECT_TRUE(GapOutline(std::vector<GapPixel>{}).Empty());
    // An empty outline has no gap to anything, which is told by -1, since 0 would read as
    // touching.
    EXPECT_EQ(GapBetween(GapOutline(std::vector<GapPixel>{}), GapOutline(PixelsOf(RectOf(0, 0, 1, 1)))).squared, -1);
}

TEST(ObjectGap, SegmentedObjectsMatchAllPairsOfTheirPixels)
{
    std::mt19937 random(28);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        MaskPicture mask(90, 60);
        mask.Set(Blob(random, 2, 2, 40, 200));
        mask.Set(Blob(random, 48, 2, 40, 200));
        // This box overlaps both others, so its blob may join them; a round can therefore end with
        // fewer than three objects, and with a single one it compares no pair.
        mask.Set(Blob(random, 20, 15, 40, 150));
        const ObjectList objects = mask.Objects();
        std::vector<GapOutline> outlines;
        for (size_t i = 0; i < objects.size(); ++i) outlines.emplace_back(objects[i]);
        for (size_t i = 0; i < objects.size(); ++i)
            for (size_t j = i + 1; j < objects.size(); ++j) {
                const ObjectGap g = GapBetween(outlines[i], outlines[j]);
                EXPECT_EQ(g.squared, AllPairsSquaredGap(PixelsOf(objects[i]), PixelsOf(objects[j])));
                EXPECT_GT(g.squared, 0);  // 8-connected objects never touch
            }
    }
}

TEST(ObjectGap, TwoLargeDiscsMatchAllPairsOfTheirOutlines)
{
    const GapOutline a(PixelsOf(DiscOf(0, 0, 300)));
    const GapOutline b(PixelsOf(DiscOf(700.3, 211.7, 250)));
    // The nearest pixels of two separate discs lie on their outlines, so comparing those is
    // enough; all pixels of both would make some 55 thousand million pairs.
    EXPECT_EQ(GapBetween(a, b).squared, AllPairsSquaredGap(a.Pixels(), b.Pixels()));
    EXPECT_EQ(GapBetween(b, a).squared, GapBetween(a, b).squared);
    // A bound at the gap itself finds nothing nearer.
    EXPECT_EQ(GapBetween(a, b, GapBetween(a, b).squared).squared, -1);
}

// Every object against every other, by centre and by gap, ties to the lower index.
TEST(NearestNeighbours, MatchAllPairsOnRandomScenes)
{
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        MaskPicture mask(200, 150);
        // From 3 blobs in the first round to 47 in the last, so both sparse and crowded scenes
        // occur.
        const int blobs = 3 + round * 4;
        for (int k = 0; k < blobs; ++k) {
            const int32_t size = std::uniform_int_distribution<int32_t>(3, 30)(random);
            // The largest start is 200 − size, which puts the box's last column at 199, still
            // inside the picture.
            const int32_t x = std::uniform_int_distribution<int32_t>(0, 200 - size)(random);
            const int32_t y = std::uniform_int_distribution<int32_t>(0, 150 - size)(random);
            mask.Set(Blob(random, x, y, size, size * 3));
        }
        const ObjectList objects = mask.Objects();
        std::vector<CentrePoint> centres;
        std::vector<GapOutline> outlines;
        for (size_t i = 0; i < objects.size(); ++i) {
            centres.push_back(CentrePoint{objects[i].centreX, objects[i].centreRow});
            // Centres and outlines are filled in the order of the objects, so one index means the
            // same object in all three lists.
            outlines.emplace_back(objects[i]);
        }
        const std::vector<Neighbour> byCentre = NearestByCentre(centres);
        const std::vector<Neighbour> byGap = NearestByGap(outlines);
        for (size_t i = 0; i < objects.size(); ++i) {
            int64_t bestCentre = INT64_MAX, bestGap = INT64_MAX;
            int32_t centreIndex = -1, gapIndex = -1;
            for (size_t j = 0; j < objects.size(); ++j) {
                if (j == i) continue;
                const int64_t dx = centres[j].x - centres[i].x, dr = centres[j].row - centres[i].row;
                // Being strictly less while j rises keeps the first of equally near objects, which
                // is the lower index.
                if (dx * dx + dr * dr < bestCentre) {
                    bestCentre = dx * dx + dr * dr;
                    centreIndex = static_cast<int32_t>(j);
                }
                const int64_t g = AllPairsSquaredGap(PixelsOf(objects[i]), PixelsOf(objects[j]));
                if (g < bestGap) {
                    bestGap = g;
                    gapIndex = static_cast<int32_t>(j);
                }
            }
            EXPECT_EQ(byCentre[i].index, centreIndex) << i;
            EXPECT_EQ(byGap[i].index, gapIndex) << i;
            // An object alone in its scene leaves both indices at -1 and both best values at their
            // starting maximum, so there is no distance to compare.
            if (centreIndex >= 0) {
                EXPECT_DOUBLE_EQ(byCentre[i].distance, std::sqrt(double(bestCentre)));
                EXPECT_DOUBLE_EQ(byGap[i].distance, std::sqrt(double(bestGap)));
            }
        }
    }
}

TEST(NearestNeighbours, LoneObjectHasNoneAndTiesGoToTheLowerIndex)
{
    const std::vector<Neighbour> one = NearestByCentre({{5, 5}});
    EXPECT_EQ(one[0].index, -1);
    EXPECT_TRUE(std::isnan(one[0].distance));
    // The middle point has two neighbours at 10: the lower index wins; equal centres are 0 apart.
    const std::vector<Neighbour> line = NearestByCentre({{0, 0}, {10, 0}, {20, 0}, {20, 0}});
    EXPECT_EQ(line[1].index, 0);
    // Points 2 and 3 share a centre and must find each other: a distance of 0 counts as a
    // neighbour, and only the point itself is left out.
    EXPECT_EQ(line[2].index, 3);
    EXPECT_EQ(line[2].distance, 0);
    EXPECT_EQ(line[3].index, 2);
    // The squares cover columns 0–1, 5–6 and 10–11, so the middle one has a gap of 3 on both sides
    // and takes index 0. The empty outline finds no neighbour and must not be chosen by the
    // others, although its gap of -1 is less than 3.
    const std::vector<Neighbour> gaps =
        NearestByGap({GapOutline(PixelsOf(RectOf(0, 0, 2, 2))), GapOutline(PixelsOf(RectOf(5, 0, 2, 2))),
                      GapOutline(PixelsOf(RectOf(10, 0, 2, 2))), GapOutline(std::vector<GapPixel>{})});
    EXPECT_EQ(gaps[1].index, 0);
    EXPECT_EQ(gaps[1].distance, 3);
    EXPECT_EQ(gaps[2].index, 1);
    EXPECT_EQ(gaps[3].index, -1);
}
