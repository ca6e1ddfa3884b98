// SPDX-License-Identifier: MIT
#include "view/BitPlane.h"

namespace {

// Bits 2i and 2i + 1 of `v` ORed into bit i, for the low 32 bits of the result.
uint64_t PairsOred(uint64_t v)
{
    v = (v | (v >> 1)) & 0x5555555555555555ull;  // each pair's OR in its low bit
    // Gather the even bits into the low half.
    v = (v | (v >> 1)) & 0x3333333333333333ull;
    v = (v | (v >> 2)) & 0x0F0F0F0F0F0F0F0Full;
    v = (v | (v >> 4)) & 0x00FF00FF00FF00FFull;
    v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
    v = (v | (v >> 16)) & 0x00000000FFFFFFFFull;
    return v;
}

}  // namespace

BitPlane::BitPlane(int32_t width, int32_t height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      rowWords_((static_cast<size_t>(width_) + 63) / 64), words_(rowWords_ * static_cast<size_t>(height_), 0)
{
}

BitPlane BitPlane::Halved() const
{
    BitPlane half((width_ + 1) / 2, (height_ + 1) / 2);
    for (int32_t y = 0; y < half.height_; ++y) {
        const uint64_t* a = words_.data() + Index(2 * y);
        const uint64_t* b = 2 * y + 1 < height_ ? words_.data() + Index(2 * y + 1) : a;
        uint64_t* out = half.words_.data() + half.Index(y);
        // Source words 2j and 2j + 1 make half word j.
        for (size_t j = 0; j < half.rowWords_; ++j) {
            const size_t w = 2 * j;
            const uint64_t lo = w < rowWords_ ? a[w] | b[w] : 0;
            const uint64_t hi = w + 1 < rowWords_ ? a[w + 1] | b[w + 1] : 0;
            out[j] = PairsOred(lo) | (PairsOred(hi) << 32);
        }
    }
    return half;
}
