// SPDX-License-Identifier: MIT
#include "segmentation/RunList.h"

#include "segmentation/BytePositions.h"

#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// Bit i set when byte i of the eight at `bytes` is an object pixel (not 255).
uint32_t ObjectBits(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    const uint64_t other = ~word;  // zero exactly where the byte is 255
    const uint64_t high = (((other & kLow7) + kLow7) | other) >> 7 & 0x0101010101010101ull;
    return static_cast<uint32_t>((high * 0x0102040810204080ull) >> 56);  // byte i's bit to bit i
}

#if defined(__SSE2__)
// Bit i set when byte i of the sixteen at `bytes` is an object pixel (not 255).
uint32_t ObjectBits16(const uint8_t* bytes)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xFF))))) &
           0xFFFF;
}
#endif

// Writes the columns where one mask row switches between background and object
// (a run's first column, then the column after its end, alternately; the row's width
// closing a run that reaches its end) to `edges`, which has room for width + 8, and
// returns their number. Sixteen or eight bytes at a time without a branch on the
// pixels: all eight table positions of a byte of switches are written, and the count
// says how many of them are kept.
size_t RowSwitches(const uint8_t* row, int32_t width, int32_t* edges)
{
    uint32_t inside = 0;  // 1 while in a run
    size_t n = 0;
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        const uint32_t object = ObjectBits16(row + x);
        const uint32_t switches = (object ^ ((object << 1) | inside)) & 0xFFFF;
        WriteEightPositions(x, kBytePositions.at[switches & 0xFF], edges + n);
        n += kBytePositions.count[switches & 0xFF];
        WriteEightPositions(x + 8, kBytePositions.at[switches >> 8], edges + n);
        n += kBytePositions.count[switches >> 8];
        inside = object >> 15;
    }
#endif
    for (; x + 8 <= width; x += 8) {
        const uint32_t object = ObjectBits(row + x);
        const uint32_t switches = (object ^ ((object << 1) | inside)) & 0xFF;
        WriteEightPositions(x, kBytePositions.at[switches], edges + n);
        n += kBytePositions.count[switches];
        inside = object >> 7;
    }
    for (; x < width; ++x) {
        const uint32_t object = row[x] != 255;
        edges[n] = x;
        n += object ^ inside;
        inside = object;
    }
    edges[n] = width;
    return n + inside;
}

// The number of runs of one mask row: half its switches, the row's end closing the last.
size_t CountRuns(const uint8_t* row, int32_t width)
{
    uint32_t inside = 0;
    size_t switches = 0;
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        const uint32_t object = ObjectBits16(row + x);
        const uint32_t s = (object ^ ((object << 1) | inside)) & 0xFFFF;
        switches += kBytePositions.count[s & 0xFF] + kBytePositions.count[s >> 8];
        inside = object >> 15;
    }
#endif
    for (; x + 8 <= width; x += 8) {
        const uint32_t object = ObjectBits(row + x);
        switches += kBytePositions.count[(object ^ ((object << 1) | inside)) & 0xFF];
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
    std::vector<int32_t> edges(static_cast<size_t>(width > 0 ? width : 0) + 8);
    MaskRun* next = out.runs.data();
    for (int32_t row = 0; row < height; ++row) {
        out.rowStart.push_back(static_cast<int32_t>(next - out.runs.data()));
        const size_t switches = RowSwitches(mask + static_cast<size_t>(row) * width, width, edges.data());
        for (size_t k = 0; k < switches; k += 2) *next++ = MaskRun{row, edges[k], edges[k + 1] - 1};
    }
    out.rowStart.push_back(static_cast<int32_t>(out.runs.size()));
    return out;
}
