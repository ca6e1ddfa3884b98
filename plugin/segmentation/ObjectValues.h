// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The rounded mean of a whole-number coordinate: sum and count are each rounded to
// single precision and divided there; the quotient, widened to double, plus 0.5,
// truncated towards zero.
inline int32_t RoundedMean(int64_t sum, int64_t count)
{
    const float mean = static_cast<float>(sum) / static_cast<float>(count);
    return static_cast<int32_t>(static_cast<double>(mean) + 0.5);
}

// Values of one object from its runs, summed exactly.
struct ObjectSums {
    int64_t area = 0;
    int64_t runPerimeters = 0;  // Σ (2 × length + 2)
    int64_t rowSum = 0;
    int64_t xSum = 0;
    int64_t runs = 0;

    void AddRun(int32_t row, int32_t firstX, int32_t lastX)
    {
        const int64_t length = static_cast<int64_t>(lastX) - firstX + 1;
        area += length;
        ++runs;
        runPerimeters += 2 * length + 2;
        rowSum += length * row;
        xSum += (static_cast<int64_t>(firstX) + lastX) * length / 2;  // (first + last) × length is even
    }
    void Add(const ObjectSums& o)
    {
        area += o.area;
        runPerimeters += o.runPerimeters;
        rowSum += o.rowSum;
        xSum += o.xSum;
        runs += o.runs;
    }
    // Unit edges between the object and the outside; beyond 32 bits it saturates.
    int32_t Perimeter(int64_t overlap) const
    {
        const int64_t p = runPerimeters - 2 * overlap;
        return p > INT32_MAX ? INT32_MAX : static_cast<int32_t>(p);
    }
};
