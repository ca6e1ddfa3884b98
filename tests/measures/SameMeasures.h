// SPDX-License-Identifier: MIT
#pragma once
// Two sets of shape measures compared value for value, exactly, and the pool's size
// set for one test.
#include "common/WorkerPool.h"
#include "measures/ShapeMeasures.h"

#include <gtest/gtest.h>

// Compares two sets of measures with plain ==, without tolerance, so results reached by different
// routes must be equal to the last digit; a NaN on either side counts as a difference. PoolSize
// goes with it: while one lives, the shared worker pool runs with the given thread count, so a
// test can repeat a measurement at several sizes.
inline ::testing::AssertionResult SameMeasures(const ShapeMeasures& a, const ShapeMeasures& b)
{
    const bool same = a.bboxX == b.bboxX && a.bboxY == b.bboxY && a.bboxWidth == b.bboxWidth &&
                      a.bboxHeight == b.bboxHeight && a.touchesEdge == b.touchesEdge &&
                      a.equivalentDiameter == b.equivalentDiameter && a.majorAxis == b.majorAxis &&
                      a.minorAxis == b.minorAxis && a.orientation == b.orientation && a.feretMax == b.feretMax &&
                      a.feretMaxAngle == b.feretMaxAngle && a.feretMin == b.feretMin &&
                      a.feretMinAngle == b.feretMinAngle && a.solidity == b.solidity && a.circularity == b.circularity;
    if (same) return ::testing::AssertionSuccess();
    // Only the box, the Feret widths and the circularity are printed; a difference in another
    // field fails with these looking alike.
    return ::testing::AssertionFailure() << "box " << a.bboxX << "," << a.bboxY << " " << a.bboxWidth << "x"
                                         << a.bboxHeight << " against " << b.bboxX << "," << b.bboxY << " "
                                         << b.bboxWidth << "x" << b.bboxHeight << "; feret " << a.feretMax << "/"
                                         << a.feretMin << " against " << b.feretMax << "/" << b.feretMin
                                         << "; circularity " << a.circularity << " against " << b.circularity;
}

// Sets the pool's size for one test and puts the one before back.
class PoolSize {
public:
    // The old size is read in the initialiser, before the body changes it.
    explicit PoolSize(size_t threads) : before_(WorkerPool::Instance().Threads())
    {
        WorkerPool::Instance().SetThreads(threads);
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests find the old size.
    ~PoolSize() { WorkerPool::Instance().SetThreads(before_); }
    // A copy would put the size back a second time.
    PoolSize(const PoolSize&) = delete;
    PoolSize& operator=(const PoolSize&) = delete;

private:
    size_t before_;
};
