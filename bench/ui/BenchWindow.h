// SPDX-License-Identifier: MIT
#pragma once
// The window the paint benchmarks draw into: a 12000 × 9000 image in a 1920 × 1080 client area.
#include <algorithm>

#include "ui/Viewport.h"

constexpr int kBenchImageW = 12000;
constexpr int kBenchImageH = 9000;
constexpr int kBenchClientW = 1920;
constexpr int kBenchClientH = 1080;

// The viewport at zoom n / d, scrolled to the middle where the image is larger than the window.
inline Viewport BenchViewAt(int n, int d)
{
    Viewport v;
    v.SetImageSize(kBenchImageW, kBenchImageH);
    v.SetClientSize(kBenchClientW, kBenchClientH);
    v.SetZoom(n, d);
    const ViewSize range = v.ScrollRange();
    v.SetScrollPosition(std::max(0, (range.width - kBenchClientW) / 2),
                        std::max(0, (range.height - kBenchClientH) / 2));
    v.SetScrollBars(range.width > kBenchClientW, 17, range.height > kBenchClientH, 17);
    return v;
}
