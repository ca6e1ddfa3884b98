// SPDX-License-Identifier: MIT
#pragma once
// A packed bitmap built pixel by pixel for tests: rows stored bottom row first, as the host
// hands them over; (x, y) count from the left and from the top row.
#include <cstdint>
#include <vector>

#include "image/DibHeader.h"
#include "image/ImageBlock.h"

class TestDib {
public:
    // `palette` holds 0xRRGGBB entries; its size is written as biClrUsed (0 for none).
    TestDib(int32_t width, int32_t height, uint16_t bits, std::vector<uint32_t> palette = {})
        : width_(width), height_(height), bits_(bits)
    {
        DibHeader h;
        h.width = width;
        h.height = height;
        h.bitCount = bits;
        h.clrUsed = static_cast<uint32_t>(palette.size());
        h.xPelsPerMeter = 3780;
        h.yPelsPerMeter = 3780;
        stride_ = static_cast<size_t>(((bits * width + 31) / 32) * 4);
        const size_t entries = bits <= 8 ? (palette.empty() ? (size_t{1} << bits) : palette.size()) : 0;
        offset_ = 40 + 4 * entries;
        bytes_.assign(offset_ + stride_ * static_cast<size_t>(height), 0);
        h.Write(bytes_.data());
        for (size_t i = 0; i < palette.size(); ++i) {
            bytes_[40 + 4 * i + 0] = static_cast<uint8_t>(palette[i]);        // blue
            bytes_[40 + 4 * i + 1] = static_cast<uint8_t>(palette[i] >> 8);   // green
            bytes_[40 + 4 * i + 2] = static_cast<uint8_t>(palette[i] >> 16);  // red
        }
    }

    ImageBlock Block() { return ImageBlock{bytes_.data(), bytes_.size()}; }
    std::vector<uint8_t>& Bytes() { return bytes_; }

    // Colour-table index for 1, 4 and 8 bits.
    void SetIndex(int32_t x, int32_t y, uint8_t index)
    {
        uint8_t* row = Row(y);
        if (bits_ == 8) {
            row[x] = index;
        } else if (bits_ == 4) {
            const int shift = (x % 2 == 0) ? 4 : 0;  // first pixel in the high nibble
            row[x / 2] = static_cast<uint8_t>((row[x / 2] & ~(0xF << shift)) | ((index & 0xF) << shift));
        } else {
            const int shift = 7 - x % 8;  // first pixel in the top bit
            row[x / 8] = static_cast<uint8_t>((row[x / 8] & ~(1 << shift)) | ((index & 1) << shift));
        }
    }

    // 0xRRGGBB for 16 (5 bits each, top bits kept), 24 and 32 bits.
    void SetRgb(int32_t x, int32_t y, uint32_t rgb)
    {
        uint8_t* row = Row(y);
        const uint8_t r = static_cast<uint8_t>(rgb >> 16), g = static_cast<uint8_t>(rgb >> 8),
                      b = static_cast<uint8_t>(rgb);
        if (bits_ == 16) {
            const uint16_t v = static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            row[2 * x] = static_cast<uint8_t>(v);
            row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
        } else {
            const int bpp = bits_ / 8;
            row[bpp * x] = b;
            row[bpp * x + 1] = g;
            row[bpp * x + 2] = r;
        }
    }

private:
    uint8_t* Row(int32_t y) { return bytes_.data() + offset_ + stride_ * static_cast<size_t>(height_ - 1 - y); }

    int32_t width_;
    int32_t height_;
    uint16_t bits_;
    size_t stride_ = 0;
    size_t offset_ = 0;
    std::vector<uint8_t> bytes_;
};
