// SPDX-License-Identifier: MIT
#include "segmentation/PieceLabels.h"

#include <algorithm>
#include <climits>

#include "segmentation/RowBitCounts.h"

namespace {

// Labels the runs of a band of rows with their pieces and adds up each piece's runs, pixels,
// shared columns and outline points. A BandSummary is filled by Start on the first row, AddRow for
// each row above it in order, and Finish at the end. TopRowPieces joins that summary with the top
// pieces of the band below, so it has to go from the bottom band up. Its result is the belowTop
// that LabelBand takes for the next band, which therefore needs no labels from the band under it.
const Span* TopRow(const BandRuns& band, uint32_t& count)
{
    count = band.RowCount(band.endRow - 1);
    return band.Row(band.endRow - 1);
}

// Range minimum over a fixed list: the minimum of [first, last] in two lookups.
class RangeMinimum {
public:
    // Level k holds at i the minimum of the 2^k values from i on, taken from two halves of the
    // level before. An empty list leaves one empty level, which Min must not be asked about.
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
    // Needs first <= last. Takes the widest level that fits and lets two of its windows overlap,
    // which does no harm to a minimum: for 2 .. 6, five values, level 2 gives the windows 2 .. 5
    // and 3 .. 6.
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

// Each first-row run reaches just itself. None counts as a seed here, since that depends on the
// band below.
void BandSummary::Start(const Span*, uint32_t count)
{
    seed_.assign(count, kNoPiece);
    first_.resize(count);
    last_.resize(count);
    for (uint32_t j = 0; j < count; ++j) first_[j] = last_[j] = static_cast<int32_t>(j);
    higherSeeds = 0;
}

// Carries the three values per run one row up, from the lower row's arrays into the next ones,
// which are then swapped in. `lower` must be the row given in the call before, because its indices
// address the current arrays.
void BandSummary::AddRow(const Span* spans, uint32_t count, const Span* lower, uint32_t lowerCount)
{
    nextSeed_.resize(count);
    nextFirst_.resize(count);
    nextLast_.resize(count);
    ForEachTouching(spans, count, lower, lowerCount, [&](uint32_t i, uint32_t begin, uint32_t end) {
        if (begin == end) {
            // A seed gets its rank in scan order, from 0 within the band. It reaches no first-row
            // run, and INT32_MAX with -1 is the empty range that leaves the min and max of later
            // rows unchanged.
            nextSeed_[i] = higherSeeds++;
            nextFirst_[i] = INT32_MAX;
            nextLast_[i] = -1;
            return;
        }
        // kNoPiece is the largest uint32_t, so min prefers a real seed to it.
        uint32_t s = seed_[begin];
        int32_t f = first_[begin], l = last_[begin];
        for (uint32_t c = begin + 1; c < end; ++c) {
            s = std::min(s, seed_[c]);
            f = std::min(f, first_[c]);
            l = std::max(l, last_[c]);
        }
        nextSeed_[i] = s;
        nextFirst_[i] = f;
        nextLast_[i] = l;
    });
    seed_.swap(nextSeed_);
    first_.swap(nextFirst_);
    last_.swap(nextLast_);
}

// Moves the working arrays out, so Start must run again before another AddRow.
void BandSummary::Finish(const BandRuns& band)
{
    topSeed = std::move(seed_);
    topFirst = std::move(first_);
    topLast = std::move(last_);
    nextSeed_ = {};
    nextFirst_ = {};
    nextLast_ = {};
    // Downwards from the top row: which runs of the first row it reaches.
    const int32_t firstRow = band.firstRow;
    // Each top run reaches itself, so in a band of one row all of its runs are marked.
    std::vector<uint8_t> reached(band.RowCount(band.endRow - 1), 1), lowerReached;
    for (int32_t row = band.endRow - 2; row >= firstRow; --row) {
        const Span* upper = band.Row(row + 1);
        const uint32_t upperCount = band.RowCount(row + 1);
        const uint32_t n = band.RowCount(row);
        lowerReached.assign(n, 0);
        // The touching test is used upside down here: the row above stands in as the neighbour,
        // and a run is reached if a reached run touches it from above.
        ForEachTouching(band.Row(row), n, upper, upperCount, [&](uint32_t i, uint32_t begin, uint32_t end) {
            for (uint32_t c = begin; c < end; ++c)
                if (reached[c]) {
                    lowerReached[i] = 1;
                    break;
                }
        });
        reached.swap(lowerReached);
    }
    reachedFromTop = std::move(reached);
}

std::vector<uint32_t> TopRowPieces(const BandRuns& band, const BandRuns* below, const std::vector<uint32_t>* belowTop,
                                   const BandSummary& summary, uint32_t pieceOffset, uint32_t& seeds)
{
    uint32_t belowCount = 0;
    const Span* belowSpans = below ? TopRow(*below, belowCount) : nullptr;
    // Per run of the first row, if the top row reaches it: the lowest piece below it,
    // or its own piece when nothing below touches it (a seed, the first seeds of all).
    std::vector<uint32_t> lowest(summary.reachedFromTop.size());
    uint32_t firstRowSeeds = 0;
    ForEachTouching(band.Row(band.firstRow), band.RowCount(band.firstRow), belowSpans, belowCount,
                    [&](uint32_t j, uint32_t begin, uint32_t end) {
                        // The seed number advances even for a run that the top row doesn't reach,
                        // so that the numbers agree with those LabelRows gives in scan order.
                        uint32_t piece = begin == end ? pieceOffset + firstRowSeeds++ : (*belowTop)[begin];
                        for (uint32_t c = begin + 1; c < end; ++c) piece = std::min(piece, (*belowTop)[c]);
                        // An unreached run may lie between the leftmost and rightmost reached
                        // ones; as kNoPiece it can't win the range minimum.
                        lowest[j] = summary.reachedFromTop[j] ? piece : kNoPiece;
                    });
    seeds = firstRowSeeds + summary.higherSeeds;
    const RangeMinimum minimum(std::move(lowest));
    std::vector<uint32_t> top(summary.topSeed.size());
    for (size_t t = 0; t < top.size(); ++t) {
        uint32_t piece = kNoPiece;
        if (summary.topFirst[t] <= summary.topLast[t])
            piece = minimum.Min(static_cast<size_t>(summary.topFirst[t]), static_cast<size_t>(summary.topLast[t]));
        // Seeds of the higher rows are numbered after those of the first row: with offset 100, 3
        // first-row seeds and rank 2, the piece is 105.
        if (summary.topSeed[t] != kNoPiece) piece = std::min(piece, pieceOffset + firstRowSeeds + summary.topSeed[t]);
        top[t] = piece;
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
    std::vector<uint32_t> nextPiece, nextSlot, points, begins, ends;
    TouchingScratch touching;
    uint32_t next = pieceOffset;
    for (int32_t row = band.firstRow; row < band.endRow; ++row) {
        const Span* spans = band.Row(row);
        const uint32_t count = band.RowCount(row);
        // Labels are indexed over the runs of all bands, so each band writes its own stretch of
        // the array.
        uint32_t* rowLabels = labels + band.globalFirst + band.RowFirst(row);
        nextPiece.resize(count);
        if (kBelow) nextSlot.resize(count);
        points.resize(count);
        CountRowOutlinePoints(plane, row, spans, count, points.data());
        begins.resize(count);
        ends.resize(count);
        FindTouchingRuns(spans, count, lower, lowerCount, touching, begins.data(), ends.data());
        auto visit = [&](uint32_t i, uint32_t begin, uint32_t end) {
            const Span& run = spans[i];
            const uint32_t length = static_cast<uint32_t>(run.Length());
            if (begin == end) {  // a seed
                const uint32_t p = next++;
                stats[p] = PieceStats{1, length, 0, points[i]};
                rowLabels[i] = p;
                nextPiece[i] = p;
                if (kBelow) nextSlot[i] = kOwn;
                return;
            }
            // Slot and piece change together, so that s remains the slot of the lowest piece p.
            uint32_t p = piece[begin], s = kBelow ? slot[begin] : kOwn;
            uint32_t shared = static_cast<uint32_t>(SharedColumns(run, lower[begin]));
            if (end - begin > 1) {  // a run on one run below, the most common, meets nothing
                for (uint32_t c = begin + 1; c < end; ++c) {
                    if (piece[c] < p) {
                        p = piece[c];
                        if (kBelow) s = slot[c];
                    }
                    shared += static_cast<uint32_t>(SharedColumns(run, lower[c]));
                }
                // Each higher piece below the run meets p. Only neighbours are compared, so pieces
                // 7, 7, 4, 7 give the contact 7 with 4 twice: once for the first pair and once for
                // the last run.
                for (uint32_t c = begin; c < end; ++c)
                    if (p < piece[c] && (c == begin || piece[c - 1] != piece[c]))
                        out.contacts.PushBack(PieceContact{piece[c], p});
            }
            // Pieces from below have numbers under pieceOffset. Their share is summed in the
            // band's own incomingStats, so that bands labelled at the same time don't write to the
            // same entry of stats.
            const bool own = !kBelow || p >= pieceOffset;
            PieceStats& st = own ? stats[p] : out.incomingStats[s];
            ++st.runs;
            st.area += length;
            st.overlap += shared;
            st.outline += points[i];
            rowLabels[i] = own ? p : s;
            nextPiece[i] = p;
            if (kBelow) nextSlot[i] = own ? kOwn : s;
        };
        for (uint32_t i = 0; i < count; ++i) visit(i, begins[i], ends[i]);
        // The row just labelled becomes the lower row; piece and slot must move on together with
        // `lower`, whose runs index them.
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
        // Sorted and without duplicates, so a slot is found by binary search: top pieces 5, 2, 5
        // give incoming 2, 5 and slots 1, 0, 1.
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
    // After the last row's swap, `piece` holds the pieces of the top row.
    out.topPieces = std::move(piece);
}
