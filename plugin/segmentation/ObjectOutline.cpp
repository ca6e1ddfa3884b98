// SPDX-License-Identifier: MIT
#include "segmentation/ObjectOutline.h"

#include <cstddef>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Marks the outline pixels of a whole mask in one bit per pixel and counts them. The constructor
// sizes the bit rows and passes each inner row to MarkRow, which compares pixels with their four
// neighbours, sixteen at a time where SSE2 is available and singly for the rest. Both loops store
// through OrBits, which only sets bits, so the plane has to start at zero.
inline void OrBits(uint64_t* words, int32_t x, uint64_t bits)
{
    const unsigned shift = static_cast<unsigned>(x) % 64;
    words[x / 64] |= bits << shift;
    // Bits that pass the word's end go to the next word: at shift 60, the lowest 4 stay and the
    // others move on. Shifting in two steps avoids an undefined shift by 64 when shift is 0.
    words[x / 64 + 1] |= (bits >> 1) >> (63 - shift);
}

}  // namespace

OutlineCollector::OutlineCollector(const uint8_t* mask, int32_t width, int32_t height)
    : width_(width), height_(height), rowWords_(static_cast<size_t>(width) / 64 + 2),
      bits_(rowWords_ * static_cast<size_t>(height > 0 ? height : 0), 0)
{
    // The first and last rows are left out because MarkRow reads the rows above and below.
    for (int32_t row = 1; row < height - 1; ++row) totalPoints_ += MarkRow(mask, row);
}

// Object pixels 1 .. width - 2 of the row whose left, right, upper or lower neighbour is 255.
size_t OutlineCollector::MarkRow(const uint8_t* mask, int32_t row)
{
    const size_t w = static_cast<size_t>(width_);
    const uint8_t* here = mask + static_cast<size_t>(row) * w;
    const uint8_t* up = here + w;
    const uint8_t* down = here - w;
    uint64_t* words = bits_.data() + static_cast<size_t>(row) * rowWords_;
    int32_t x = 1;
    size_t marked = 0;
#if defined(__SSE2__)
    // Sixteen pixels at a time, reading x - 1 .. x + 16 <= width - 1.
    const __m128i background = _mm_set1_epi8(static_cast<char>(0xFF));
    auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (; x + 17 <= width_; x += 16) {
        const __m128i any = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(load(here + x - 1), background),
                         _mm_cmpeq_epi8(load(here + x + 1), background)),
            _mm_or_si128(_mm_cmpeq_epi8(load(up + x), background), _mm_cmpeq_epi8(load(down + x), background)));
        // Clears the marks of background pixels, which may have background neighbours too.
        const __m128i marks = _mm_andnot_si128(_mm_cmpeq_epi8(load(here + x), background), any);
        const uint32_t bits = static_cast<uint32_t>(_mm_movemask_epi8(marks));
        OrBits(words, x, bits);
        marked += kBytePositions.count[bits & 0xFF] + kBytePositions.count[bits >> 8];
    }
#endif
    // Takes over where the blocks stop: at width 20 they cover 1 to 16, leaving 17 and 18.
    for (; x < width_ - 1; ++x) {
        const bool outside = (here[x + 1] == 255) | (here[x - 1] == 255) | (up[x] == 255) | (down[x] == 255);
        const bool mark = outside & (here[x] != 255);
        OrBits(words, x, mark ? 1u : 0u);
        marked += mark;
    }
    return marked;
}
