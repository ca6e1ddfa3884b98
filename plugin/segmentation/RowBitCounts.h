// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "document/OutlinePlane.h"
#include "segmentation/RunList.h"

// counts[i] = the outline points of run spans[i] of `row`, for the row's `count` runs.
// On x86 CPUs with a popcount instruction the counting uses it, chosen at run time
// (the x86-64 baseline the project builds for has none); elsewhere, and in builds
// with DIMEN_NO_SIMD, it is the plain bit count.
void CountRowOutlinePoints(const OutlinePlane& plane, int32_t row, const Span* spans, uint32_t count, uint32_t* counts);

// Room for FindTouchingRuns, kept from row to row.
struct TouchingScratch {
    std::vector<uint64_t> starts, ends;              // a bit at each lower run's first and last x
    std::vector<uint32_t> startsBefore, endsBefore;  // set bits in the words before each word
};

// For each run i of `upper`, the runs of `lower`, the row beside it, that touch it:
// begin[i] .. end[i] - 1, the ranges that ForEachTouching visits. Found by ranks in
// bit sets of the lower runs' ends, with no branch that depends on the runs: on rows of
// many short runs the scan's loops mispredict at almost every run.
void FindTouchingRuns(const Span* upper, uint32_t upperCount, const Span* lower, uint32_t lowerCount,
                      TouchingScratch& scratch, uint32_t* begin, uint32_t* end);

// Whether CountRowOutlinePoints and FindTouchingRuns use the popcount instruction on this CPU and build.
bool RowCountsUseInstruction();

// For tests: true makes both take the plain bit count even where the
// instruction is there, so that both ways are checked on one machine.
void ForcePlainRowCounts(bool plain);
