// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <cstddef>
#include <new>

#include "segmentation/BytePositions.h"
#include "segmentation/LargeBlockAllocator.h"
#include "segmentation/ObjectModel.h"

// Finds outline points: the pixels of a run, left to right, that lie inside the
// image's outermost ring and have at least one of their four neighbours in the mask
// at 255. An object's outline point list is its runs' outline points in run order.
//
// The test is made once for the whole mask, in scan order, into one bit per pixel;
// the objects' runs then read their bits from that plane, an eighth of the mask's size,
// instead of three mask rows each in the order of the objects' growth. Only object
// pixels are marked, so the plane also knows how many outline points all objects have
// together: no object has more.
class OutlineCollector {
public:
    OutlineCollector(const uint8_t* mask, int32_t width, int32_t height);

    // The outline points of all objects together.
    size_t TotalPoints() const { return totalPoints_; }
    // Writes the run's outline points from `out` on and returns the place after the
    // last. Eight pixels at a time, it writes up to kWriteSlack places past that place.
    static constexpr size_t kWriteSlack = 7;
    PixelPos* WriteRun(int32_t row, int32_t firstX, int32_t lastX, PixelPos* out) const
    {
        ForEachPiece(row, firstX, lastX, [&out, row](int32_t x, uint64_t bits) {
            for (; bits != 0; bits >>= 8, x += 8) {
                WriteEight(row, x, kBytePositions.at[bits & 0xFF], out);
                out += kBytePositions.count[bits & 0xFF];
            }
        });
        return out;
    }

private:
    // (row, x + at[0]) .. (row, x + at[7]) to out[0 .. 7].
    static void WriteEight(int32_t row, int32_t x, const uint8_t* at, PixelPos* out)
    {
#if defined(__SSE2__)
        static_assert(sizeof(PixelPos) == 8 && offsetof(PixelPos, x) == 4, "a position is row, then x");
        const __m128i rows = _mm_set1_epi32(row);
        __m128i low, high;  // x of points 0 .. 3 and 4 .. 7
        EightPositions(x, at, low, high);
        __m128i* to = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(to, _mm_unpacklo_epi32(rows, low));
        _mm_storeu_si128(to + 1, _mm_unpackhi_epi32(rows, low));
        _mm_storeu_si128(to + 2, _mm_unpacklo_epi32(rows, high));
        _mm_storeu_si128(to + 3, _mm_unpackhi_epi32(rows, high));
#else
        for (int k = 0; k < 8; ++k) new (out + k) PixelPos{row, x + at[k]};
#endif
    }
    // The bits of pixels (row, x) .. (row, x + 63), lowest bit first; 0 <= x < width.
    uint64_t BitsFrom(int32_t row, int32_t x) const
    {
        const uint64_t* at = bits_.data() + static_cast<size_t>(row) * rowWords_ + static_cast<size_t>(x) / 64;
        const unsigned shift = static_cast<unsigned>(x) % 64;
        return (at[0] >> shift) | ((at[1] << 1) << (63 - shift));
    }
    // Calls take(x, bits) for the run's pieces of up to 64 pixels inside the ring.
    template <class Take>
    void ForEachPiece(int32_t row, int32_t firstX, int32_t lastX, Take take) const
    {
        if (row <= 0 || row >= height_ - 1) return;
        const int32_t first = firstX > 1 ? firstX : 1;
        const int32_t last = lastX < width_ - 2 ? lastX : width_ - 2;
        for (int32_t x = first; x <= last; x += 64) {
            const int32_t n = last - x + 1;
            const uint64_t keep = n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
            take(x, BitsFrom(row, x) & keep);
        }
    }
    // Marks the row and returns how many of its pixels it marked.
    size_t MarkRow(const uint8_t* mask, int32_t row);

    int32_t width_;
    int32_t height_;
    size_t rowWords_;  // words per row, with one to spare past the last pixel
    size_t totalPoints_ = 0;
    LargeBlockVector<uint64_t> bits_;  // bit x of row r: pixel (r, x) is an outline point
};
