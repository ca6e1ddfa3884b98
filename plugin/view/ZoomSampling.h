// SPDX-License-Identifier: MIT
#pragma once
// How a scaled image is sampled, shared by the image, the object overlay and the
// highlight so that what is drawn over a pixel lands on the cells that show it.
#include <algorithm>
#include <cstdint>

// Destination pixel i of n shows source pixel from + (2i + 1) · len / (2n) of a source span
// [from, from + len): the one under its centre. A reduction drops pixels, it never blends.
inline int32_t SampleAt(int64_t i, int64_t n, int32_t from, int64_t len)
{
    return static_cast<int32_t>(from + (2 * i + 1) * len / (2 * n));
}

// Destination pixels [first, end) of one source pixel.
struct DestinationSpan {
    int64_t first = 0;
    int64_t end = 0;
};

// The destination pixels (of n) that show source pixel x (of len, from 0). A reduction that
// samples none of them gives the pixel whose block holds x, the blocks running from one
// sample to the next (the pixels before the first sample belong to pixel 0), so that every
// source pixel lands on exactly one destination pixel there. Never empty for 0 <= x < len.
inline DestinationSpan DestinationOf(int64_t x, int64_t len, int64_t n)
{
    // The number of destination pixels whose sample lies before source position v:
    // (2i + 1) · len < 2 · v · n  <=>  i < (2vn − len) / (2 len).
    const auto sampledBefore = [len, n](int64_t v) {
        const int64_t a = 2 * v * n - len;
        const int64_t b = 2 * len;
        return a <= 0 ? int64_t{0} : std::min(n, (a + b - 1) / b);
    };
    DestinationSpan s{sampledBefore(x), sampledBefore(x + 1)};
    if (s.first >= s.end) {
        s.first = std::max<int64_t>(0, s.end - 1);
        s.end = s.first + 1;
    }
    return s;
}
