// SPDX-License-Identifier: MIT
#include "SourceDib.h"
#include "FailureText.h"

namespace imagelib {
namespace {

// Checks the header of a bitmap in memory and describes it as a SourceDib, whose palette is copied
// while its pixels stay in the caller's memory. The palette questions asked later by encoders work
// on that description. Header fields are read byte by byte, low byte first, so the bitmap needs no
// alignment.
uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool IsStorableDepth(uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

}  // namespace

// The leftmost pixel sits in the highest bits: at 1 bit, x = 10 is bit 5 of byte 1; at 4 bits,
// even x is the high half.
uint32_t SourceDib::Index(const uint8_t* row, int32_t x) const
{
    switch (bitCount) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    default: return row[x];
    }
}

bool SourceDib::IsGrayRamp() const
{
    if (bitCount > 8 || palette.size() != (size_t(1) << bitCount)) return false;
    const uint32_t top = (1u << bitCount) - 1;
    for (uint32_t i = 0; i <= top; ++i) {
        // Spreads the indices over 0 to 255: at 4 bits the step is 17, so index 15 gives 255.
        uint8_t v = uint8_t(i * 255 / top);
        if (!(palette[i] == Rgb{v, v, v})) return false;
    }
    return true;
}

std::vector<Rgb> SourceDib::PaletteCoveringPixels() const
{
    std::vector<Rgb> table = palette;
    // A full table covers any index these bits can hold, so the pixel scan is needed only for
    // shorter ones.
    if (table.size() >= (size_t(1) << bitCount)) return table;
    uint32_t largest = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = Row(y);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t i = Index(row, x);
            if (i > largest) largest = i;
        }
    }
    if (largest >= table.size()) table.resize(largest + 1);
    if (table.empty()) table.resize(1);
    return table;
}

// Repeats the checks of ReadSourceDib without an error text, 0 meaning refused; a rule changed in
// one must change in the other.
uint32_t StorableBitCount(const void* bitmap)
{
    if (!bitmap) return 0;
    const auto* h = static_cast<const uint8_t*>(bitmap);
    uint32_t bits = U16(h + 14) & 0xFFu;
    bool ok = U32(h) == 40 && int32_t(U32(h + 4)) > 0 && int32_t(U32(h + 8)) > 0 && U32(h + 16) == 0 &&
              IsStorableDepth(bits) && (bits > 8 || U32(h + 32) <= (1u << bits));
    return ok ? bits : 0;
}

bool ReadSourceDib(const void* bitmap, SourceDib& out, std::string& error)
{
    if (!bitmap) {
        error = FailureText(u"ids_imagelib_fail_nobitmap");
        return false;
    }
    const auto* h = static_cast<const uint8_t*>(bitmap);
    uint32_t bits = U16(h + 14) & 0xFFu;
    if (U32(h) != 40 || int32_t(U32(h + 4)) <= 0 || int32_t(U32(h + 8)) <= 0) {
        error = FailureText(u"ids_imagelib_fail_header");
        return false;
    }
    if (U32(h + 16) != 0) {
        error = FailureText(u"ids_imagelib_fail_compressed");
        return false;
    }
    if (!IsStorableDepth(bits)) {
        error = FailureText(u"ids_imagelib_fail_depth", {std::to_string(bits)});
        return false;
    }
    uint32_t used = U32(h + 32);
    if (bits <= 8 && used > (1u << bits)) {
        error = FailureText(u"ids_imagelib_fail_colours");
        return false;
    }
    out = SourceDib{};
    out.width = int32_t(U32(h + 4));
    out.height = int32_t(U32(h + 8));
    out.bitCount = bits;
    out.xPelsPerMeter = int32_t(U32(h + 24));
    out.yPelsPerMeter = int32_t(U32(h + 28));
    // A count of 0 means the full table, for example 256 entries at 8 bits.
    size_t entries = bits <= 8 ? (used ? used : (1u << bits)) : 0;
    const uint8_t* table = h + 40;
    for (size_t i = 0; i < entries; ++i) out.palette.push_back({table[4 * i + 2], table[4 * i + 1], table[4 * i]});
    // Points into the caller's bitmap, which must outlive `out`.
    out.bits = table + 4 * entries;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 30 bytes, stored as 32.
    out.stride = size_t((uint64_t(bits) * uint64_t(out.width) + 31) / 32 * 4);
    return true;
}

}  // namespace imagelib
