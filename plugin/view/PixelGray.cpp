// SPDX-License-Identifier: MIT
#include "view/PixelGray.h"

#include "shared/DibHeader.h"

namespace {

int32_t Gray(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<int32_t>(0.59 * green + 0.30 * red + 0.11 * blue + 0.5);
}

// The colour index of pixel x of a stored row of 1, 4 or 8 bits.
uint32_t IndexAt(const uint8_t* row, uint32_t bits, uint64_t x)
{
    switch (bits) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    default: return row[x];
    }
}

}  // namespace

bool GetPixelGray(const ImageBlock& viewBlock, int32_t x, int32_t y, int32_t& gray)
{
    const DibLayout layout = ComputeDibLayout(viewBlock.data, viewBlock.length);
    const uint32_t bits = layout.header.bitCount;
    if (!layout.fits || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) return false;
    const int32_t width = layout.header.width;
    const int32_t height = layout.header.height;
    if (x < 0 || x >= width || y < 0 || y >= height) return false;

    const uint64_t row = static_cast<uint64_t>(height - 1 - y);
    const uint8_t* line = viewBlock.data + layout.bitsOffset + row * static_cast<uint64_t>(layout.stride);
    if (bits == 24) {
        const uint8_t* px = line + 3 * static_cast<uint64_t>(x);
        gray = Gray(px[2], px[1], px[0]);
        return true;
    }
    // The colour-table entry's gray, as the thresholding judges it; an index past the
    // table is drawn black and reads 0.
    const uint32_t index = IndexAt(line, bits, static_cast<uint64_t>(x));
    if (index >= layout.colourEntries) {
        gray = 0;
        return true;
    }
    const uint8_t* entry = viewBlock.data + DibHeader::kSize + 4 * static_cast<uint64_t>(index);  // blue, green, red
    gray = Gray(entry[2], entry[1], entry[0]);
    return true;
}
