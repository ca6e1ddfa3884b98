// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "common/Simd.h"

// For each byte value: the positions of its set bits, lowest first, and their number.
// Loops that turn bits into positions write all eight places and keep `count` of
// them, so that no branch depends on the bits themselves.
struct BytePositionTable {
    uint8_t at[256][8];
    uint8_t count[256];
};

constexpr BytePositionTable MakeBytePositionTable()
{
    BytePositionTable t{};
    for (int v = 0; v < 256; ++v) {
        int n = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (v >> bit & 1) t.at[v][n++] = static_cast<uint8_t>(bit);
        t.count[v] = static_cast<uint8_t>(n);
    }
    return t;
}

inline constexpr BytePositionTable kBytePositions = MakeBytePositionTable();

#if DIMEN_SSE2
// base + at[0 .. 3] and base + at[4 .. 7] as two vectors of four.
inline void EightPositions(int32_t base, const uint8_t* at, __m128i& low, __m128i& high)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i at16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
    const __m128i offset = _mm_set1_epi32(base);
    low = _mm_add_epi32(_mm_unpacklo_epi16(at16, zero), offset);
    high = _mm_add_epi32(_mm_unpackhi_epi16(at16, zero), offset);
}
#endif

// out[k] = base + at[k] for the eight positions of one table entry.
inline void WriteEightPositions(int32_t base, const uint8_t* at, int32_t* out)
{
#if DIMEN_SSE2
    __m128i low, high;
    EightPositions(base, at, low, high);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), high);
#else
    for (int k = 0; k < 8; ++k) out[k] = base + at[k];
#endif
}
