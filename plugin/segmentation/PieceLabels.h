// SPDX-License-Identifier: MIT
#pragma once
// Pieces of the runs, band by band.
//
// The growth of one piece at a time from the first free run upwards, merging a piece
// into the earlier object it meets, is reproduced from each run's piece: a piece grows
// only upwards, from a run of its row c to the free runs of row c + 1 that touch it,
// and whatever an earlier piece took is closed upwards the same way. So the piece of
// a run is its earliest seed (in scan order) reachable downwards through touching
// runs, a seed being a run that touches no run of the row below:
//   piece(r) = r's own new piece if nothing below touches r,
//              else min(piece of every run touching r in the row below).
// Pieces are numbered in seed order, which is scan order.
//
// With the rows cut into bands, a band labels its runs once the pieces of the row
// below it are known. Those come from the band below it, but without waiting for its
// labels: every band first summarises, on its own, how its top row depends on its
// first row (the chain below), and one quick pass from the bottom band up gives each
// top row's pieces; then all bands label at once.
//
// Why a summary of the top row is enough: let F be the first row's runs that touch
// the band below. A top run t whose downward paths reach no run of F takes the
// lowest own seed it reaches. Otherwise its piece is the lowest piece of the runs
// below F that it reaches, which lies below the band and so beats any own seed:
// min over f in R(t) of G(f), R(t) the runs of F it reaches and G(f) the lowest
// piece among the runs below f. Paths of touching runs never cross without meeting
// (two touching pairs can't cross), so if t1 left of t2 reach f2 and f1 with f1 left
// of f2, both reach both; hence R(t) holds every run of F between its leftmost and
// rightmost that any top run reaches. The summary keeps, per top run, that leftmost
// and rightmost, and which runs of F the top row reaches at all.
#include <cstdint>
#include <vector>

#include "segmentation/RunList.h"

constexpr uint32_t kNoPiece = UINT32_MAX;

// Per piece: its runs, pixels, the columns that its runs share with the runs below
// them and its outline points (all within 32 bits, since no image has more than
// 2^31 - 1 pixels).
struct PieceStats {
    uint32_t runs;
    uint32_t area;
    uint32_t overlap;
    uint32_t outline;
};

// The growing piece `lower` meets a run of the earlier piece `met` above it.
struct PieceContact {
    uint32_t lower;
    uint32_t met;
};

// How a band's top row depends on its first row, from the band alone.
struct BandSummary {
    uint32_t seeds = 0;                   // pieces seeded in the band
    std::vector<uint32_t> topSeed;        // per top run: lowest own seed (rank) reached, or kNoPiece
    std::vector<int32_t> topFirst;        // per top run: leftmost and rightmost run of F reached;
    std::vector<int32_t> topLast;         // first > last when it reaches none
    std::vector<uint8_t> reachedFromTop;  // per run of F: whether the top row reaches it
};

// What a band's labelling leaves.
struct BandLabels {
    uint32_t pieceOffset = 0;  // the number of the band's first own piece
    uint32_t seeds = 0;
    std::vector<uint32_t> topPieces;  // the pieces of the top row's runs
    // Pieces from below that grow into the band ("incoming"), ascending; a run of one
    // of them is labelled with its place in this list, its slot.
    std::vector<uint32_t> incoming;
    std::vector<PieceStats> incomingStats;  // the band's share of them
    std::vector<uint32_t> incomingBefore;   // their runs in the bands below
    std::vector<PieceContact> contacts;     // in scan order of the upper run
};

// Summarises band `band`, whose first row lies on the top row of `below`.
void SummariseBand(const BandRuns& band, const BandRuns& below, BandSummary& out);

// The pieces of the band's top row, given those of the top row of the band below.
std::vector<uint32_t> TopRowPieces(const BandRuns& band, const BandRuns& below, const std::vector<uint32_t>& belowTop,
                                   const BandSummary& summary, uint32_t pieceOffset);

// Labels the band's runs: labels[i] for the run of global index i is its piece for
// the band's own pieces (pieceOffset and up), else its incoming slot. stats has room
// for every own piece's number; the outline points are counted in `plane`. Without
// `below`, nothing lies under the band.
void LabelBand(const BandRuns& band, const BandRuns* below, const std::vector<uint32_t>* belowTop, uint32_t pieceOffset,
               const OutlinePlane& plane, uint32_t* labels, PieceStats* stats, BandLabels& out);
