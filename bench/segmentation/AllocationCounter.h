// SPDX-License-Identifier: MIT
#pragma once
// Counts the bytes live on the heap (operator new and delete, every form the code
// uses) and in mapped large blocks, to report the peak memory of one call beside its time.
#include <cstdint>

namespace allocation {

int64_t LiveBytes();
// Starts a new peak at the bytes live now; PeakBytes is the highest count since.
void ResetPeak();
int64_t PeakBytes();

}  // namespace allocation
