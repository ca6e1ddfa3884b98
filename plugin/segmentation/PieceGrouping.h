// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "common/BitCount.h"
#include "common/LargeBlockAllocator.h"
#include "segmentation/PieceLabels.h"

// The objects of the pieces: an object is named by its first piece, whose order is
// the list order, and holds its pieces in the order in which the piece-by-piece growth
// gathers them. Most pieces of most images meet no other piece and are an object of
// their own; only pieces that take part in a contact are kept in the merge lists.
class PieceObjects {
public:
    static constexpr uint32_t kEnd = UINT32_MAX;

    // Groups pieces 0 .. pieces - 1 from their contacts (all bands' lists, bottom band
    // first), as the growth merges them: a piece meets the earlier pieces of its
    // contacts in order; the first object met is the one it merges into, and any
    // other object met afterwards is joined with it. Joined objects take the lower
    // list position; their pieces are the lower object's, then the higher one's, and
    // the growing piece stays last. `stats` are the pieces' totals, which the objects'
    // totals are summed from as they are merged.
    PieceObjects(uint32_t pieces, const std::vector<const GrowingArray<PieceContact>*>& contacts,
                 const PieceStats* stats);

    uint32_t Pieces() const { return pieces_; }
    // Whether piece p is the first piece of an object.
    bool StartsObject(uint32_t p) const
    {
        if (!Involved(p)) return true;
        const uint32_t r = Rank(p);
        return parent_[r] == r;
    }
    // The totals of the object whose first piece is p.
    PieceStats Totals(uint32_t p) const { return Involved(p) ? totals_[Rank(p)] : stats_[p]; }
    // The piece after p in its object, or kEnd.
    uint32_t Next(uint32_t p) const
    {
        if (!Involved(p)) return kEnd;
        const uint32_t n = next_[Rank(p)];
        return n == kEnd ? kEnd : pieceOfRank_[n];
    }

private:
    bool Involved(uint32_t p) const { return involved_[p / 64] >> (p % 64) & 1; }
    uint32_t Rank(uint32_t p) const
    {
        const uint64_t below = involved_[p / 64] & ((uint64_t{1} << (p % 64)) - 1);
        return rankBase_[p / 64] + BitCount(below);
    }

    uint32_t pieces_ = 0;
    const PieceStats* stats_ = nullptr;
    std::vector<uint64_t> involved_;          // bit per piece: it takes part in a contact
    std::vector<uint32_t> rankBase_;          // involved pieces before each word
    LargeBlockVector<uint32_t> pieceOfRank_;  // the involved pieces, ascending
    LargeBlockVector<uint32_t> parent_;       // by rank: union-find towards the object's first piece
    LargeBlockVector<uint32_t> next_;         // by rank: the next piece's rank in the object, or kEnd
    LargeBlockVector<PieceStats> totals_;     // by rank: of the object it names, while it names one
};
