#pragma once
#include <cstdint>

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
