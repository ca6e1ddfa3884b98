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
// Why a summary of the top row is enough: a top run t takes the lowest piece of all
// it reaches downwards. Of a first-row run f that it reaches, that is G(f): the lowest
// piece of the runs below f that touch it, which lie below the band and so beat any
// piece of the band's own; or, when none touches f, f's own piece, the band's first
// seeds being those of its first row. Of the rows above, only their seeds count.
// Paths of touching runs never cross without meeting (two touching pairs can't cross),
// so if t1 left of t2 reach f2 and f1 with f1 left of f2, both reach both; hence the
// first-row runs that t reaches are every one between its leftmost and rightmost that
// any top run reaches. The summary keeps, per top run, that leftmost and rightmost and
// the lowest seed above the first row, and which first-row runs the top row reaches.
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

// How a band's top row depends on its first row, from the band alone, built row by
// row while the band is cut: for each top run the runs of the first row it reaches
// downwards (their leftmost and rightmost) and the lowest seed above the first row
// it reaches; and which runs of the first row the top row reaches at all. Whether a
// first-row run touches the band below is left to TopRowPieces.
class BandSummary {
public:
    void Start(const Span* firstRow, uint32_t count);
    // The next row up, with the row below it.
    void AddRow(const Span* spans, uint32_t count, const Span* lower, uint32_t lowerCount);
    // After the top row: the reach of the top row downwards.
    void Finish(const BandRuns& band);

    uint32_t higherSeeds = 0;             // seeds above the first row
    std::vector<uint32_t> topSeed;        // per top run: lowest seed above the first row reached (rank), or kNoPiece
    std::vector<int32_t> topFirst;        // per top run: leftmost and rightmost first-row run reached;
    std::vector<int32_t> topLast;         // first > last when it reaches none
    std::vector<uint8_t> reachedFromTop;  // per first-row run: whether the top row reaches it

private:
    std::vector<uint32_t> seed_, nextSeed_;
    std::vector<int32_t> first_, last_, nextFirst_, nextLast_;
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
    GrowingArray<PieceContact> contacts;    // in scan order of the upper run
};

// The pieces of the band's top row, given those of the top row of the band below
// (none for the bottom band), and the number of pieces seeded in the band.
std::vector<uint32_t> TopRowPieces(const BandRuns& band, const BandRuns* below, const std::vector<uint32_t>* belowTop,
                                   const BandSummary& summary, uint32_t pieceOffset, uint32_t& seeds);

// Labels the band's runs: labels[i] for the run of global index i is its piece for
// the band's own pieces (pieceOffset and up), else its incoming slot. stats has room
// for every own piece's number; the outline points are counted in `plane`. Without
// `below`, nothing lies under the band.
void LabelBand(const BandRuns& band, const BandRuns* below, const std::vector<uint32_t>* belowTop, uint32_t pieceOffset,
               const OutlinePlane& plane, uint32_t* labels, PieceStats* stats, BandLabels& out);
