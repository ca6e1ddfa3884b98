#include "segmentation/RunList.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// Bit i set when byte i of the eight at `bytes` is an object pixel (not 255).
uint32_t ObjectBits(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    const uint64_t other = ~word;                               // zero exactly where the byte is 255
    const uint64_t high = (((other & kLow7) + kLow7) | other) >> 7 & 0x0101010101010101ull;
    return static_cast<uint32_t>((high * 0x0102040810204080ull) >> 56);  // byte i's bit to bit i
}

// Calls emit(first x, last x) for each run of one mask row, left to right. Eight
// bytes at a time: a word that continues the current state is passed over whole,
// any other word gives its switches between background and object as set bits.
template <class Emit>
void ForEachRun(const uint8_t* row, int32_t width, Emit emit)
{
    uint32_t inside = 0;  // 1 while in a run
    int32_t start = 0;
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const uint32_t object = ObjectBits(row + x);
        uint32_t switches = (object ^ ((object << 1) | inside)) & 0xFF;
        // The switches alternate: a run's first column, then the column after its end.
        while (switches != 0) {
            const int32_t at = x + __builtin_ctz(switches);
            switches &= switches - 1;
            if (inside) emit(start, at - 1);
            else start = at;
            inside ^= 1;
        }
    }
    for (; x < width; ++x) {
        const uint32_t object = row[x] != 255;
        if (object && !inside) start = x;
        if (!object && inside) emit(start, x - 1);
        inside = object;
    }
    if (inside) emit(start, width - 1);
}

// The number of runs of one mask row: half its switches, the row's end closing the last.
size_t CountRuns(const uint8_t* row, int32_t width)
{
    uint32_t inside = 0;
    size_t switches = 0;
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const uint32_t object = ObjectBits(row + x);
        switches += static_cast<size_t>(__builtin_popcount((object ^ ((object << 1) | inside)) & 0xFF));
        inside = object >> 7;
    }
    for (; x < width; ++x) {
        const uint32_t object = row[x] != 255;
        switches += object ^ inside;
        inside = object;
    }
    return (switches + inside) / 2;
}

}  // namespace

MaskRuns CutIntoRuns(const uint8_t* mask, int32_t width, int32_t height)
{
    MaskRuns out;
    out.rowStart.reserve(static_cast<size_t>(height) + 1);
    // A first pass counts the runs, so that the list is allocated once.
    size_t total = 0;
    for (int32_t row = 0; row < height; ++row) total += CountRuns(mask + static_cast<size_t>(row) * width, width);
    out.runs.resize(total);
    MaskRun* next = out.runs.data();
    for (int32_t row = 0; row < height; ++row) {
        out.rowStart.push_back(static_cast<int32_t>(next - out.runs.data()));
        ForEachRun(mask + static_cast<size_t>(row) * width, width,
                   [&next, row](int32_t first, int32_t last) { *next++ = MaskRun{row, first, last}; });
    }
    out.rowStart.push_back(static_cast<int32_t>(out.runs.size()));
    return out;
}
