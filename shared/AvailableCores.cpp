// SPDX-License-Identifier: MIT
#include "shared/AvailableCores.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

// Counts the cores the scheduler lets this process use and prints a notice when threads run short.
// AvailableCores falls back from the affinity mask to the hardware count, which may be 0 for
// unknown, and then to 1.
size_t AvailableCores() noexcept
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<size_t>(count);
    }
#endif
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? hardware : 1;
}

void ReportFewerThreads(const char* work, size_t threads, size_t wanted, int error) noexcept
{
    static std::mutex mutex;
    // Keeps the callers' pointers, not copies, so each text must stay valid, as literals do.
    static const char* said[8] = {};
    std::lock_guard<std::mutex> lock(mutex);
    size_t k = 0;
    for (; k < 8 && said[k]; ++k)
        if (std::strcmp(said[k], work) == 0) return;
    if (k < 8) said[k] = work;
    std::fprintf(stderr, "%s: the system gives no more threads (%s): %s goes on with %zu of %zu threads\n",
                 program_invocation_short_name, std::strerror(error), work, threads, wanted);
}
