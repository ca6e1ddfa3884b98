// SPDX-License-Identifier: MIT
#include "view/BitPlane.h"
#include "view/ObjectOverlayIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "segmentation/Segment.h"
#include "support/TestBitmap.h"
#include "document/MeasurementDocument.h"

namespace {

// A plane of random bits with the plain per-bit answers beside it.
struct RandomPlane {
    // Fills the plane and the plain vector from the same random draws. The fixed seed gives the
    // same bits on each run with the same library, so a failure can be repeated.
    RandomPlane(int32_t w, int32_t h, double density, unsigned seed) : plane(w, h), bits(size_t(w) * size_t(h))
    {
        std::mt19937 random(seed);
        std::bernoulli_distribution set(density);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (set(random)) {
                    plane.Set(x, y);
                    bits[size_t(y) * size_t(w) + size_t(x)] = true;
                }
    }
    // Does no range check of its own; callers keep x and y inside the plane.
    bool At(int32_t x, int32_t y) const { return bits[size_t(y) * size_t(plane.Width()) + size_t(x)]; }
    BitPlane plane;
    std::vector<bool> bits;
};

TEST(BitPlane, RunsAreTheMaximalStretchesOfSetBitsInTheRange)
{
    // Sparse planes give short single runs, dense ones long runs that reach across the range
    // limits.
    for (const double density : {0.05, 0.5, 0.95}) {
        const RandomPlane r(200, 6, density, 7);
        // Ranges are half-open. They start and end on and off multiples of 64, {63, 65} straddles
        // one, and {150, 150} is empty and must give no run.
        for (const auto& [x0, x1] :
             std::vector<std::pair<int, int>>{{0, 200}, {3, 130}, {64, 128}, {63, 65}, {150, 150}}) {
            for (int32_t y = 0; y < 6; ++y) {
                std::vector<std::pair<int32_t, int32_t>> runs, expected;
                r.plane.ForEachRun(y, x0, x1, [&](int32_t a, int32_t b) { runs.emplace_back(a, b); });
                // Works out the answer bit by bit. With bits 3, 4 and 6 set, the range from 0 to 8
                // gives [3, 5) and [6, 7).
                for (int32_t x = x0; x < x1;) {
                    if (!r.At(x, y)) {
                        ++x;
                        continue;
                    }
                    const int32_t start = x;
                    while (x < x1 && r.At(x, y)) ++x;
                    expected.emplace_back(start, x);
                }
                ASSERT_EQ(runs, expected) << "density " << density << ", row " << y << ", [" << x0 << ", " << x1 << ")";
            }
        }
    }
}

TEST(BitPlane, HalvingKeepsEveryBitOfEachTwoByTwoBlock)
{
    // Odd sizes leave a partial block at the edge, which still needs a pixel of its own: 257 × 3
    // halves to 129 × 2, and 1 × 1 stays 1 × 1.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{130, 7}, {64, 2}, {1, 1}, {257, 3}}) {
        // With so few bits set most blocks are empty, so a bit lost or put in the wrong block
        // shows.
        const RandomPlane r(w, h, 0.02, 11);
        const BitPlane half = r.plane.Halved();
        ASSERT_EQ(half.Width(), (w + 1) / 2);
        ASSERT_EQ(half.Height(), (h + 1) / 2);
        for (int32_t y = 0; y < half.Height(); ++y)
            for (int32_t x = 0; x < half.Width(); ++x) {
                // The expected bit is the OR of up to four source bits; positions past the right
                // or bottom edge are left out.
                bool any = false;
                for (int32_t dy = 0; dy < 2; ++dy)
                    for (int32_t dx = 0; dx < 2; ++dx)
                        if (2 * x + dx < w && 2 * y + dy < h) any |= r.At(2 * x + dx, 2 * y + dy);
                ASSERT_EQ(half.Test(x, y), any) << w << " × " << h << " at " << x << ", " << y;
            }
    }
}

