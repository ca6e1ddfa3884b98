// SPDX-License-Identifier: MIT
// The object list's lookup index against the described search: objects in list
// order, runs in order, pixels in order, the first exact match wins.
#include "segmentation/ObjectExtraction.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

int64_t LinearSearch(const ObjectList& objects, int32_t row, int32_t x)
{
    for (size_t k = 0; k < objects.size(); ++k)
        for (const CLine& run : objects[k].runs)
            for (const PixelPos& p : run.pixels)
                if (p.row == row && p.x == x) return static_cast<int64_t>(k);
    return -1;
}

int Uniform(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Every pixel of the image and a ring of one pixel around it.
::testing::AssertionResult SameAnswersAround(const ObjectList& objects, int32_t width, int32_t height)
{
    for (int32_t row = -1; row <= height; ++row)
        for (int32_t x = -1; x <= width; ++x) {
            const int64_t expected = LinearSearch(objects, row, x);
            const int64_t found = objects.FindObjectAt(row, x);
            if (found != expected)
                return ::testing::AssertionFailure()
                       << "(" << row << ", " << x << "): " << found << " instead of " << expected;
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Extracted lists, with limits that drop objects (whose runs leave gaps in the index),
// cut into bands or not.
TEST(ObjectLookup, ExtractedListsAnswerAsTheLinearSearch)
{
    std::mt19937 rng(4242);
    for (int i = 0; i < 300; ++i) {
        const int32_t width = Uniform(rng, 1, 70), height = Uniform(rng, 1, 40);
        std::bernoulli_distribution on(std::uniform_real_distribution<double>(0.05, 0.9)(rng));
        std::vector<uint8_t> mask(static_cast<size_t>(width) * height);
        for (uint8_t& b : mask) b = on(rng) ? 0 : 255;
        SegmentationParams limits{255, 0, 1 << 30, 0, 1 << 30, 0};
        if (i % 2) {
            limits.areaMin = Uniform(rng, 0, 4);
            limits.areaMax = Uniform(rng, limits.areaMin, 30);
        }
        const ObjectList objects = ExtractObjects(mask.data(), width, height, limits, i % 3 == 0 ? 3 : 1);
        ASSERT_TRUE(SameAnswersAround(objects, width, height)) << "case " << i;
    }
}

// Lists built object by object may hold objects that share pixels, objects without
// runs, rows far apart and below zero: the first object holding the pixel still wins,
// also after more objects are added.
TEST(ObjectLookup, ListsBuiltByHandAnswerAsTheLinearSearch)
{
    std::mt19937 rng(99);
    for (int i = 0; i < 200; ++i) {
        ObjectList objects;
        const int count = Uniform(rng, 0, 8);
        const int32_t rowBase = i % 4 == 0 ? Uniform(rng, -(1 << 30), 1 << 30) : 0;
        for (int k = 0; k < count; ++k) {
            ObjectParts object;
            const int runs = Uniform(rng, 0, 6);
            for (int r = 0; r < runs; ++r) {
                const int32_t first = Uniform(rng, 0, 20);
                object.runs.emplace_back(rowBase + Uniform(rng, -3, 8), first, first + Uniform(rng, 0, 6), k);
            }
            objects.push_back(object);
            for (int probe = 0; probe < 40; ++probe) {
                const int32_t row = rowBase + Uniform(rng, -4, 9), x = Uniform(rng, -1, 28);
                ASSERT_EQ(objects.FindObjectAt(row, x), LinearSearch(objects, row, x))
                    << "case " << i << " after object " << k << " at (" << row - rowBase << ", " << x << ")";
            }
        }
    }
}
