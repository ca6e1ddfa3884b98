// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/BitCount.h"
#include "common/LargeBlockAllocator.h"
#include "document/PixelList.h"

// One bit per pixel of an image: set for an outline point, that is an object pixel
// inside the image's outermost ring (row neither 0 nor H - 1, x neither 0 nor W - 1)
// with at least one of its four neighbours in the mask at 255.
//
// Each object's outline point list is its runs' pixels whose bit is set, in run
// order; the plane, an eighth of the mask's size, is all that an object list keeps
// of its outlines: a list reads the points from it when they are asked for.
class OutlinePlane {
public:
    OutlinePlane() = default;
    // Room for every row; each row's bits are written by MarkRow or ClearRow.
    OutlinePlane(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool empty() const { return bits_.empty(); }
    size_t MemoryBytes() const { return bits_.capacity() * sizeof(uint64_t); }

    // Writes row `row`'s bits from its mask row and the rows below and above it
    // (0 object, 255 background); rows 0 and H - 1 are cleared. Rows may be written
    // from several threads at once, each row by one.
    void MarkRow(int32_t row, const uint8_t* below, const uint8_t* here, const uint8_t* above);

    // The number of outline points among the pixels (row, firstX) .. (row, lastX);
    // kInstruction as for BitCountOf.
    template <bool kInstruction = false>
    inline __attribute__((always_inline)) size_t CountRun(int32_t row, int32_t firstX, int32_t lastX) const
    {
        int32_t first = 0, last = -1;
        if (!InnerSpan(row, firstX, lastX, first, last)) return 0;
        const uint64_t* words = bits_.data() + static_cast<size_t>(row) * rowWords_;
        const size_t w0 = static_cast<size_t>(first) / 64, w1 = static_cast<size_t>(last) / 64;
        const uint64_t from = ~uint64_t{0} << (static_cast<unsigned>(first) % 64);
        const uint64_t to = ~uint64_t{0} >> (63 - static_cast<unsigned>(last) % 64);
        if (w0 == w1) return BitCountOf<kInstruction>(words[w0] & from & to);
        size_t n = BitCountOf<kInstruction>(words[w0] & from) + BitCountOf<kInstruction>(words[w1] & to);
        for (size_t w = w0 + 1; w < w1; ++w) n += BitCountOf<kInstruction>(words[w]);
        return n;
    }

    // Calls take(x) for every outline point (row, x) of the run, left to right.
    template <class Take>
    void ForEachPoint(int32_t row, int32_t firstX, int32_t lastX, Take take) const
    {
        ForEachPiece(row, firstX, lastX, [&take](int32_t x, uint64_t bits) {
            for (; bits != 0; bits &= bits - 1) take(x + __builtin_ctzll(bits));
        });
    }

    // Calls take(x, bits) for the run's pieces of up to 64 pixels inside the ring:
    // bit i of `bits` is pixel (row, x + i).
    template <class Take>
    void ForEachPiece(int32_t row, int32_t firstX, int32_t lastX, Take take) const
    {
        int32_t first = 0, last = -1;
        if (!InnerSpan(row, firstX, lastX, first, last)) return;
        for (int32_t x = first; x <= last; x += 64) take(x, PieceBits(row, x, last));
    }

    // The part of a run inside the ring: false when none of it is.
    bool InnerSpan(int32_t row, int32_t firstX, int32_t lastX, int32_t& first, int32_t& last) const
    {
        if (row <= 0 || row >= height_ - 1) return false;
        first = firstX > 1 ? firstX : 1;
        last = lastX < width_ - 2 ? lastX : width_ - 2;
        return first <= last;
    }
    // The bits of (row, x) .. (row, min(x + 63, last)); x and last inside the ring.
    uint64_t PieceBits(int32_t row, int32_t x, int32_t last) const
    {
        const int32_t n = last - x + 1;
        const uint64_t keep = n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
        return BitsFrom(row, x) & keep;
    }

private:
    // The bits of pixels (row, x) .. (row, x + 63), lowest bit first; 0 <= x < width.
    uint64_t BitsFrom(int32_t row, int32_t x) const
    {
        const uint64_t* at = bits_.data() + static_cast<size_t>(row) * rowWords_ + static_cast<size_t>(x) / 64;
        const unsigned shift = static_cast<unsigned>(x) % 64;
        return (at[0] >> shift) | ((at[1] << 1) << (63 - shift));
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    size_t rowWords_ = 0;  // words per row, with one to spare past the last pixel
    LargeBlockVector<uint64_t> bits_;
};
