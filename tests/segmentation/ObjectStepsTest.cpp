// SPDX-License-Identifier: MIT
// The optional object steps on small masks drawn as pictures ('#' object, top row
// first) and on drawn discs.
#include "segmentation/ObjectStepRun.h"
#include "segmentation/Segment.h"
#include "segmentation/SplitTouching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks hole filling, splitting, the region and the edge and removal steps by running the
// extraction on small synthetic masks. A test draws a mask, picks its steps, and hands both to one
// helper that runs the extraction and returns the filled set, whose areas, perimeters and step
// counts are then compared with numbers worked out by hand. Drawing counts y from the top while
// the bytes are stored bottom row first, so object lists come out from the bottom of a picture
// upwards. The parsers for regions and removed indices and the distance map are tested directly,
// without that helper.
struct Mask {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> bytes;  // row 0 the bottom image row
    Mask(int32_t w, int32_t h) : width(w), height(h), bytes(static_cast<size_t>(w) * h, 255) {}
    // Flips y: in a mask 6 high, y = 0 lands in stored row 5. There is no range check, so callers
    // stay inside the mask.
    void Set(int32_t x, int32_t y) { bytes[static_cast<size_t>(height - 1 - y) * width + x] = 0; }
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first.
    static Mask Picture(const std::vector<std::string>& rows)
    {
        Mask m(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
        for (int32_t y = 0; y < m.height; ++y)
            for (int32_t x = 0; x < m.width; ++x)
                if (rows[y][x] == '#') m.Set(x, y);
        return m;
    }
    // Visits the mask's own pixels and not the disc's, so a disc may reach past the edges. Pixels
    // exactly r from the centre belong to it.
    void Disc(double cx, double cy, double r)
    {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Set(x, y);
    }
};

// The default limits are wide open, so that no object is lost to them unless a test passes its
// own; the fourth value is the area minimum. The expectation inside is not fatal, so a failed
// extraction is reported and the set still returned.
CNum Steps(const Mask& m, const ObjectSteps& steps, SegmentationParams limits = {0, 0, 1 << 30, 0, 1 << 30, 0})
{
    CNum set;
    set.SetParams(limits);
    set.steps = steps;
    const StoredMaskRows rows(m.bytes.data(), m.width);
    EXPECT_EQ(ExtractInto(set, rows, m.width, m.height), SegmentResult::Segmented);
    return set;
}

ObjectSteps Fill()
{
    ObjectSteps s;
    s.fillHoles = true;
    return s;
}

ObjectSteps Split(double tolerance = 0.5)
{
    ObjectSteps s;
    s.split = true;
    s.splitTolerance = tolerance;
    return s;
}

// Areas in list order, so comparing two results also compares the order of their objects.
std::vector<int32_t> Areas(const CNum& set)
{
    std::vector<int32_t> areas;
    for (const CRally& o : set.objects) areas.push_back(o.area);
    return areas;
}

TEST(FillHoles, FillsEnclosedBackgroundOnly)
{
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::vector<int32_t> areas, perimeters;
        int32_t filledArea, filledCount;  // of the first object
    };
    // Perimeters count pixel edges: the filled ring is a 3 × 3 square, hence 12. In "corner gap"
    // the two background pixels meet only diagonally and so count as two holes, 9 + 2 = 11. In
    // "island" the ring has 16 pixels and the island 1; only the 8 background pixels between them
    // count as filled, which makes 25.
    const Case cases[] = {
        {"ring", {".....", ".###.", ".#.#.", ".###.", "....."}, {9}, {12}, 1, 1},
        // Background that touches the outside only at a corner is enclosed (4-connected).
        {"corner gap", {"......", ".###..", ".#.#..", ".##.#.", "...#..", "......"}, {11}, {16}, 2, 2},
        {"open C", {".....", ".###.", ".#...", ".###.", "....."}, {7}, {16}, 0, 0},
        {"two holes", {".......", ".#####.", ".#.#.#.", ".#####.", "......."}, {15}, {16}, 2, 2},
        // An island inside a ring joins it.
        {"island", {".......", ".#####.", ".#...#.", ".#.#.#.", ".#...#.", ".#####.", "......."}, {25}, {20}, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CNum set = Steps(Mask::Picture(c.picture), Fill());
        // Fatal, because the lines below index the first object.
        ASSERT_EQ(Areas(set), c.areas);
        EXPECT_EQ(set.objects[0].perimeter, c.perimeters[0]);
        ASSERT_EQ(set.filled.size(), set.objects.size());
        EXPECT_EQ(set.filled[0].area, c.filledArea);
        EXPECT_EQ(set.filled[0].count, c.filledCount);
        // Counts objects that had something filled, not holes: "two holes" still gives 1.
        EXPECT_EQ(set.stepCounts.filled, c.filledArea > 0 ? 1 : 0);
    }
}

TEST(FillHoles, OutlineStaysTheOuterOne)
{
    const Mask m = Mask::Picture({".....", ".###.", ".#.#.", ".###.", "....."});
    const CNum filled = Steps(m, Fill());
    EXPECT_EQ(filled.objects[0].outline.pixels.size(), 8u);  // the middle pixel is inside
    // The picture is symmetric, so row 2 is the middle whether counted from the top or the bottom.
    EXPECT_EQ(filled.objects[0].centreRow, 2);
    EXPECT_EQ(filled.objects[0].centreX, 2);
}

TEST(Region, ThresholdsOnlyInsideAndCutsObjectsAtItsBorder)
{
    Mask m(10, 6);
    for (int32_t x = 1; x < 9; ++x)
        for (int32_t y = 1; y < 5; ++y) m.Set(x, y);  // an 8 × 4 block
    struct Case {
        const char* name;
        ImageRegion region;
        std::vector<int32_t> areas;
        int64_t regionArea;
    };
    // "Beyond the image" is clipped to columns 7 to 9 over all 6 rows, 18 pixels, of which the
    // block holds columns 7 and 8 in 4 rows, 8 pixels. The triangle takes 1, 2, 4, 6, 7 and 9
    // pixels from the top row down, 29 in all; the centres of (2, 1) and (7, 4) lie exactly on the
    // diagonal and are left out. Within the block that leaves 1 + 3 + 5 + 6 = 15.
    const Case cases[] = {
        {"left half", ImageRegion::Rectangle(0, 0, 5, 6), {16}, 30},
        {"inside the block", ImageRegion::Rectangle(2, 2, 3, 2), {6}, 6},
        {"beyond the image", ImageRegion::Rectangle(7, -3, 20, 20), {8}, 18},
        {"outside", ImageRegion::Rectangle(20, 20, 3, 3), {}, 0},
        // Centres (x + 0.5, y + 0.5) under the diagonal from (0, 0) to (10, 6).
        {"triangle", ImageRegion{{{0, 0}, {10, 6}, {0, 6}}}, {15}, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectSteps steps;
        steps.region = c.region;
        const CNum set = Steps(m, steps);
        EXPECT_EQ(Areas(set), c.areas);
        EXPECT_EQ(set.stepCounts.regionArea, c.regionArea);
    }
}

TEST(Region, ReadsTheCommandLineForms)
{
    ImageRegion r;
    std::string why;
    EXPECT_TRUE(ParseRegionRectangle("2,3,4,5", r, why));
    EXPECT_EQ(r, ImageRegion::Rectangle(2, 3, 4, 5));
    EXPECT_TRUE(ParseRegionPolygon("0,0;10,0;5,8.5", r, why));
    EXPECT_EQ(r.points.size(), 3u);
    // A rectangle takes exactly four whole numbers, and a height of 0 is refused.
    for (const char* bad : {"", "1,2,3", "1,2,3,0", "a,b,c,d", "1,2,3,4,5", "1.5,2,3,4"})
        EXPECT_FALSE(ParseRegionRectangle(bad, r, why)) << bad;
    // A polygon may have fractional corners, as above, but needs at least three complete, finite
    // points.
    for (const char* bad : {"0,0;1,1", "0,0;1;2,2", "0,0;1,1;x,2", "nan,0;1,1;2,2"})
        EXPECT_FALSE(ParseRegionPolygon(bad, r, why)) << bad;
}

TEST(DistanceMap, IsExactEuclidean)
{
    Mask m(9, 9);
    // The farthest corner is about 5.7 from the centre, so radius 10 covers the whole mask.
    m.Disc(4, 4, 10);                                       // all object
    m.bytes[static_cast<size_t>(9 - 1 - 0) * 9 + 0] = 255;  // but the top left pixel
    const std::vector<float> d = DistanceMap(m.bytes.data(), 9, 9);
    for (int32_t row = 0; row < 9; ++row)
        for (int32_t x = 0; x < 9; ++x) {
            const int32_t y = 8 - row;
            // The lone background pixel is the origin, so x = 3, y = 4 must give 5. The image
            // border does not count as background: the bottom right pixel lies on it and must
            // still give the square root of 128, about 11.3.
            EXPECT_FLOAT_EQ(d[static_cast<size_t>(row) * 9 + x], static_cast<float>(std::sqrt(x * x + y * y)));
        }
}

TEST(Split, CutsTouchingDiscsAndLeavesSingleShapes)
{
    {
        SCOPED_TRACE("two discs, centres 45 apart");
        Mask m(160, 100);
        m.Disc(50, 50, 30);
        m.Disc(95, 50, 30);
        const CNum set = Steps(m, Split());
        ASSERT_EQ(set.objects.size(), 2u);
        // The two halves of the union, each the disc less half the lens both cover.
        int64_t united = 0;
        for (uint8_t b : m.bytes) united += b == 0;
        for (const CRally& o : set.objects) EXPECT_NEAR(o.area, united / 2.0, 0.03 * united / 2.0);
        // Counts objects that were cut, not cuts or parts; the chain of three below also gives 1.
        EXPECT_EQ(set.stepCounts.split, 1);
    }
    {
        SCOPED_TRACE("chain of three");
        Mask m(220, 100);
        for (double cx : {50.0, 100.0, 150.0}) m.Disc(cx, 50, 30);
        const CNum set = Steps(m, Split());
        EXPECT_EQ(set.objects.size(), 3u);
        EXPECT_EQ(set.stepCounts.split, 1);
    }
    struct Single {
        const char* name;
        Mask mask;
    };
    // Shapes without a neck: long, hollow and angular. Splitting must leave each in one piece with
    // its area unchanged.
    Mask ellipse(160, 80), ring(100, 100), square(60, 60);
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 160; ++x)
            if (std::pow((x - 80) / 60.0, 2) + std::pow((y - 40) / 20.0, 2) <= 1) ellipse.Set(x, y);
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            const double r = std::hypot(x - 50, y - 50);
            if (r <= 40 && r >= 25) ring.Set(x, y);
        }
    for (int32_t y = 10; y < 50; ++y)
        for (int32_t x = 10; x < 50; ++x) square.Set(x, y);
    for (const Single& s : {Single{"ellipse 120 x 40", ellipse}, Single{"ring", ring}, Single{"square", square}}) {
        SCOPED_TRACE(s.name);
        const CNum plain = Steps(s.mask, {}), split = Steps(s.mask, Split());
        ASSERT_EQ(split.objects.size(), 1u);
        EXPECT_EQ(split.objects[0].area, plain.objects[0].area);
        EXPECT_EQ(split.stepCounts.split, 0);
    }
}

