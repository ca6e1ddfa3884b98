// SPDX-License-Identifier: MIT
#pragma once
// Small test images: a packed bitmap with its descriptor, drawn from an ASCII
// picture ('#' white, anything else black; top row first) or pixel by pixel.
#include "image/CBaseDib.h"
#include "shared/DibHeader.h"
#include "support/TestBitmap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class TestImage {
public:
    // Palette images get `clrUsed` entries (0: 2^bits), entry 0 black and entry 1 white.
    TestImage(int32_t width, int32_t height, int bits, uint32_t clrUsed = 0)
        : bitmap_(width, height, static_cast<uint16_t>(bits), clrUsed)
    {
        if (Entries() > 1) bitmap_.SetColour(1, 0xFFFFFF);
    }

    void SetColour(uint32_t index, uint8_t r, uint8_t g, uint8_t b) { bitmap_.SetColour(index, Rgb(r, g, b)); }
    // y counts from the top image row.
    uint8_t* Row(int32_t y) { return bitmap_.Row(y); }
    void SetIndex(int32_t x, int32_t y, uint32_t index) { bitmap_.Set(x, y, index); }
    void SetRgb(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) { bitmap_.Set(x, y, Rgb(r, g, b)); }
    // White or black in whatever format the image has.
    void SetOn(int32_t x, int32_t y, bool on)
    {
        if (bitmap_.Bits() == 24) bitmap_.Set(x, y, on ? 0xFFFFFF : 0);
        else bitmap_.Set(x, y, on ? 1 : 0);
    }
    void SetXPelsPerMeter(int32_t v)
    {
        DibHeader h = DibHeader::Read(Data());
        h.xPelsPerMeter = v;
        h.Write(Data());
    }

    ImageDescriptor Descriptor() const
    {
        ImageDescriptor d;
        d.lpDib = bitmap_.Data();
        d.lpBits = bitmap_.Data() + bitmap_.BitsOffset();
        d.nHeight = bitmap_.Height();
        d.nWidth = bitmap_.Width();
        d.nStride = static_cast<int32_t>(bitmap_.Stride());
        d.nBitCount = bitmap_.Bits();
        d.nLength = bitmap_.Length();
        return d;
    }
    uint8_t* Data() { return bitmap_.Data(); }
    size_t Length() const { return bitmap_.Length(); }

private:
    static uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return uint32_t{r} << 16 | uint32_t{g} << 8 | b; }
    size_t Entries() const { return (bitmap_.BitsOffset() - DibHeader::kSize) / 4; }

    TestBitmap bitmap_;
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
