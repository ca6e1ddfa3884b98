// SPDX-License-Identifier: MIT
#include "segmentation/RowOutlineCounts.h"

#include <atomic>

#if (defined(__x86_64__) || defined(__i386__)) && !defined(__POPCNT__) && !defined(DIMEN_NO_SIMD) &&                   \
    (defined(__GNUC__) || defined(__clang__))
#define DIMEN_POPCNT_AT_RUN_TIME 1
#else
#define DIMEN_POPCNT_AT_RUN_TIME 0
#endif

namespace {

// Relaxed order is enough because the flag guards no other data; a change made while another
// thread counts may only be seen by a later call.
std::atomic<bool> forcedPlain{false};

template <bool kInstruction>
inline __attribute__((always_inline)) void CountRuns(const OutlinePlane& plane, int32_t row, const Span* spans,
                                                     uint32_t count, uint32_t* counts)
{
    // `counts` needs room for `count` entries; with a count of 0 nothing is written.
    for (uint32_t i = 0; i < count; ++i)
        counts[i] = static_cast<uint32_t>(plane.CountRun<kInstruction>(row, spans[i].firstX, spans[i].lastX));
}

#if DIMEN_POPCNT_AT_RUN_TIME
// The same loop compiled for CPUs with the instruction: everything it calls is
// inlined into it, so __builtin_popcountll becomes the instruction here only.
__attribute__((target("popcnt"))) void CountRunsWithInstruction(const OutlinePlane& plane, int32_t row,
                                                                const Span* spans, uint32_t count, uint32_t* counts)
{
    CountRuns<true>(plane, row, spans, count, counts);
}

bool CpuHasInstruction()
{
    // The comma runs the CPU detection before its result is read, and the static keeps the answer,
    // so later calls only load a bool.
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("popcnt"));
    return has;
}
#endif

}  // namespace

bool RowCountsUseInstruction()
{
#if DIMEN_POPCNT_AT_RUN_TIME
    // Both must hold, so the flag can turn the instruction off but never on for a CPU without it.
    return CpuHasInstruction() && !forcedPlain.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

void ForcePlainRowCounts(bool plain) { forcedPlain.store(plain, std::memory_order_relaxed); }

void CountRowOutlinePoints(const OutlinePlane& plane, int32_t row, const Span* spans, uint32_t count, uint32_t* counts)
{
#if DIMEN_POPCNT_AT_RUN_TIME
    // Tested once per row, not per run; entering the popcnt function on a CPU without the
    // instruction could stop the program with an illegal instruction.
    if (RowCountsUseInstruction()) {
        CountRunsWithInstruction(plane, row, spans, count, counts);
        return;
    }
#endif
    CountRuns<false>(plane, row, spans, count, counts);
}