TEST(Split, LeavesSinglePixelNoiseAsItIs)
{
    Mask m(64, 48);
    uint32_t state = 12345;
    for (auto& b : m.bytes) {
        // Unsigned arithmetic wraps by definition, so the noise is the same on every platform.
        // About one pixel in seven becomes object.
        state = state * 1103515245u + 12345u;
        b = (state >> 16) % 7 == 0 ? 0 : 255;
    }
    const CNum plain = Steps(m, {}), split = Steps(m, Split());
    EXPECT_EQ(Areas(split), Areas(plain));
    ASSERT_EQ(split.objects.size(), plain.objects.size());
    for (size_t i = 0; i < plain.objects.size(); ++i) EXPECT_EQ(split.objects[i].centreX, plain.objects[i].centreX);
}

TEST(Split, ToleranceKeepsShallowNecksWhole)
{
    // Two discs that overlap deeply: the neck is 4 pixels lower than the centres.
    Mask m(120, 80);
    // The centres are 24 apart, so halfway between them, 12 from each, the discs are √(400 − 144)
    // = 16 high on either side of the axis against 20 at a centre. That drop of 4 exceeds a
    // tolerance of 0.5 and is cut, but stays below 5 and is kept.
    m.Disc(50, 40, 20);
    m.Disc(74, 40, 20);
    EXPECT_EQ(Steps(m, Split(0.5)).objects.size(), 2u);
    EXPECT_EQ(Steps(m, Split(5)).objects.size(), 1u);
}

