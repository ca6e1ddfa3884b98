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

// Unit edges between an object and the outside: each run of length L has 2 L + 2 on
// its own, each column shared by two touching runs hides two. Beyond 32 bits it
// saturates.
inline int32_t ObjectPerimeter(uint64_t area, uint64_t runs, uint64_t overlap)
{
    const int64_t p = 2 * static_cast<int64_t>(area + runs) - 2 * static_cast<int64_t>(overlap);
    return p > INT32_MAX ? INT32_MAX : static_cast<int32_t>(p);
}
