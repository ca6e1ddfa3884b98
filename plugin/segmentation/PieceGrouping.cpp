// SPDX-License-Identifier: MIT
#include "segmentation/PieceGrouping.h"

#include <numeric>

namespace {

uint32_t FindObject(LargeBlockVector<uint32_t>& parent, uint32_t piece)
{
    uint32_t root = piece;
    while (parent[root] != root) root = parent[root];
    while (parent[piece] != root) {
        const uint32_t next = parent[piece];
        parent[piece] = root;
        piece = next;
    }
    return root;
}

}  // namespace

PieceObjects::PieceObjects(uint32_t pieces, const std::vector<const GrowingArray<PieceContact>*>& contacts,
                           const PieceStats* stats)
    : pieces_(pieces), stats_(stats), involved_(static_cast<size_t>(pieces) / 64 + 1, 0), rankBase_(involved_.size())
{
    size_t total = 0;
    for (const GrowingArray<PieceContact>* list : contacts) {
        total += list->size();
        for (const PieceContact& c : *list) {
            involved_[c.lower / 64] |= uint64_t{1} << (c.lower % 64);
            involved_[c.met / 64] |= uint64_t{1} << (c.met % 64);
        }
    }
    uint32_t ranks = 0;
    for (size_t w = 0; w < involved_.size(); ++w) {
        rankBase_[w] = ranks;
        ranks += BitCount(involved_[w]);
    }
    if (ranks == 0) return;
    pieceOfRank_.resize(ranks);
    for (size_t w = 0, r = 0; w < involved_.size(); ++w)
        for (uint64_t bits = involved_[w]; bits != 0; bits &= bits - 1)
            pieceOfRank_[r++] = static_cast<uint32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits)));

    // Each piece's contacts in their order (ranks of the pieces met): a stable
    // counting sort by the lower piece.
    LargeBlockVector<uint32_t> start(static_cast<size_t>(ranks) + 1, 0);
    for (const GrowingArray<PieceContact>* list : contacts)
        for (const PieceContact& c : *list) ++start[Rank(c.lower) + 1];
    for (uint32_t r = 0; r < ranks; ++r) start[r + 1] += start[r];
    LargeBlockVector<uint32_t> met(total);
    for (const GrowingArray<PieceContact>* list : contacts)
        for (const PieceContact& c : *list) met[start[Rank(c.lower)]++] = Rank(c.met);
    // start[r] is now where r's contacts end, the next one's start.
    for (uint32_t r = ranks; r > 0; --r) start[r] = start[r - 1];
    start[0] = 0;

    // Each object (named by its first piece) is a linked list of pieces. Ranks keep the
    // pieces' order, so the lower rank is the earlier piece.
    parent_.resize(ranks);
    std::iota(parent_.begin(), parent_.end(), 0u);
    next_.assign(ranks, kEnd);
    LargeBlockVector<uint32_t> last(ranks);
    std::iota(last.begin(), last.end(), 0u);
    totals_.resize(ranks);
    for (uint32_t r = 0; r < ranks; ++r) totals_[r] = stats[pieceOfRank_[r]];
    auto add = [this](uint32_t into, const PieceStats& more) {
        PieceStats& t = totals_[into];
        t.runs += more.runs;
        t.area += more.area;
        t.overlap += more.overlap;
        t.outline += more.outline;
    };
    for (uint32_t p = 0; p < ranks; ++p) {
        uint32_t into = kEnd;  // the object that the piece has merged into
        for (uint32_t c = start[p]; c < start[p + 1]; ++c) {
            const uint32_t object = FindObject(parent_, met[c]);
            if (into == kEnd) {
                into = object;
            } else if (object != into) {
                const uint32_t low = object < into ? object : into;
                const uint32_t high = object < into ? into : object;
                next_[last[low]] = high;
                last[low] = last[high];
                parent_[high] = low;
                add(low, totals_[high]);
                into = low;
            }
        }
        if (into != kEnd) {  // the growing piece stays last
            next_[last[into]] = p;
            last[into] = p;
            parent_[p] = into;
            add(into, totals_[p]);
        }
    }
}
