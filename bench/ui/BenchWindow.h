// SPDX-License-Identifier: MIT
#pragma once
// The window the paint benchmarks draw into: a 12000 × 9000 image in a 1920 × 1080 client area.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "shared/DibHeader.h"
#include "image/ImageBlock.h"
#include "view/Viewport.h"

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

// A 24-bit block of the image's size in one malloc block, its header written and its
// rows left for the benchmark to fill.
inline ImageBlock NewBenchBlock()
{
    DibHeader h;
    h.width = kBenchImageW;
    h.height = kBenchImageH;
    h.bitCount = 24;
    ImageBlock b;
    b.length = DibHeader::kSize + static_cast<size_t>(DibStride(24, kBenchImageW)) * kBenchImageH;
    b.data = static_cast<uint8_t*>(std::malloc(b.length));
    h.Write(b.data);
    return b;
}

// Row `y` of a block from NewBenchBlock(), in the order the rows are stored.
inline uint8_t* BenchRow(const ImageBlock& b, int y)
{
    return b.data + DibHeader::kSize + static_cast<size_t>(DibStride(24, kBenchImageW)) * static_cast<size_t>(y);
}
