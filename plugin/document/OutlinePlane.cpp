// SPDX-License-Identifier: MIT
#include "document/OutlinePlane.h"

#include "common/BytePositions.h"
#include "common/Simd.h"

#include <cstring>

namespace {

// Writes the plane's outline bits one mask row at a time. The constructor only makes room; MarkRow
// zeroes its row and then adds marks through OrBits, which spreads a group of bits over the two
// words it may straddle. A row's marks touch only that row's words, so rows can be written in any
// order.
inline void OrBits(uint64_t* words, int32_t x, uint64_t bits)
{
    const unsigned shift = static_cast<unsigned>(x) % 64;
    words[x / 64] |= bits << shift;
    // Two shifts, because a single shift by 64 would be undefined when shift is 0.
    words[x / 64 + 1] |= (bits >> 1) >> (63 - shift);
}

}  // namespace

// Width 100 gives 3 words: two hold pixels, the third lets OrBits and BitsFrom touch the word
// after the last.
OutlinePlane::OutlinePlane(int32_t width, int32_t height)
    : width_(width), height_(height), rowWords_(static_cast<size_t>(width > 0 ? width : 0) / 64 + 2)
{
    bits_.resize(rowWords_ * static_cast<size_t>(height > 0 ? height : 0));  // left unwritten: every row is
}

// Object pixels 1 .. width - 2 of the row whose left, right, upper or lower neighbour is 255.
void OutlinePlane::MarkRow(int32_t row, const uint8_t* down, const uint8_t* here, const uint8_t* up)
{
    uint64_t* words = bits_.data() + static_cast<size_t>(row) * rowWords_;
    std::memset(words, 0, rowWords_ * sizeof(uint64_t));
    if (row <= 0 || row >= height_ - 1) return;
    int32_t x = 1;
#if DIMEN_SSE2
    // Sixteen pixels at a time, reading x - 1 .. x + 16 <= width - 1.
    const __m128i background = _mm_set1_epi8(static_cast<char>(0xFF));
    auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    // Width 18 takes one step for pixels 1 to 16 and leaves none for the loop below.
    for (; x + 17 <= width_; x += 16) {
        const __m128i any = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(load(here + x - 1), background),
                         _mm_cmpeq_epi8(load(here + x + 1), background)),
            _mm_or_si128(_mm_cmpeq_epi8(load(up + x), background), _mm_cmpeq_epi8(load(down + x), background)));
        const __m128i marks = _mm_andnot_si128(_mm_cmpeq_epi8(load(here + x), background), any);
        OrBits(words, x, static_cast<uint32_t>(_mm_movemask_epi8(marks)));
    }
#endif
    for (; x < width_ - 1; ++x) {
        const bool outside = (here[x + 1] == 255) | (here[x - 1] == 255) | (up[x] == 255) | (down[x] == 255);
        OrBits(words, x, outside & (here[x] != 255) ? 1u : 0u);
    }
}
