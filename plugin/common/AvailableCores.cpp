// SPDX-License-Identifier: MIT
#include "common/AvailableCores.h"

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

size_t AvailableCores() noexcept
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    // Fails, for one, when the kernel's CPU mask is larger than cpu_set_t; the hardware count then
    // stands in.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<size_t>(count);
    }
#endif
    const unsigned hardware = std::thread::hardware_concurrency();
    // The standard library returns 0 when the count is unknown.
    return hardware > 0 ? hardware : 1;
}
