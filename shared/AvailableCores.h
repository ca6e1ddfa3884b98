// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>

// The cores this process may run on (its CPU affinity), at least 1.
size_t AvailableCores() noexcept;

// Says on standard error, once per process for each kind of `work`, that the system
// refused a thread (`error`, an errno value) and the work goes on with `threads` of the
// `wanted` (the calling thread counted): slower, with the same results.
void ReportFewerThreads(const char* work, size_t threads, size_t wanted, int error) noexcept;