TEST(ObjectSteps, SplitComesAfterTheFillAndBeforeTheLimits)
{
    // Two touching rings: filled, then cut into two discs, each above an area minimum
    // that the pair of rings (without their holes) would not pass one by one.
    Mask m(160, 100);
    m.Disc(50, 50, 30);
    m.Disc(95, 50, 30);
    // A copy, so that the solid discs remain for comparison with the filled rings.
    Mask rings = m;
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 160; ++x)
            if (std::hypot(x - 50, y - 50) < 8 || std::hypot(x - 95, y - 50) < 8)
                rings.bytes[static_cast<size_t>(99 - y) * 160 + x] = 255;
    ObjectSteps steps = Split();
    steps.fillHoles = true;
    const CNum filledThenSplit = Steps(rings, steps);
    const CNum discs = Steps(m, Split());
    EXPECT_EQ(Areas(filledThenSplit), Areas(discs));
    // The rings overlap and enter the fill as one object. An object with two holes counts once, so
    // 2 means the count is taken over the parts after the cut.
    EXPECT_EQ(filledThenSplit.stepCounts.filled, 2);
    EXPECT_EQ(steps.Names(), "fill-holes, split");
    // The limits see the parts: each half passes a minimum above a disc's area.
    const CNum limited = Steps(m, Split(), SegmentationParams{0, 0, 1 << 30, 2700, 1 << 30, 0});
    // The union has about 5250 pixels and each half about 2620. A minimum of 2700 would let the
    // uncut object through but drops both halves, so an empty list shows that the limits act after
    // the cut.
    EXPECT_EQ(limited.objects.size(), 0u);
}

