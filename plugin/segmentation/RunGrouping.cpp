// SPDX-License-Identifier: MIT
#include "segmentation/RunGrouping.h"

// How the piece-by-piece growth is reproduced without scanning the run list for
// every piece:
//
// - A piece grows only upwards: from a run of its row c it takes the free runs of
//   row c + 1 that touch it. Whatever an earlier piece took is closed upwards in the
//   same way, so the piece of a run is the earliest run (in scan order) from which
//   it can be reached by an upward path. One pass from the bottom row gives it:
//   piece(r) = min(r, piece of every run touching r in the row below).
// - Within a piece, runs join in scan order: the growth visits the run list in
//   order and a run joins at its first touching frontier interval.
// - Where a run r1 of piece P touches a run r2 of the row above that belongs to an
//   earlier piece, P's growth meets r2's object. P meets these in the order of r2
//   in the run list; the first one met is the object that P merges into, any other
//   object met afterwards is joined with it.
// - An object's runs are whole pieces, in the order of merging, so an object is kept
//   as a list of pieces; objects are named by their first piece, whose order is the
//   list order.

#include <climits>
#include <numeric>

namespace {

// Piece of every run, numbered in seed order: a run that touches no run of the row
// below starts a piece; any other run takes the lowest piece of the runs below it
// (seeds come in scan order, so the lowest number is the earliest seed). Also each
// piece's sums and the columns that its runs share with the runs below them, summed
// here while the runs are read in order, and the contacts (lower run's piece, upper
// run's piece) where the upper run belongs to an earlier piece, in the order of the
// upper run.
struct PieceScan {
    LargeBlockVector<int32_t> pieceOfRun;
    LargeBlockVector<ObjectSums> sums;      // per piece
    LargeBlockVector<int64_t> sharedBelow;  // per piece
    LargeBlockVector<int32_t> contactPiece;
    LargeBlockVector<int32_t> contactMet;
    int32_t pieces = 0;
};

PieceScan ScanPieces(const MaskRuns& list)
{
    const LargeBlockVector<MaskRun>& runs = list.runs;
    PieceScan scan;
    scan.pieceOfRun.resize(runs.size());
    const int32_t rows = static_cast<int32_t>(list.rowStart.size()) - 1;
    auto newPiece = [&scan]() {
        scan.sums.emplace_back();
        scan.sharedBelow.push_back(0);
        return scan.pieces++;
    };
    for (int32_t r = 0; rows > 0 && r < list.rowStart[1]; ++r) {
        scan.pieceOfRun[r] = newPiece();
        scan.sums.back().AddRun(runs[r].row, runs[r].firstX, runs[r].lastX);
    }
    for (int32_t row = 1; row < rows; ++row) {
        int32_t below = list.rowStart[row - 1];
        const int32_t belowEnd = list.rowStart[row];
        for (int32_t up = list.rowStart[row]; up < list.rowStart[row + 1]; ++up) {
            const MaskRun& r2 = runs[up];
            // The lower runs touching r2 are consecutive; skip those left of it for good.
            while (below < belowEnd && runs[below].lastX < r2.firstX - 1) ++below;
            int32_t piece = INT32_MAX;
            int32_t shared = 0;
            int32_t end = below;
            for (; end < belowEnd && runs[end].firstX <= r2.lastX + 1; ++end) {
                const int32_t lower = scan.pieceOfRun[end];
                if (lower < piece) piece = lower;
                shared += SharedColumns(runs[end], r2);
            }
            if (piece == INT32_MAX) piece = newPiece();
            scan.pieceOfRun[up] = piece;
            scan.sums[static_cast<size_t>(piece)].AddRun(r2.row, r2.firstX, r2.lastX);
            scan.sharedBelow[static_cast<size_t>(piece)] += shared;
            for (int32_t r1 = below; r1 < end; ++r1) {
                const int32_t lower = scan.pieceOfRun[r1];
                if (piece < lower && (r1 == below || scan.pieceOfRun[r1 - 1] != lower)) {
                    scan.contactPiece.push_back(lower);
                    scan.contactMet.push_back(piece);
                }
            }
            // The last lower run may also touch the next upper run.
            if (end > below) below = end - 1;
        }
    }
    return scan;
}

// Items grouped by key with a stable counting sort: the items of key k are
// order[start[k] .. start[k + 1]) in their original order.
void GroupByKey(const LargeBlockVector<int32_t>& keyOfItem, size_t keys, LargeBlockVector<int32_t>& start,
                LargeBlockVector<int32_t>& order)
{
    start.assign(keys + 1, 0);
    for (int32_t k : keyOfItem) ++start[static_cast<size_t>(k) + 1];
    for (size_t k = 0; k < keys; ++k) start[k + 1] += start[k];
    order.resize(keyOfItem.size());
    LargeBlockVector<int32_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < keyOfItem.size(); ++i)
        order[static_cast<size_t>(next[keyOfItem[i]]++)] = static_cast<int32_t>(i);
}

