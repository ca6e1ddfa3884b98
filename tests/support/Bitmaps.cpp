// SPDX-License-Identifier: MIT
#include "support/Bitmaps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Builds a zeroed bitmap in a single calloc block and locates pixels in it. PixelAt reads the
// header back and uses the same DibColourEntries and DibStride as MakeBitmap, so the two must keep
// agreeing on the layout.
ImageBlock MakeBitmap(const BitmapSpec& spec)
{
    DibHeader h;
    h.width = spec.width;
    h.height = spec.height;
    h.bitCount = spec.bits;
    h.clrUsed = spec.clrUsed;
    h.xPelsPerMeter = spec.xPelsPerMeter;
    h.yPelsPerMeter = spec.yPelsPerMeter;
    const uint32_t colours = DibColourEntries(spec.bits, spec.clrUsed);
    const size_t length = DibHeader::kSize + 4 * size_t{colours} +
                          static_cast<size_t>(DibStride(spec.bits, spec.width)) * static_cast<size_t>(spec.height) +
                          spec.slack;
    auto* data = static_cast<uint8_t*>(std::calloc(1, length));
    h.Write(data);
    // Two entries give 0 and 255. The max avoids dividing by zero for a table of one, and each
    // entry's fourth byte stays zero.
    for (uint32_t i = 0; i < colours; ++i)
        std::memset(data + DibHeader::kSize + 4 * i, static_cast<int>(i * 255 / std::max(1u, colours - 1)), 3);
    return ImageBlock{data, length};
}

uint8_t* PixelAt(const ImageBlock& bitmap, int32_t x, int32_t y)
{
    const DibHeader h = DibHeader::Read(bitmap.data);
    const size_t bitsOffset = DibHeader::kSize + 4 * size_t{DibColourEntries(h.bitCount, h.clrUsed)};
    // Rows lie bottom up: with height 3, y = 0 is stored row 2.
    const size_t row = static_cast<size_t>(h.height - 1 - y);
    return bitmap.data + bitsOffset + row * static_cast<size_t>(DibStride(h.bitCount, h.width)) +
           static_cast<size_t>(x) * h.bitCount / 8;
}
