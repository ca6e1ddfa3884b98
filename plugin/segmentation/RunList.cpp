#include "segmentation/RunList.h"

#include "segmentation/BytePositions.h"

#include <cstddef>
#include <cstring>
#include <vector>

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

// Writes the columns where one mask row switches between background and object
// (a run's first column, then the column after its end, alternately; the row's width
// closing a run that reaches its end) to `edges`, which has room for width + 8, and
// returns their number. Eight bytes at a time without a branch on the pixels: all
// eight table positions are written, and the count says how many of them are kept.
size_t RowSwitches(const uint8_t* row, int32_t width, int32_t* edges)
{
    uint32_t inside = 0;  // 1 while in a run
    size_t n = 0;
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const uint32_t object = ObjectBits(row + x);
        const uint32_t switches = (object ^ ((object << 1) | inside)) & 0xFF;
        const uint8_t* at = kBytePositions.at[switches];
        for (int k = 0; k < 8; ++k) edges[n + k] = x + at[k];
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

// Set bits of a byte. The builtin becomes a library call where the processor has no
// population-count instruction; a sum of bit pairs, nibbles and halves does not.
inline uint32_t ByteBits(uint32_t v)
{
    v = v - ((v >> 1) & 0x55);
    v = (v & 0x33) + ((v >> 2) & 0x33);
    return (v + (v >> 4)) & 0x0F;
}

// The number of runs of one mask row: half its switches, the row's end closing the last.
size_t CountRuns(const uint8_t* row, int32_t width)
{
    uint32_t inside = 0;
    size_t switches = 0;
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const uint32_t object = ObjectBits(row + x);
        switches += ByteBits((object ^ ((object << 1) | inside)) & 0xFF);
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