int32_t FindObject(LargeBlockVector<int32_t>& parent, int32_t piece)
{
    int32_t root = piece;
    while (parent[root] != root) root = parent[root];
    while (parent[piece] != root) {
        const int32_t next = parent[piece];
        parent[piece] = root;
        piece = next;
    }
    return root;
}

}  // namespace

RunGroups GroupRunsIntoObjects(const MaskRuns& list)
{
    RunGroups groups;
    const size_t runCount = list.runs.size();
    if (runCount == 0) {
        groups.objectStart.push_back(0);
        return groups;
    }
    PieceScan scan = ScanPieces(list);
    const int32_t pieces = scan.pieces;

    LargeBlockVector<int32_t> contactStart, contactOrder;
    GroupByKey(scan.contactPiece, static_cast<size_t>(pieces), contactStart, contactOrder);

    // Each object (named by its first piece) is a linked list of pieces.
    LargeBlockVector<int32_t> parent(static_cast<size_t>(pieces));
    std::iota(parent.begin(), parent.end(), 0);
    LargeBlockVector<int32_t> nextPiece(static_cast<size_t>(pieces), -1);
    LargeBlockVector<int32_t> lastPiece(static_cast<size_t>(pieces));
    std::iota(lastPiece.begin(), lastPiece.end(), 0);
    for (int32_t p = 0; p < pieces; ++p) {
        int32_t into = -1;  // the object that the piece has merged into
        for (int32_t c = contactStart[p]; c < contactStart[p + 1]; ++c) {
            const int32_t met = FindObject(parent, scan.contactMet[contactOrder[c]]);
            if (into < 0) {
                into = met;
            } else if (met != into) {
                const int32_t low = met < into ? met : into;
                const int32_t high = met < into ? into : met;
                nextPiece[lastPiece[low]] = high;
                lastPiece[low] = lastPiece[high];
                parent[high] = low;
                into = low;
            }
        }
        if (into >= 0) {  // the growing piece stays last
            nextPiece[lastPiece[into]] = p;
            lastPiece[into] = p;
            parent[p] = into;
        }
    }

    // The runs themselves, not their indices, are sorted by piece: whoever reads an
    // object's runs then reads each piece's runs one after the other.
    groups.pieceStart.assign(static_cast<size_t>(pieces) + 1, 0);
    for (int32_t piece : scan.pieceOfRun) ++groups.pieceStart[static_cast<size_t>(piece) + 1];
    for (size_t p = 0; p < static_cast<size_t>(pieces); ++p) groups.pieceStart[p + 1] += groups.pieceStart[p];
    {
        LargeBlockVector<int32_t> next(groups.pieceStart.begin(), groups.pieceStart.end() - 1);
        groups.runs.resize(runCount);
        for (size_t r = 0; r < runCount; ++r)
            groups.runs[static_cast<size_t>(next[static_cast<size_t>(scan.pieceOfRun[r])]++)] = list.runs[r];
    }
    groups.pieceOrder.reserve(static_cast<size_t>(pieces));
    for (int32_t object = 0; object < pieces; ++object) {
        if (parent[object] != object) continue;
        groups.objectStart.push_back(static_cast<int32_t>(groups.pieceOrder.size()));
        int64_t overlap = 0;
        ObjectSums sums;
        for (int32_t p = object; p >= 0; p = nextPiece[p]) {
            groups.pieceOrder.push_back(p);
            overlap += scan.sharedBelow[static_cast<size_t>(p)];
            sums.Add(scan.sums[static_cast<size_t>(p)]);
        }
        groups.overlap.push_back(overlap);
        groups.sums.push_back(sums);
    }
    groups.objectStart.push_back(static_cast<int32_t>(groups.pieceOrder.size()));
    return groups;
}
