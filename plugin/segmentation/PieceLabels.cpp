// SPDX-License-Identifier: MIT
#include "segmentation/PieceLabels.h"

#include <algorithm>
#include <climits>

namespace {

const Span* TopRow(const BandRuns& band, uint32_t& count)
{
    count = band.RowCount(band.endRow - 1);
    return band.Row(band.endRow - 1);
}

// Range minimum over a fixed list: the minimum of [first, last] in two lookups.
class RangeMinimum {
public:
    explicit RangeMinimum(std::vector<uint32_t> values)
    {
        levels_.push_back(std::move(values));
        const size_t n = levels_[0].size();
        for (size_t width = 2; width <= n; width *= 2) {
            const std::vector<uint32_t>& prev = levels_.back();
            std::vector<uint32_t> level(n - width + 1);
            for (size_t i = 0; i < level.size(); ++i) level[i] = std::min(prev[i], prev[i + width / 2]);
            levels_.push_back(std::move(level));
        }
    }
    uint32_t Min(size_t first, size_t last) const
    {
        const size_t count = last - first + 1;
        size_t level = 0;
        while ((size_t{2} << level) <= count) ++level;
        const std::vector<uint32_t>& v = levels_[level];
        return std::min(v[first], v[last + 1 - (size_t{1} << level)]);
    }

private:
    std::vector<std::vector<uint32_t>> levels_;
};

}  // namespace

void SummariseBand(const BandRuns& band, const BandRuns& below, BandSummary& out)
{
    uint32_t belowCount = 0;
    const Span* belowSpans = TopRow(below, belowCount);

    // Upwards: per run the lowest own seed and the leftmost and rightmost run of F reached.
    std::vector<uint32_t> seed, nextSeed;
    std::vector<int32_t> first, last, nextFirst, nextLast;
    uint32_t seeds = 0;
    int32_t fCount = 0;
    const int32_t firstRow = band.firstRow;
    uint32_t count = band.RowCount(firstRow);
    const Span* spans = band.Row(firstRow);
    seed.resize(count);
    first.resize(count);
    last.resize(count);
    ForEachTouching(spans, count, belowSpans, belowCount, [&](uint32_t i, uint32_t begin, uint32_t end) {
        if (begin != end) {
            seed[i] = kNoPiece;
            first[i] = last[i] = fCount++;
        } else {
            seed[i] = seeds++;
            first[i] = INT32_MAX;
            last[i] = -1;
        }
    });
    for (int32_t row = firstRow + 1; row < band.endRow; ++row) {
        const Span* lower = spans;
        const uint32_t lowerCount = count;
        spans = band.Row(row);
        count = band.RowCount(row);
        nextSeed.resize(count);
        nextFirst.resize(count);
        nextLast.resize(count);
        ForEachTouching(spans, count, lower, lowerCount, [&](uint32_t i, uint32_t begin, uint32_t end) {
            if (begin == end) {
                nextSeed[i] = seeds++;
                nextFirst[i] = INT32_MAX;
                nextLast[i] = -1;
                return;
            }
            uint32_t s = seed[begin];
            int32_t f = first[begin], l = last[begin];
            for (uint32_t c = begin + 1; c < end; ++c) {
                s = std::min(s, seed[c]);
                f = std::min(f, first[c]);
                l = std::max(l, last[c]);
            }
            nextSeed[i] = s;
            nextFirst[i] = f;
            nextLast[i] = l;
        });
        seed.swap(nextSeed);
        first.swap(nextFirst);
        last.swap(nextLast);
    }
    out.seeds = seeds;
    out.topSeed = std::move(seed);
    out.topFirst = std::move(first);
    out.topLast = std::move(last);

    // Downwards from the top row: which runs of F it reaches.
    out.reachedFromTop.assign(static_cast<size_t>(fCount), 1);
    if (fCount == 0 || band.endRow - band.firstRow == 1) return;
    std::vector<uint8_t> reached(band.RowCount(band.endRow - 1), 1), lowerReached;
    for (int32_t row = band.endRow - 2; row >= firstRow; --row) {
        const Span* upper = band.Row(row + 1);
        const uint32_t upperCount = band.RowCount(row + 1);
        const uint32_t n = band.RowCount(row);
        lowerReached.assign(n, 0);
        ForEachTouching(band.Row(row), n, upper, upperCount, [&](uint32_t i, uint32_t begin, uint32_t end) {
            for (uint32_t c = begin; c < end; ++c)
                if (reached[c]) {
                    lowerReached[i] = 1;
                    break;
                }
        });
        reached.swap(lowerReached);
    }
    // `reached` is the first row's now; its runs of F come in order.
    int32_t f = 0;
    ForEachTouching(band.Row(firstRow), band.RowCount(firstRow), belowSpans, belowCount,
                    [&](uint32_t i, uint32_t begin, uint32_t end) {
                        if (begin != end) out.reachedFromTop[static_cast<size_t>(f++)] = reached[i];
                    });
}