TEST(ObjectSteps, RunInTheFixedOrder)
{
    // A ring of 8 pixels whose hole makes it 9, a 2-pixel speck, a block at the edge.
    const Mask m = Mask::Picture({
        "##......",
        "##......",
        "....###.",
        "....#.#.",
        "#...###.",
        "#.......",
    });
    ObjectSteps steps = Fill();
    // The area limit comes after the fill: the filled ring (9) passes a minimum of 9.
    const SegmentationParams limits{0, 0, 100, 2, 100, 0};
    CNum set = Steps(m, steps, limits);
    // Bottom first: the speck is index 0, the ring 1 and the block at the top 2.
    EXPECT_EQ(Areas(set), (std::vector<int32_t>{2, 9, 4}));
    // Without the fill the ring has only 8 pixels, so a minimum of 9 leaves nothing.
    set = Steps(m, {}, SegmentationParams{0, 0, 100, 9, 100, 0});
    EXPECT_EQ(Areas(set), (std::vector<int32_t>{}));
    // Edge exclusion then removals, over the final list; indices stay.
    steps.excludeEdges = true;
    // Index 1 is the ring; index 7 does not exist, is passed over and is not counted as removed.
    steps.removed = {1, 7};
    set = Steps(m, steps, limits);
    StepCounts counts;
    EXPECT_EQ(KeptObjects(set.objects, m.width, m.height, steps, counts), std::vector<size_t>{});
    EXPECT_EQ(counts.excluded, 2);
    EXPECT_EQ(counts.removed, 1);
    steps.removed = {};
    counts = {};
    // The ring keeps index 1 although object 0 is excluded: the result holds positions in the full
    // list.
    EXPECT_EQ(KeptObjects(set.objects, m.width, m.height, steps, counts), std::vector<size_t>{1});
    EXPECT_EQ(steps.Names(), "fill-holes, exclude-edges");
}

TEST(ObjectSteps, AllOffGiveThePlainObjects)
{
    Mask m(40, 30);
    m.Disc(10, 10, 6);
    m.Disc(25, 18, 7);
    CNum plain = Steps(m, {});
    EXPECT_TRUE(plain.filled.empty());
    // −1 stands for no region at all, as distinct from 0 for a region that misses the image.
    EXPECT_EQ(plain.stepCounts.regionArea, -1);
    ObjectSteps steps;
    steps.region = ImageRegion::Rectangle(0, 0, 40, 30);  // the whole image: the same objects
    const CNum same = Steps(m, steps);
    ASSERT_EQ(Areas(same), Areas(plain));
    for (size_t i = 0; i < plain.objects.size(); ++i) {
        EXPECT_EQ(same.objects[i].perimeter, plain.objects[i].perimeter);
        EXPECT_EQ(same.objects[i].outline.pixels.size(), plain.objects[i].outline.pixels.size());
    }
}

TEST(ObjectSteps, ReadsRemovedIndices)
{
    std::vector<size_t> out;
    std::string why;
    EXPECT_TRUE(ParseRemovedObjects("3,1,3", out, why));
    // Indices come back sorted and without duplicates.
    EXPECT_EQ(out, (std::vector<size_t>{1, 3}));
    for (const char* bad : {"", "1,", ",1", "-1", "1.5", "x", "99999999999"})
        EXPECT_FALSE(ParseRemovedObjects(bad, out, why)) << bad;
}

}  // namespace
