// SPDX-License-Identifier: MIT
// The production extraction against the literal one, on many small masks.
#include "segmentation/ObjectExtraction.h"
#include "segmentation/RowBitCounts.h"

#include "common/WorkerPool.h"

#include "segmentation/ObjectCompare.h"
#include "segmentation/ReferenceExtraction.h"

#include <gtest/gtest.h>

#include <climits>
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

// Bars every few rows; between two bars, teeth hanging from the upper one alternate
// with stubs rising from the lower one, each passing the other's ends without reaching
// the other bar. Where a band's top row is a bar and its first row crosses teeth and
// stubs, the bar reaches the teeth only although stubs stand between them, and the
// stubs lead down to the lower bar, an earlier piece than the teeth's ends.
Mask LayeredCombs(std::mt19937& rng)
{
    Mask m(Uniform(rng, 10, 40), Uniform(rng, 12, 40));
    const int spacing = Uniform(rng, 5, 9);
    for (int bar = 1; bar < m.height; bar += spacing) {
        for (int x = 1; x < m.width - 1; ++x) m.Set(bar, x);
        const int next = bar + spacing;
        // Columns two apart touch only through the bars.
        for (int x = 1 + Uniform(rng, 0, 1), k = 0; x < m.width - 1; x += 2, ++k) {
            if (k % 2 == 0)
                for (int row = bar + 1; row <= next - 2; ++row) m.Set(row, x);
            else
                for (int row = bar + 2; row < next; ++row) m.Set(row, x);
        }
    }
    if (Uniform(rng, 0, 2) == 0) m.Clear(Uniform(rng, 0, m.height - 1), Uniform(rng, 0, m.width - 1));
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

// The objects that `limits` leave out of `all` (found without limits), each under the
// first limit it breaks: area maximum, area minimum, perimeter maximum, minimum.
LeftOutObjects ExpectedLeftOut(const std::vector<ObjectParts>& all, const SegmentationParams& limits)
{
    LeftOutObjects out;
    for (const ObjectParts& o : all) {
        if (o.area > limits.areaMax) ++out.aboveAreaMax;
        else if (o.area < limits.areaMin) ++out.belowAreaMin;
        else if (o.perimeter > limits.perimeterMax) ++out.abovePerimeterMax;
        else if (o.perimeter < limits.perimeterMin) ++out.belowPerimeterMin;
    }
    return out;
}

// Every mask is also cut into 2, 3 and 7 bands and into one band per row, on pools of
// 1, 2 and 8 threads: band seams run through every kind of shape and join. Every other
// mask counts outline points with the plain bit count, the rest with the popcount
// instruction where the CPU has it: each thread count meets both.
TEST_P(AgainstReference, SameObjectsRunsAndOutlines)
{
    const ShapeFamily& family = GetParam();
    std::mt19937 rng(12345);
    ReferenceStats stats;
    WorkerPool& pool = WorkerPool::Instance();
    const size_t threadsBefore = pool.Threads();
    for (int i = 0; i < family.count; ++i) {
        const Mask m = family.make(rng);
        const SegmentationParams limits = RandomLimits(rng);
        const std::vector<ObjectParts> expected =
            ReferenceExtraction(m.bytes.data(), m.width, m.height, limits, &stats);
        const SegmentationParams open{limits.grayMax, limits.grayMin, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
        const LeftOutObjects leftOut =
            ExpectedLeftOut(ReferenceExtraction(m.bytes.data(), m.width, m.height, open), limits);
        const size_t threads[] = {1, 2, 8};
        pool.SetThreads(threads[i % 3]);
        ForcePlainRowCounts(i % 2 == 1);
        for (size_t bands : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, static_cast<size_t>(m.height)}) {
            LeftOutObjects counted;
            const ObjectList actual = ExtractObjects(m.bytes.data(), m.width, m.height, limits, bands, &counted);
            EXPECT_TRUE(counted == leftOut) << family.name << " case " << i << ", " << bands << " bands";
            ASSERT_TRUE(SameObjects(actual, expected))
                << family.name << " case " << i << " (" << m.width << " × " << m.height << "), " << bands
                << " bands on " << threads[i % 3] << " threads, "
                << (RowCountsUseInstruction() ? "popcount instruction" : "plain bit count");
        }
    }
    ForcePlainRowCounts(false);
    pool.SetThreads(threadsBefore);
    RecordProperty("merges", stats.merges);
    RecordProperty("twoObjectJoins", stats.twoObjectJoins);
    if (std::string(family.name) == "joins" || std::string(family.name) == "noise") {
        EXPECT_GT(stats.twoObjectJoins, 0) << "the family no longer reaches the two-object join";
    }
}

INSTANTIATE_TEST_SUITE_P(Families, AgainstReference,
                         ::testing::Values(ShapeFamily{"noise", Noise, 1500}, ShapeFamily{"wideNoise", WideNoise, 200},
                                           ShapeFamily{"combs", Comb, 300},
                                           ShapeFamily{"layeredCombs", LayeredCombs, 400},
                                           ShapeFamily{"spirals", Spiral, 200}, ShapeFamily{"rings", NestedRings, 300},
                                           ShapeFamily{"joins", Joins, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

// Limits every object passes, and an image edge on every side of a full mask.
TEST(AgainstReference, FullAndEmptyMasks)
{
    const SegmentationParams limits{255, 0, 1 << 30, 0, 1 << 30, 0};
    for (int w : {1, 2, 7, 8, 9, 16, 17})
        for (int h : {1, 3}) {
            for (uint8_t value : {uint8_t{0}, uint8_t{255}}) {
                const std::vector<uint8_t> bytes(static_cast<size_t>(w) * h, value);
                for (size_t bands : {size_t{1}, static_cast<size_t>(h)})
                    EXPECT_TRUE(SameObjects(ExtractObjects(bytes.data(), w, h, limits, bands),
                                            ReferenceExtraction(bytes.data(), w, h, limits)));
            }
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
    const std::vector<ObjectParts> expected =
        ReferenceExtraction(first.bytes.data(), first.width, first.height, everything);
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_GE(expected[0].runs.size() * sizeof(RunRecord), kLargeBlockBytes);
    EXPECT_TRUE(SameObjects(ExtractObjects(first.bytes.data(), first.width, first.height, everything), expected));
    EXPECT_EQ(ExtractObjects(other.bytes.data(), other.width, other.height, everything).size(), 1u);
    EXPECT_TRUE(SameObjects(ExtractObjects(first.bytes.data(), first.width, first.height, everything), expected));
}
