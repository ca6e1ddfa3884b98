// SPDX-License-Identifier: MIT
// The production extraction against the literal one, on many small masks.
#include "segmentation/ObjectExtraction.h"
#include "segmentation/ObjectOutline.h"

#include "segmentation/ObjectCompare.h"
#include "segmentation/ReferenceExtraction.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

struct Mask {
    int32_t width, height;
    std::vector<uint8_t> bytes;  // 0 object, 255 background

    Mask(int32_t w, int32_t h) : width(w), height(h), bytes(static_cast<size_t>(w) * h, 255) {}
    void Set(int32_t row, int32_t x)
    {
        if (row >= 0 && row < height && x >= 0 && x < width) bytes[row * width + x] = 0;
    }
    void Clear(int32_t row, int32_t x)
    {
        if (row >= 0 && row < height && x >= 0 && x < width) bytes[row * width + x] = 255;
    }
};

using Generator = std::function<Mask(std::mt19937&)>;

int Uniform(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

Mask Noise(std::mt19937& rng)
{
    Mask m(Uniform(rng, 1, 24), Uniform(rng, 1, 24));
    const double density = std::uniform_real_distribution<double>(0.2, 0.75)(rng);
    std::bernoulli_distribution on(density);
    for (uint8_t& b : m.bytes) b = on(rng) ? 0 : 255;
    return m;
}

// Rows wider than the 64-pixel words and 16-pixel blocks that the row passes use.
Mask WideNoise(std::mt19937& rng)
{
    Mask m(Uniform(rng, 40, 300), Uniform(rng, 3, 12));
    const double density = std::uniform_real_distribution<double>(0.3, 0.95)(rng);
    std::bernoulli_distribution on(density);
    for (uint8_t& b : m.bytes) b = on(rng) ? 0 : 255;
    return m;
}

// Teeth hanging from a bar (every tooth a piece merging into the first) or rising from one.
Mask Comb(std::mt19937& rng)
{
    Mask m(Uniform(rng, 6, 30), Uniform(rng, 4, 16));
    const bool hanging = Uniform(rng, 0, 1) == 1;
    const int barRow = hanging ? m.height - 2 : 1;
    for (int x = 1; x < m.width - 1; ++x) m.Set(barRow, x);
    for (int x = 1; x < m.width - 1; x += Uniform(rng, 2, 3)) {
        const int length = Uniform(rng, 1, m.height - 2);
        for (int i = 1; i <= length; ++i) m.Set(hanging ? barRow - i : barRow + i, x);
    }
    return m;
}

// A square spiral, optionally with pixels knocked out.
Mask Spiral(std::mt19937& rng)
{
    const int n = Uniform(rng, 5, 22);
    Mask m(n, n);
    int top = n - 1, bottom = 0, left = 0, right = n - 1;
    while (left <= right && bottom <= top) {
        for (int x = left; x <= right; ++x) m.Set(top, x);
        for (int r = top; r >= bottom; --r) m.Set(r, right);
        for (int x = right; x >= left + 2; --x) m.Set(bottom, x);
        for (int r = bottom; r <= top - 2; ++r) m.Set(r, left + 2);
        top -= 2;
        left += 4;
        right -= 2;
        bottom += 2;
        if (top - bottom < 2) break;
    }
    const int holes = Uniform(rng, 0, 3);
    for (int i = 0; i < holes; ++i) m.Clear(Uniform(rng, 0, n - 1), Uniform(rng, 0, n - 1));
    return m;
}

// Concentric rings with gaps, so inner and outer rings sometimes connect.
Mask NestedRings(std::mt19937& rng)
{
    const int n = Uniform(rng, 5, 24);
    Mask m(n, n);
    for (int k = 0; 2 * k < n; k += 2)
        for (int i = k; i < n - k; ++i) {
            m.Set(k, i);
            m.Set(n - 1 - k, i);
            m.Set(i, k);
            m.Set(i, n - 1 - k);
        }
    const int cuts = Uniform(rng, 0, 4);
    for (int i = 0; i < cuts; ++i) m.Clear(Uniform(rng, 0, n - 1), Uniform(rng, 0, n - 1));
    const int bridges = Uniform(rng, 0, 3);
    for (int i = 0; i < bridges; ++i) m.Set(Uniform(rng, 0, n - 1), Uniform(rng, 0, n - 1));
    return m;
}

// Two strokes grown as separate objects, then a later piece between them whose top
// touches both from below (a two-object join), placed at random with some noise.
Mask Joins(std::mt19937& rng)
{
    Mask m(Uniform(rng, 8, 30), Uniform(rng, 5, 16));
    const int motifs = Uniform(rng, 1, 4);
    for (int i = 0; i < motifs; ++i) {
        const int x = Uniform(rng, -2, m.width - 5), r = Uniform(rng, 0, m.height - 4);
        const int top = r + Uniform(rng, 2, 5), stemBottom = Uniform(rng, r + 1, top - 1);
        for (int row = r; row < top; ++row) {
            m.Set(row, x);
            m.Set(row, x + 6);
        }
        m.Set(top, x);
        m.Set(top, x + 1);
        m.Set(top, x + 5);
        m.Set(top, x + 6);
        for (int cx = x + 2; cx <= x + 4; ++cx) m.Set(top - 1, cx);
        for (int row = stemBottom; row < top - 1; ++row) m.Set(row, x + 3);
    }
    const int specks = Uniform(rng, 0, 8);
    for (int i = 0; i < specks; ++i) m.Set(Uniform(rng, 0, m.height - 1), Uniform(rng, 0, m.width - 1));
    return m;
}

SegmentationParams RandomLimits(std::mt19937& rng)
{
    SegmentationParams p;
    p.areaMin = 0;
    p.areaMax = 10000;
    p.perimeterMin = 0;
    p.perimeterMax = 10000;
    if (Uniform(rng, 0, 3) == 0) {
        p.areaMin = Uniform(rng, 0, 6);
        p.areaMax = Uniform(rng, p.areaMin, 40);
        p.perimeterMin = Uniform(rng, 0, 10);
        p.perimeterMax = Uniform(rng, p.perimeterMin, 60);
    }
    return p;
}

struct ShapeFamily {
    const char* name;
    Generator make;
    int count;
};
void PrintTo(const ShapeFamily& f, std::ostream* os) { *os << f.name; }

}  // namespace