std::vector<uint32_t> TopRowPieces(const BandRuns& band, const BandRuns& below, const std::vector<uint32_t>& belowTop,
                                   const BandSummary& summary, uint32_t pieceOffset)
{
    uint32_t belowCount = 0;
    const Span* belowSpans = TopRow(below, belowCount);
    // Per run of F: the lowest piece below it, if the top row reaches it.
    std::vector<uint32_t> lowest;
    lowest.reserve(summary.reachedFromTop.size());
    ForEachTouching(band.Row(band.firstRow), band.RowCount(band.firstRow), belowSpans, belowCount,
                    [&](uint32_t, uint32_t begin, uint32_t end) {
                        if (begin == end) return;
                        uint32_t piece = belowTop[begin];
                        for (uint32_t c = begin + 1; c < end; ++c) piece = std::min(piece, belowTop[c]);
                        lowest.push_back(summary.reachedFromTop[lowest.size()] ? piece : kNoPiece);
                    });
    const RangeMinimum minimum(std::move(lowest));
    std::vector<uint32_t> top(summary.topSeed.size());
    for (size_t t = 0; t < top.size(); ++t) {
        if (summary.topFirst[t] <= summary.topLast[t])
            top[t] = minimum.Min(static_cast<size_t>(summary.topFirst[t]), static_cast<size_t>(summary.topLast[t]));
        else top[t] = pieceOffset + summary.topSeed[t];
    }
    return top;
}

namespace {

// The rows of LabelBand. With kBelow, pieces from the band below grow into it and
// carry their slots along; the bottom band has none and keeps no slots at all.
template <bool kBelow>
void LabelRows(const BandRuns& band, const Span* lower, uint32_t lowerCount, std::vector<uint32_t>& piece,
               std::vector<uint32_t>& slot, uint32_t pieceOffset, const OutlinePlane& plane, uint32_t* labels,
               PieceStats* stats, BandLabels& out)
{
    constexpr uint32_t kOwn = UINT32_MAX;  // the slot of an own piece
    std::vector<uint32_t> nextPiece, nextSlot;
    uint32_t next = pieceOffset;
    for (int32_t row = band.firstRow; row < band.endRow; ++row) {
        const Span* spans = band.Row(row);
        const uint32_t count = band.RowCount(row);
        uint32_t* rowLabels = labels + band.globalFirst + band.RowFirst(row);
        nextPiece.resize(count);
        if (kBelow) nextSlot.resize(count);
        ForEachTouching(spans, count, lower, lowerCount, [&](uint32_t i, uint32_t begin, uint32_t end) {
            const Span& run = spans[i];
            const uint32_t length = static_cast<uint32_t>(run.Length());
            const uint32_t points = static_cast<uint32_t>(plane.CountRun(row, run.firstX, run.lastX));
            if (begin == end) {  // a seed
                const uint32_t p = next++;
                stats[p] = PieceStats{1, length, 0, points};
                rowLabels[i] = p;
                nextPiece[i] = p;
                if (kBelow) nextSlot[i] = kOwn;
                return;
            }
            uint32_t p = piece[begin], s = kBelow ? slot[begin] : kOwn;
            uint32_t shared = static_cast<uint32_t>(SharedColumns(run, lower[begin]));
            for (uint32_t c = begin + 1; c < end; ++c) {
                if (piece[c] < p) {
                    p = piece[c];
                    if (kBelow) s = slot[c];
                }
                shared += static_cast<uint32_t>(SharedColumns(run, lower[c]));
            }
            for (uint32_t c = begin; c < end; ++c)
                if (p < piece[c] && (c == begin || piece[c - 1] != piece[c]))
                    out.contacts.push_back(PieceContact{piece[c], p});
            const bool own = !kBelow || p >= pieceOffset;
            PieceStats& st = own ? stats[p] : out.incomingStats[s];
            ++st.runs;
            st.area += length;
            st.overlap += shared;
            st.outline += points;
            rowLabels[i] = own ? p : s;
            nextPiece[i] = p;
            if (kBelow) nextSlot[i] = own ? kOwn : s;
        });
        piece.swap(nextPiece);
        if (kBelow) slot.swap(nextSlot);
        lower = spans;
        lowerCount = count;
    }
    out.seeds = next - pieceOffset;
}

}  // namespace

void LabelBand(const BandRuns& band, const BandRuns* below, const std::vector<uint32_t>* belowTop, uint32_t pieceOffset,
               const OutlinePlane& plane, uint32_t* labels, PieceStats* stats, BandLabels& out)
{
    out.pieceOffset = pieceOffset;
    std::vector<uint32_t> piece, slot;
    if (below == nullptr) {
        LabelRows<false>(band, nullptr, 0, piece, slot, pieceOffset, plane, labels, stats, out);
    } else {
        uint32_t lowerCount = 0;
        const Span* lower = TopRow(*below, lowerCount);
        piece = *belowTop;
        out.incoming = piece;
        std::sort(out.incoming.begin(), out.incoming.end());
        out.incoming.erase(std::unique(out.incoming.begin(), out.incoming.end()), out.incoming.end());
        out.incomingStats.assign(out.incoming.size(), PieceStats{0, 0, 0, 0});
        slot.resize(piece.size());
        for (size_t i = 0; i < piece.size(); ++i)
            slot[i] = static_cast<uint32_t>(std::lower_bound(out.incoming.begin(), out.incoming.end(), piece[i]) -
                                            out.incoming.begin());
        LabelRows<true>(band, lower, lowerCount, piece, slot, pieceOffset, plane, labels, stats, out);
    }
    out.topPieces = std::move(piece);
}