// Squares of sides 2, 6 and 20 on a 600 × 300 image: the two small ones in the first
// centre cell, the large one in the third.
std::unique_ptr<MeasurementDocument> ThreeSquares()
{
    TestBitmap bitmap(600, 300, 24);
    bitmap.FillRect(10, 10, 2, 2, 0xFFFFFF).FillRect(100, 100, 6, 6, 0xFFFFFF).FillRect(550, 250, 20, 20, 0xFFFFFF);
    // The document takes over the memory that the bitmap releases.
    auto document = std::make_unique<MeasurementDocument>(UniqueImageBlock(bitmap.Release()));
    // Must come before an index is built, since the index is made from the objects found here.
    Segment(document->objectSet, *document->Descriptor());
    return document;
}

TEST(ObjectOverlayIndex, OutlinePointsLieInLevelZeroAtTheirImagePixels)
{
    const auto document = ThreeSquares();
    // The counts below rest on exactly these three objects, so the test stops if there are others.
    ASSERT_EQ(document->objectSet.objects.size(), 3u);
    const ObjectOverlayIndex index(document->objectSet, 600, 300);
    size_t set = 0;
    for (int32_t y = 0; y < 300; ++y)
        index.Level(0).ForEachRun(y, 0, 600, [&](int32_t a, int32_t b) { set += size_t(b - a); });
    // The ring of a square of side n has 4n - 4 pixels, so side 20 gives 76.
    EXPECT_EQ(set, 4u + 20u + 76u);  // rings of the 2 × 2, 6 × 6 and 20 × 20 squares
    EXPECT_TRUE(index.Level(0).Test(550, 250));
    EXPECT_FALSE(index.Level(0).Test(560, 260)) << "an inner pixel";
    // Each level halves the one before, so a bit at level 4 stands for 16 × 16 pixels; this one is
    // (34, 15).
    EXPECT_TRUE(index.Level(4).Test(550 / 16, 250 / 16));
}

TEST(ObjectOverlayIndex, CentresInARectangleLargestFirstAndNoneBelowTheSize)
{
    const auto document = ThreeSquares();
    const ObjectOverlayIndex index(document->objectSet, 600, 300);
    // Collects sizes in the order of the visits, so the comparisons below check that order too.
    const auto sizes = [&index](const ViewRect& r, int32_t minSize) {
        std::vector<int32_t> out;
        index.ForEachCentreIn(r, minSize, [&](const ObjectOverlayIndex::Placed& p) { out.push_back(p.size); });
        return out;
    };
    // Largest first holds within a cell, not across cells: 6 comes before 2 in the first cell, and
    // 20 follows from a later one.
    EXPECT_EQ(sizes({0, 0, 600, 300}, 0), (std::vector<int32_t>{6, 2, 20}));
    EXPECT_EQ(sizes({0, 0, 600, 300}, 3), (std::vector<int32_t>{6, 20}));
    EXPECT_EQ(sizes({0, 0, 50, 50}, 0), (std::vector<int32_t>{2}));
    // The square's centre lies in the rectangle, but its side of 20 is below the minimum of 21.
    EXPECT_EQ(sizes({540, 240, 600, 300}, 21), (std::vector<int32_t>{}));
    // Stays -1 if no centre is visited, which fails the checks at the end.
    int32_t centreX = -1, centreY = -1;
    index.ForEachCentreIn({540, 240, 600, 300}, 0, [&](const ObjectOverlayIndex::Placed& p) {
        centreX = p.centreX;
        centreY = p.centreY;
        EXPECT_EQ(p.bounds, (ViewRect{550, 250, 570, 270}));
    });
    EXPECT_EQ(centreX, 560);  // 559.5 rounded up as the object model rounds
    // The middle of rows 250 to 269 is 259.5 too. Counted from the bottom it is 39.5, which rounds
    // up to 40, and 299 - 40 = 259.
    EXPECT_EQ(centreY, 259);
}

}  // namespace
