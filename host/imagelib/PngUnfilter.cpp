// SPDX-License-Identifier: MIT
#include "PngUnfilter.h"

#include <cstdlib>
#include <cstring>

#include "DibBlock.h"

namespace imagelib {
namespace {

// Turns inflated PNG rows into bitmap rows in two steps. Unfilter picks a copy of UnfilterRow made
// for the pixel's byte distance and restores the row in place from its left neighbours and the row
// above. ConverterFor then pairs a sample converter with the image width, so the caller chooses
// once and applies it to each row. Rows must be unfiltered from top to bottom, since each one
// builds on the restored row before it.
inline uint8_t Paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    // Ties go to left, then above, then upper left, and the order decides the pixels: a=10, b=10,
    // c=12 gives pa=2, pb=2, pc=4, so a is taken.
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// The pixel width is a constant here so that the loops over the row unroll for it.
template <size_t P>
void UnfilterRow(uint8_t type, uint8_t* row, const uint8_t* above, size_t n)
{
    switch (type) {
    case 1:
        // Runs left to right because row[i - P] must already be restored; the first pixel has no
        // left neighbour and stays as stored.
        for (size_t i = P; i < n; ++i) row[i] = uint8_t(row[i] + row[i - P]);
        break;
    case 2:
        for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + above[i]);
        break;
    case 3:
        for (size_t i = 0; i < P && i < n; ++i) row[i] = uint8_t(row[i] + (above[i] >> 1));
        // The sum is an int, so 200 and 100 average to 150 instead of wrapping at 8 bits first.
        for (size_t i = P; i < n; ++i) row[i] = uint8_t(row[i] + ((row[i - P] + above[i]) >> 1));
        break;
    case 4:
        // With left and upper left both zero, the Paeth predictor always comes out as the byte
        // above.
        for (size_t i = 0; i < P && i < n; ++i) row[i] = uint8_t(row[i] + above[i]);
        for (size_t i = P; i < n; ++i) row[i] = uint8_t(row[i] + Paeth(row[i - P], above[i], above[i - P]));
        break;
    default: break;
    }
}

inline uint32_t Big16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

void Copy8(const uint8_t* in, uint8_t* out, uint32_t width) { std::memcpy(out, in, width); }

void Copy1(const uint8_t* in, uint8_t* out, uint32_t width)
{
    const size_t bytes = (size_t(width) + 7) / 8;
    std::memcpy(out, in, bytes);
    // A width of 10 takes 2 bytes and masks the last with 0xc0; a multiple of 8 must skip this, as
    // the mask would be 0.
    if (width % 8) out[bytes - 1] &= uint8_t(0xff << (8 - width % 8));
}

template <int Depth, int Scale>
void Unpack(const uint8_t* in, uint8_t* out, uint32_t width)
{
    constexpr int perByte = 8 / Depth;
    constexpr uint8_t mask = (1 << Depth) - 1;
    for (uint32_t x = 0; x < width; ++x) {
        // The leftmost pixel sits in the high bits: at depth 2, pixel 1 is shifted down by 4.
        const int shift = 8 - Depth * (int(x % perByte) + 1);
        out[x] = uint8_t(((in[x / perByte] >> shift) & mask) * Scale);
    }
}

// Pixels of `Channels` samples, the first one (gray) or three (red, green, blue) kept.
template <int Channels>
void Gray8(const uint8_t* in, uint8_t* out, uint32_t width)
{
    for (uint32_t x = 0; x < width; ++x) out[x] = in[Channels * x];
}
template <int Channels>
void Gray16(const uint8_t* in, uint8_t* out, uint32_t width)
{
    for (uint32_t x = 0; x < width; ++x) out[x] = Scale16To8(Big16(in + 2 * Channels * x));
}
template <int Channels>
void Colour8(const uint8_t* in, uint8_t* out, uint32_t width)
{
    for (uint32_t x = 0; x < width; ++x, in += Channels, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
    }
}
template <int Channels>
void Colour16(const uint8_t* in, uint8_t* out, uint32_t width)
{
    for (uint32_t x = 0; x < width; ++x, in += 2 * Channels, out += 3) {
        out[0] = Scale16To8(Big16(in + 4));
        out[1] = Scale16To8(Big16(in + 2));
        out[2] = Scale16To8(Big16(in));
    }
}

}  // namespace

bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* above, size_t n, size_t pixelBytes)
{
    if (type > 4) return false;
    switch (pixelBytes) {
    case 1: UnfilterRow<1>(type, row, above, n); break;
    case 2: UnfilterRow<2>(type, row, above, n); break;
    case 3: UnfilterRow<3>(type, row, above, n); break;
    case 4: UnfilterRow<4>(type, row, above, n); break;
    case 6: UnfilterRow<6>(type, row, above, n); break;
    case 8: UnfilterRow<8>(type, row, above, n); break;
    default: return false;
    }
    return true;
}

RowConverter ConverterFor(int colourType, int depth, uint32_t width)
{
    const bool sixteen = depth == 16;
    switch (colourType) {
    case 0:
        if (depth == 1) return {Copy1, width};
        // 0x55 spreads 0 to 3 over 0 to 255, and 0x11 does so for 0 to 15; palette indices below
        // keep a scale of 1.
        if (depth == 2) return {Unpack<2, 0x55>, width};
        if (depth == 4) return {Unpack<4, 0x11>, width};
        return {sixteen ? Gray16<1> : Copy8, width};
    case 3:
        if (depth == 1) return {Copy1, width};
        if (depth == 2) return {Unpack<2, 1>, width};
        if (depth == 4) return {Unpack<4, 1>, width};
        return {Copy8, width};
    case 4: return {sixteen ? Gray16<2> : Gray8<2>, width};
    case 2: return {sixteen ? Colour16<3> : Colour8<3>, width};
    default: return {sixteen ? Colour16<4> : Colour8<4>, width};
    }
}

}  // namespace imagelib
