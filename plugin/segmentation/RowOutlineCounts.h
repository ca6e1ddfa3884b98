// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "segmentation/OutlinePlane.h"
#include "segmentation/RunList.h"

// counts[i] = the outline points of run spans[i] of `row`, for the row's `count` runs.
// On x86 CPUs with a popcount instruction the counting uses it, chosen at run time
// (the x86-64 baseline the project builds for has none); elsewhere, and in builds
// with DIMEN_NO_SIMD, it is the plain bit count.
void CountRowOutlinePoints(const OutlinePlane& plane, int32_t row, const Span* spans, uint32_t count, uint32_t* counts);

// Whether CountRowOutlinePoints uses the popcount instruction on this CPU and build.
bool RowCountsUseInstruction();

// For tests: true makes CountRowOutlinePoints take the plain bit count even where the
// instruction is there, so that both ways are checked on one machine.
void ForcePlainRowCounts(bool plain);
