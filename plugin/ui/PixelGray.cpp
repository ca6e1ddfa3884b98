// SPDX-License-Identifier: MIT
#include "ui/PixelGray.h"

#include "image/DibHeader.h"

// Finds a pixel in a 24-bit bottom-up bitmap and weights its three colour bytes into one gray
// value.
bool GetPixelGray(const ImageBlock& viewBlock, int32_t x, int32_t y, int32_t& gray)
{
    const DibLayout layout = ComputeDibLayout(viewBlock.data, viewBlock.length);
    if (!layout.fits || layout.header.bitCount != 24) return false;
    const int32_t width = layout.header.width;
    const int32_t height = layout.header.height;
    if (x < 0 || x >= width || y < 0 || y >= height) return false;

    // The top row is stored last: with height 100, y 0 reads row 99.
    const uint64_t row = static_cast<uint64_t>(height - 1 - y);
    const uint8_t* px =
        viewBlock.data + layout.bitsOffset + row * static_cast<uint64_t>(layout.stride) + 3 * static_cast<uint64_t>(x);
    const double b = px[0];
    const double g = px[1];
    const double r = px[2];
    // Adding 0.5 makes the truncating cast round to nearest.
    gray = static_cast<int32_t>(0.59 * g + 0.30 * r + 0.11 * b + 0.5);
    return true;
}
