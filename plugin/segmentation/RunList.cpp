// SPDX-License-Identifier: MIT
#include "segmentation/RunList.h"

#include "common/BytePositions.h"
#include "segmentation/PieceLabels.h"
#include "common/Simd.h"

#include <cstring>
#include <memory>
#include <vector>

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

#if DIMEN_SSE2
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
#if DIMEN_SSE2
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

}  // namespace

size_t CutRow(const uint8_t* row, int32_t width, GrowingArray<Span>& out)
{
    static_assert(sizeof(Span) == 2 * sizeof(int32_t), "a run is two columns");
    Span* at = out.Reserve(static_cast<size_t>(width) / 2 + 5);
    int32_t* edges = reinterpret_cast<int32_t*>(at);
    const size_t switches = RowSwitches(row, width, edges);
    const size_t runs = switches / 2;
    for (size_t k = 0; k < runs; ++k) --at[k].lastX;  // the column after the run is one past its last
    out.Commit(runs);
    return runs;
}

void CutBand(const MaskRowSource& rows, int32_t width, int32_t height, int32_t firstRow, int32_t endRow,
             OutlinePlane& plane, BandRuns& out, BandSummary* summary)
{
    out.firstRow = firstRow;
    out.endRow = endRow;
    out.rowStart.assign(1, 0);
    out.rowStart.reserve(static_cast<size_t>(endRow - firstRow) + 1);
    // Three rows in turn (fewer in a lower image): the one being cut and the two beside
    // it, which its outline points need; a row lives in scratch slot row % slots while
    // a source fills it.
    const int32_t slots = height < 3 ? height : 3;
    const std::unique_ptr<uint8_t[]> scratch(new uint8_t[static_cast<size_t>(slots) * static_cast<size_t>(width)]);
    auto fetch = [&](int32_t row) -> const uint8_t* {
        if (row < 0 || row >= height) return nullptr;
        return rows.Row(row, scratch.get() + static_cast<size_t>(row % slots) * static_cast<size_t>(width));
    };
    const uint8_t* below = fetch(firstRow - 1);
    const uint8_t* here = fetch(firstRow);
    for (int32_t row = firstRow; row < endRow; ++row) {
        const uint8_t* above = fetch(row + 1);
        CutRow(here, width, out.runs);
        out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
        plane.MarkRow(row, below ? below : here, here, above ? above : here);
        if (summary != nullptr) {  // the runs may have moved with the array's growth: fetched anew
            if (row == firstRow) summary->Start(out.Row(row), out.RowCount(row));
            else summary->AddRow(out.Row(row), out.RowCount(row), out.Row(row - 1), out.RowCount(row - 1));
        }
        below = here;
        here = above;
    }
    if (summary != nullptr) summary->Finish(out);
}