class AgainstReference : public ::testing::TestWithParam<ShapeFamily> {};

TEST_P(AgainstReference, SameObjectsRunsAndOutlines)
{
    const ShapeFamily& family = GetParam();
    std::mt19937 rng(12345);
    ReferenceStats stats;
    for (int i = 0; i < family.count; ++i) {
        const Mask m = family.make(rng);
        const SegmentationParams limits = RandomLimits(rng);
        const std::vector<CRally> expected = ReferenceExtraction(m.bytes.data(), m.width, m.height, limits, &stats);
        const std::vector<CRally> actual = ExtractObjects(m.bytes.data(), m.width, m.height, limits);
        ASSERT_TRUE(SameObjects(actual, expected))
            << family.name << " case " << i << " (" << m.width << " × " << m.height << ")";
    }
    RecordProperty("merges", stats.merges);
    RecordProperty("twoObjectJoins", stats.twoObjectJoins);
    if (std::string(family.name) == "joins" || std::string(family.name) == "noise") {
        EXPECT_GT(stats.twoObjectJoins, 0) << "the family no longer reaches the two-object join";
    }
}

INSTANTIATE_TEST_SUITE_P(Families, AgainstReference,
                         ::testing::Values(ShapeFamily{"noise", Noise, 1500}, ShapeFamily{"wideNoise", WideNoise, 200},
                                           ShapeFamily{"combs", Comb, 300}, ShapeFamily{"spirals", Spiral, 200},
                                           ShapeFamily{"rings", NestedRings, 300}, ShapeFamily{"joins", Joins, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

// Limits every object passes, and an image edge on every side of a full mask.
TEST(AgainstReference, FullAndEmptyMasks)
{
    const SegmentationParams limits{255, 0, 1 << 30, 0, 1 << 30, 0};
    for (int w : {1, 2, 7, 8, 9, 16, 17})
        for (int h : {1, 3}) {
            for (uint8_t value : {uint8_t{0}, uint8_t{255}}) {
                const std::vector<uint8_t> bytes(static_cast<size_t>(w) * h, value);
                EXPECT_TRUE(SameObjects(ExtractObjects(bytes.data(), w, h, limits),
                                        ReferenceExtraction(bytes.data(), w, h, limits)));
            }
        }
}

// The outline plane's total is every object's outline points together: the room an
// object's outline list is given may be cut to it.
TEST(AgainstReference, OutlineTotalIsAllObjectsOutlinePoints)
{
    const SegmentationParams everything{255, 0, 1 << 30, 0, 1 << 30, 0};
    std::mt19937 rng(777);
    for (int i = 0; i < 300; ++i) {
        const Mask m = i % 2 ? Noise(rng) : WideNoise(rng);
        size_t expected = 0;
        for (const CRally& o : ReferenceExtraction(m.bytes.data(), m.width, m.height, everything))
            expected += o.outline.pixels.size();
        ASSERT_EQ(OutlineCollector(m.bytes.data(), m.width, m.height).TotalPoints(), expected) << "case " << i;
    }
}

// One tall object whose runs and outline fill mapped blocks, extracted twice with
// another such mask in between: blocks given back and handed out again still hold the
// earlier mask's values, and the result must not depend on them.
TEST(AgainstReference, ObjectInMappedBlocksAgainAfterAnotherMask)
{
    auto ladder = [](int32_t height, int32_t shift) {
        Mask m(12, height);
        for (int32_t row = 1; row < height - 1; ++row)
            for (int32_t x = 1; x < 11; ++x)
                if ((row + shift) % 2 == 0 || x % 2 == 1) m.Set(row, x);
        return m;
    };
    const Mask first = ladder(120000, 0);
    const Mask other = ladder(110000, 1);
    const SegmentationParams everything{255, 0, 1 << 30, 0, 1 << 30, 0};
    const std::vector<CRally> expected = ReferenceExtraction(first.bytes.data(), first.width, first.height, everything);
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_GE(expected[0].runs.size() * sizeof(CLine), kLargeBlockBytes);
    ASSERT_GE(expected[0].outline.pixels.size() * sizeof(PixelPos), kLargeBlockBytes);
    EXPECT_TRUE(SameObjects(ExtractObjects(first.bytes.data(), first.width, first.height, everything), expected));
    EXPECT_EQ(ExtractObjects(other.bytes.data(), other.width, other.height, everything).size(), 1u);
    EXPECT_TRUE(SameObjects(ExtractObjects(first.bytes.data(), first.width, first.height, everything), expected));
}

// An outline list is given room for up to the object's area, and keeps little of
// what it did not fill: a solid square's outline is a tenth of its area, and an
// object lying on the image's outermost ring has no outline points at all.
TEST(AgainstReference, OutlineListsKeepLittleSpareRoom)
{
    Mask m(60, 50);
    for (int32_t row = 5; row < 45; ++row)
        for (int32_t x = 5; x < 45; ++x) m.Set(row, x);
    for (int32_t x = 50; x < 60; ++x) m.Set(49, x);  // along the top edge, built last
    const SegmentationParams everything{255, 0, 1 << 30, 0, 1 << 30, 0};
    const std::vector<CRally> objects = ExtractObjects(m.bytes.data(), m.width, m.height, everything);
    ASSERT_TRUE(SameObjects(objects, ReferenceExtraction(m.bytes.data(), m.width, m.height, everything)));
    ASSERT_EQ(objects.size(), 2u);
    const PixelList& square = objects[0].outline.pixels;
    const PixelList& edge = objects[1].outline.pixels;
    EXPECT_EQ(edge.size(), 0u);
    EXPECT_EQ(edge.capacity(), 0u);
    EXPECT_EQ(square.size(), 156u);
    EXPECT_LE(square.capacity(), square.size() + OutlineCollector::kWriteSlack);
}
