// SPDX-License-Identifier: MIT
// The optional object steps on small masks drawn as pictures ('#' object, top row
// first).
#include "segmentation/ObjectStepRun.h"
#include "segmentation/Segment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Mask {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> bytes;  // row 0 the bottom image row
    Mask(int32_t w, int32_t h) : width(w), height(h), bytes(static_cast<size_t>(w) * h, 255) {}
    void Set(int32_t x, int32_t y) { bytes[static_cast<size_t>(height - 1 - y) * width + x] = 0; }
    static Mask Picture(const std::vector<std::string>& rows)
    {
        Mask m(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
        for (int32_t y = 0; y < m.height; ++y)
            for (int32_t x = 0; x < m.width; ++x)
                if (rows[y][x] == '#') m.Set(x, y);
        return m;
    }
    void Disc(double cx, double cy, double r)
    {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Set(x, y);
    }
};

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
        ASSERT_EQ(Areas(set), c.areas);
        EXPECT_EQ(set.objects[0].perimeter, c.perimeters[0]);
        ASSERT_EQ(set.filled.size(), set.objects.size());
        EXPECT_EQ(set.filled[0].area, c.filledArea);
        EXPECT_EQ(set.filled[0].count, c.filledCount);
        EXPECT_EQ(set.stepCounts.filled, c.filledArea > 0 ? 1 : 0);
    }
}

TEST(FillHoles, OutlineStaysTheOuterOne)
{
    const Mask m = Mask::Picture({".....", ".###.", ".#.#.", ".###.", "....."});
    const CNum filled = Steps(m, Fill());
    EXPECT_EQ(filled.objects[0].outline.pixels.size(), 8u);  // the middle pixel is inside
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
    for (const char* bad : {"", "1,2,3", "1,2,3,0", "a,b,c,d", "1,2,3,4,5", "1.5,2,3,4"})
        EXPECT_FALSE(ParseRegionRectangle(bad, r, why)) << bad;
    for (const char* bad : {"0,0;1,1", "0,0;1;2,2", "0,0;1,1;x,2", "nan,0;1,1;2,2"})
        EXPECT_FALSE(ParseRegionPolygon(bad, r, why)) << bad;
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
    EXPECT_EQ(Areas(set), (std::vector<int32_t>{2, 9, 4}));
    set = Steps(m, {}, SegmentationParams{0, 0, 100, 9, 100, 0});
    EXPECT_EQ(Areas(set), (std::vector<int32_t>{}));
    // Edge exclusion then removals, over the final list; indices stay.
    steps.excludeEdges = true;
    steps.removed = {1, 7};
    set = Steps(m, steps, limits);
    StepCounts counts;
    EXPECT_EQ(KeptObjects(set.objects, m.width, m.height, steps, counts), std::vector<size_t>{});
    EXPECT_EQ(counts.excluded, 2);
    EXPECT_EQ(counts.removed, 1);
    steps.removed = {};
    counts = {};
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
    EXPECT_EQ(out, (std::vector<size_t>{1, 3}));
    for (const char* bad : {"", "1,", ",1", "-1", "1.5", "x", "99999999999"})
        EXPECT_FALSE(ParseRemovedObjects(bad, out, why)) << bad;
}

}  // namespace
