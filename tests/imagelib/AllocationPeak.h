// SPDX-License-Identifier: MIT
#pragma once
// Counts the heap bytes live in the whole process (every library's malloc, calloc and realloc),
// so that a test can tell the largest footprint a call reached. Linked into one test program only.
#include <cstdint>

namespace allocation_peak {

// Starts a new peak at the bytes live now.
void Reset();
// The most bytes live above the count at Reset().
int64_t PeakAboveReset();

}  // namespace allocation_peak
