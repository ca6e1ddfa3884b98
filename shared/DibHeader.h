// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>

// The 40-byte bitmap information header of a packed device-independent bitmap.
struct DibHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;

    static constexpr size_t kSize = 40;
    static DibHeader Read(const uint8_t* in40);
    void Write(uint8_t* out40) const;
};

// Bytes per stored row: ((bits × width + 31) / 32) × 4, in 64 bits so that no
// header can overflow it.
int64_t DibStride(int64_t bitCount, int64_t width);

// Colour-table entries: biClrUsed, or 2^bits when it is 0, for 8 bits or fewer; none above.
uint32_t DibColourEntries(uint32_t bitCount, uint32_t clrUsed);

// Where the parts of a packed bitmap lie, and whether they fit in the block.
struct DibLayout {
    DibHeader header;
    uint32_t bitCount = 0;  // low byte of biBitCount
    uint32_t colourEntries = 0;
    int64_t stride = 0;
    uint64_t bitsOffset = 0;    // 40 + 4 × colour entries
    uint64_t bitmapLength = 0;  // bitsOffset + stride × height: the bitmap's own length
    bool fits = false;          // header, colour table and every row lie inside the block
};
DibLayout ComputeDibLayout(const uint8_t* block, size_t length);
