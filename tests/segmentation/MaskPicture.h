// SPDX-License-Identifier: MIT
#pragma once
// Small test images: a malloc'd packed bitmap with its descriptor, drawn from an
// ASCII picture ('#' white, anything else black; top row first) or pixel by pixel.
#include "image/CBaseDib.h"
#include "image/DibHeader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class TestImage {
public:
    // Palette images get `clrUsed` entries (0: 2^bits), entry 0 black and entry 1 white.
    TestImage(int32_t width, int32_t height, int bits, uint32_t clrUsed = 0)
        : width_(width), height_(height), bits_(bits)
    {
        DibHeader h;
        h.width = width;
        h.height = height;
        h.bitCount = static_cast<uint16_t>(bits);
        h.clrUsed = clrUsed;
        h.xPelsPerMeter = 0;
        entries_ = DibColourEntries(static_cast<uint32_t>(bits), clrUsed);
        stride_ = static_cast<int32_t>(DibStride(bits, width));
        length_ = DibHeader::kSize + 4 * size_t{entries_} + static_cast<size_t>(stride_) * static_cast<size_t>(height);
        data_ = static_cast<uint8_t*>(std::calloc(1, length_));
        h.Write(data_);
        if (entries_ > 1) SetColour(1, 255, 255, 255);
    }
    ~TestImage() { std::free(data_); }
    TestImage(const TestImage&) = delete;
    TestImage& operator=(const TestImage&) = delete;

    void SetColour(uint32_t index, uint8_t r, uint8_t g, uint8_t b)
    {
        uint8_t* e = data_ + DibHeader::kSize + 4 * index;
        e[0] = b;
        e[1] = g;
        e[2] = r;
    }
    // y counts from the top image row.
    uint8_t* Row(int32_t y) { return data_ + BitsOffset() + static_cast<size_t>(height_ - 1 - y) * stride_; }
    void SetIndex(int32_t x, int32_t y, uint32_t index)
    {
        uint8_t* row = Row(y);
        if (bits_ == 8) {
            row[x] = static_cast<uint8_t>(index);
        } else if (bits_ == 4) {
            const int shift = x % 2 == 0 ? 4 : 0;
            row[x / 2] = static_cast<uint8_t>((row[x / 2] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
        } else if (bits_ == 1) {
            const int bit = 7 - x % 8;
            row[x / 8] = static_cast<uint8_t>((row[x / 8] & ~(1 << bit)) | ((index & 1) << bit));
        }
    }
    void SetRgb(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b)
    {
        uint8_t* p = Row(y) + 3 * x;
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
    // White or black in whatever format the image has.
    void SetOn(int32_t x, int32_t y, bool on)
    {
        if (bits_ == 24) {
            const uint8_t v = on ? 255 : 0;
            SetRgb(x, y, v, v, v);
        } else {
            SetIndex(x, y, on ? 1 : 0);
        }
    }
    void SetXPelsPerMeter(int32_t v)
    {
        DibHeader h = DibHeader::Read(data_);
        h.xPelsPerMeter = v;
        h.Write(data_);
    }

    ImageDescriptor Descriptor() const
    {
        ImageDescriptor d;
        d.lpDib = data_;
        d.lpBits = data_ + BitsOffset();
        d.nHeight = height_;
        d.nWidth = width_;
        d.nStride = stride_;
        d.nBitCount = bits_;
        d.nLength = length_;
        return d;
    }
    uint8_t* Data() { return data_; }
    size_t Length() const { return length_; }

private:
    size_t BitsOffset() const { return DibHeader::kSize + 4 * size_t{entries_}; }

    int32_t width_, height_;
    int bits_;
    uint32_t entries_ = 0;
    int32_t stride_ = 0;
    size_t length_ = 0;
    uint8_t* data_ = nullptr;
};

// The picture's rows, top row first; every row as wide as the first.
inline void DrawPicture(TestImage& image, const std::vector<std::string>& rows)
{
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            image.SetOn(static_cast<int32_t>(x), static_cast<int32_t>(y), rows[y][x] == '#');
}

// A mask (0 object, 255 background, row 0 = bottom) from the same kind of picture.
inline std::vector<uint8_t> MaskFromPicture(const std::vector<std::string>& rows)
{
    const size_t h = rows.size(), w = rows.empty() ? 0 : rows[0].size();
    std::vector<uint8_t> mask(w * h, 255);
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x)
            if (rows[y][x] == '#') mask[(h - 1 - y) * w + x] = 0;
    return mask;
}
