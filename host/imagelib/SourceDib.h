// SPDX-License-Identifier: MIT
#pragma once
// A packed bitmap handed to ImageLib_Save, read field by field: geometry, colour table and rows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace imagelib {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct SourceDib {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t bitCount = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    std::vector<Rgb> palette;  // biClrUsed entries, or 2^bits when it is 0; empty above 8 bits
    const uint8_t* bits = nullptr;
    size_t stride = 0;

    // Row y counted from the top image row (rows are stored bottom-up).
    const uint8_t* Row(int32_t y) const { return bits + size_t(height - 1 - y) * stride; }
    // Palette index of pixel x in a row of 1, 4 or 8 bits.
    uint32_t Index(const uint8_t* row, int32_t x) const;
    // The table is the full gray ramp of its depth: entry i = i × 255 / (2^bits − 1).
    bool IsGrayRamp() const;
    // The colour table extended with black up to the largest index that a pixel uses.
    std::vector<Rgb> PaletteCoveringPixels() const;
};

// Reads the header of an uncompressed 1-, 4-, 8- or 24-bit bitmap; false with a reason otherwise.
bool ReadSourceDib(const void* bitmap, SourceDib& out, std::string& error);

// The header's bit count (low byte of biBitCount), or 0 for a header that no format can store.
uint32_t StorableBitCount(const void* bitmap);

}  // namespace imagelib
