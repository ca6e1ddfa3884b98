// SPDX-License-Identifier: MIT
// The measures of a whole object list: shared out over the pool's threads (a large
// object over all of them) and remembered for small shapes, always the values of
// measuring each object on its own.
#include "MaskObjects.h"
#include "SameMeasures.h"

#include "measures/ObjectShapes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Noise dense enough to join most pixels into one object of many runs, with many
// small objects of few different shapes beside it, touching the edges too.
MaskPicture NoisePicture(int32_t size)
{
    std::mt19937 rng(77);
    std::bernoulli_distribution set(0.6);
    MaskPicture picture(size, size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            if (set(rng)) picture.Set(x, y);
    return picture;
}

TEST(ObjectShapes, EveryThreadCountGivesEachObjectsOwnMeasures)
{
    constexpr int32_t kSize = 800;
    const ObjectList objects = NoisePicture(kSize).Objects();
    size_t largest = 0;
    for (const CRally& o : objects) largest = std::max(largest, o.runs.size());
    ASSERT_GE(largest, kSharedObjectRuns) << "the picture no longer has an object shared out over the threads";

    std::vector<ShapeMeasures> alone;
    ShapeScratch scratch;
    for (const CRally& o : objects) alone.push_back(MeasureShape(o, kSize, kSize, scratch));
    for (size_t threads : {size_t{1}, size_t{3}, size_t{8}}) {
        const PoolSize pool(threads);
        ShapeScratches room;
        std::vector<ShapeMeasures> together;
        for (int call = 0; call < 2; ++call) {  // the second with the room the first left
            MeasureShapes(objects, kSize, kSize, room, together);
            ASSERT_EQ(together.size(), objects.size());
            for (size_t i = 0; i < objects.size(); ++i)
                ASSERT_TRUE(SameMeasures(together[i], alone[i]))
                    << "object " << i << " of " << objects[i].runs.size() << " runs on " << threads << " threads";
        }
    }
}

ObjectParts RowObject(int32_t row, std::vector<std::pair<int32_t, int32_t>> runs, int32_t objectPos)
{
    ObjectParts o;
    for (const auto& [first, last] : runs) {
        o.runs.emplace_back(row, first, last, objectPos);
        o.area += last - first + 1;
    }
    o.perimeter = 2 * o.area + 2;
    o.objectIndex = objectPos;
    return o;
}

// A list from elsewhere may cut a row's pixels into touching runs; such an object
// isn't taken for the one of whole runs, and measures as its pixels: its boundary
// is the one run's.
TEST(ObjectShapes, TouchingRunsAreNotTakenForOneRun)
{
    ObjectList objects;
    objects.push_back(RowObject(5, {{2, 5}}, 0));
    objects.push_back(RowObject(5, {{12, 13}, {14, 15}}, 1));
    const std::vector<ShapeMeasures> together = MeasureShapes(objects, 30, 30);
    ShapeScratch scratch;
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_TRUE(SameMeasures(together[i], MeasureShape(objects[i], 30, 30, scratch))) << "object " << i;
    EXPECT_EQ(together[0].circularity, together[1].circularity);
    EXPECT_EQ(together[0].feretMax, together[1].feretMax);
}

}  // namespace
