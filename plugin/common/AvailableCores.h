// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>

// The cores this process may run on (its CPU affinity), at least 1.
size_t AvailableCores() noexcept;
