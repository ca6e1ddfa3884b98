// SPDX-License-Identifier: MIT
#pragma once
// Small packed bitmaps for tests, in malloc blocks as the host hands them over.
#include <cstddef>
#include <cstdint>

#include "image/DibHeader.h"
#include "image/ImageBlock.h"

// The geometry and header fields of a test bitmap.
struct BitmapSpec {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bits = 24;
    uint32_t clrUsed = 0;  // 0: the full table of 1, 4 and 8 bits
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    size_t slack = 0;  // zero bytes after the rows, as an allocator may leave
};

// A bitmap of `spec`: header, a gray colour table (entry i of n is (i·255/(n−1)) in
// blue, green and red), rows of zero. The length counts the slack.
ImageBlock MakeBitmap(const BitmapSpec& spec);
// The bytes of pixel (x, y), y from the top row.
uint8_t* PixelAt(const ImageBlock& bitmap, int32_t x, int32_t y);
