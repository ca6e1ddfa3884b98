// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The set bits of a word. Without a popcount instruction in the target (the x86-64
// baseline has none) the compiler's builtin is a library call; this is a few
// instructions inline, and is the instruction where the target has it.
inline uint32_t BitCount(uint64_t v)
{
#if defined(__POPCNT__)
    return static_cast<uint32_t>(__builtin_popcountll(v));
#else
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<uint32_t>((v * 0x0101010101010101ull) >> 56);
#endif
}

// BitCount, or the builtin when kInstruction: for code compiled for a target with the
// popcount instruction (a function with that target attribute), where the builtin is it.
template <bool kInstruction>
inline __attribute__((always_inline)) uint32_t BitCountOf(uint64_t v)
{
    if (kInstruction) return static_cast<uint32_t>(__builtin_popcountll(v));
    return BitCount(v);
}
