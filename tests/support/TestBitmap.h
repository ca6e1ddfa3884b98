// SPDX-License-Identifier: MIT
#pragma once
// A packed bitmap built for a test, in one malloc block as the host hands an
// image over: the 40-byte header, the colour table, the rows bottom row first.
// (x, y) count from the left and from the top row. Standard library only, so
// that every suite can use it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/ImageBlock.h"

class TestBitmap {
public:
    // `clrUsed` is written into the header; the table has that many entries
    // (0: 2^bits for 1, 4 and 8 bits), black until set. `slack` zero bytes
    // follow the rows, as an allocator may leave them.
    explicit TestBitmap(int32_t width, int32_t height, uint16_t bits = 24, uint32_t clrUsed = 0, size_t slack = 0);
    ~TestBitmap();
    TestBitmap(TestBitmap&& other) noexcept;
    TestBitmap& operator=(TestBitmap&& other) noexcept;
    TestBitmap(const TestBitmap&) = delete;
    TestBitmap& operator=(const TestBitmap&) = delete;

    // Colour-table entry `index` as 0xRRGGBB.
    TestBitmap& SetColour(uint32_t index, uint32_t rgb);
    // Entries 0, 1, ... from a list of 0xRRGGBB.
    TestBitmap& SetColours(const std::vector<uint32_t>& rgb);
    // Every table entry gray: entry i of n is i · 255 / (n − 1).
    TestBitmap& GrayTable();
    TestBitmap& SetResolution(int32_t xPelsPerMeter, int32_t yPelsPerMeter);
    // A pixel: its table index for 1, 4 and 8 bits, 0xRRGGBB for 16 (five bits
    // each, the top ones kept), 24 and 32 bits.
    TestBitmap& Set(int32_t x, int32_t y, uint32_t value);
    TestBitmap& FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t value);
    TestBitmap& Fill(uint32_t value) { return FillRect(0, 0, width_, height_, value); }

    const ImageBlock& Block() const { return block_; }
    uint8_t* Data() const { return block_.data; }
    size_t Length() const { return block_.length; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint16_t Bits() const { return bits_; }
    size_t Stride() const { return stride_; }
    size_t BitsOffset() const { return bitsOffset_; }
    uint8_t* Row(int32_t y) const;

    // Hands the block over; the receiver frees it (a document, the plug-in, ReleaseImageBlock).
    ImageBlock Release();

    // The bitmap as a BMP file: a 14-byte file header in front of the block
    // (without its slack).
    std::vector<uint8_t> BmpFile() const;
    // Writes BmpFile() to `path`; false when it can't.
    bool WriteBmp(const std::string& path) const;

private:
    ImageBlock block_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint16_t bits_ = 0;
    size_t stride_ = 0;
    size_t bitsOffset_ = 0;
};

// The 24-bit value of a gray level.
constexpr uint32_t GrayRgb(uint8_t level) { return level * 0x010101u; }

// A width × height 8-bit bitmap with a gray table and gray values at random, the same
// pixels for the same seed.
TestBitmap GrayNoise(int32_t width, int32_t height, uint32_t seed);
