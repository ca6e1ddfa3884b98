// SPDX-License-Identifier: MIT
#include "segmentation/RowBitCounts.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

#if (defined(__x86_64__) || defined(__i386__)) && !defined(__POPCNT__) && !defined(DIMEN_NO_SIMD) &&                   \
    (defined(__GNUC__) || defined(__clang__))
#define DIMEN_POPCNT_AT_RUN_TIME 1
#else
#define DIMEN_POPCNT_AT_RUN_TIME 0
#endif

namespace {

std::atomic<bool> forcedPlain{false};

template <bool kInstruction>
inline __attribute__((always_inline)) void CountRuns(const OutlinePlane& plane, int32_t row, const Span* spans,
                                                     uint32_t count, uint32_t* counts)
{
    for (uint32_t i = 0; i < count; ++i)
        counts[i] = static_cast<uint32_t>(plane.CountRun<kInstruction>(row, spans[i].firstX, spans[i].lastX));
}

// The number of set bits of `bits` at positions below p (0 <= p < 64 * words).
template <bool kInstruction>
inline __attribute__((always_inline)) uint32_t Rank(const uint64_t* bits, const uint32_t* before, uint32_t p)
{
    const uint64_t below = (uint64_t{1} << (p % 64)) - 1;
    return before[p / 64] + BitCountOf<kInstruction>(bits[p / 64] & below);
}

template <bool kInstruction>
inline __attribute__((always_inline)) void RankRuns(const Span* upper, uint32_t upperCount, const Span* lower,
                                                    uint32_t lowerCount, size_t words, TouchingScratch& s,
                                                    uint32_t* begin, uint32_t* end)
{
    uint64_t* starts = s.starts.data();
    uint64_t* ends = s.ends.data();
    for (uint32_t j = 0; j < lowerCount; ++j) {
        const uint32_t first = static_cast<uint32_t>(lower[j].firstX), last = static_cast<uint32_t>(lower[j].lastX);
        starts[first / 64] |= uint64_t{1} << (first % 64);
        ends[last / 64] |= uint64_t{1} << (last % 64);
    }
    uint32_t* startsBefore = s.startsBefore.data();
    uint32_t* endsBefore = s.endsBefore.data();
    startsBefore[0] = endsBefore[0] = 0;
    for (size_t w = 0; w + 1 < words; ++w) {
        startsBefore[w + 1] = startsBefore[w] + BitCountOf<kInstruction>(starts[w]);
        endsBefore[w + 1] = endsBefore[w] + BitCountOf<kInstruction>(ends[w]);
    }
    // Lower run j touches run i when it ends at firstX - 1 or later and starts at
    // lastX + 1 or earlier; the runs of a row are ordered and apart, so those before
    // begin[i] are the ones that end before firstX - 1, and end[i] counts those that
    // start by lastX + 1.
    for (uint32_t i = 0; i < upperCount; ++i) {
        const int32_t from = upper[i].firstX - 1;
        begin[i] = Rank<kInstruction>(ends, endsBefore, static_cast<uint32_t>(from > 0 ? from : 0));
        end[i] = Rank<kInstruction>(starts, startsBefore, static_cast<uint32_t>(upper[i].lastX + 2));
    }
}

#if DIMEN_POPCNT_AT_RUN_TIME
__attribute__((target("popcnt"))) void RankRunsWithInstruction(const Span* upper, uint32_t upperCount,
                                                               const Span* lower, uint32_t lowerCount, size_t words,
                                                               TouchingScratch& s, uint32_t* begin, uint32_t* end)
{
    RankRuns<true>(upper, upperCount, lower, lowerCount, words, s, begin, end);
}

// The same loop compiled for CPUs with the instruction: everything it calls is
// inlined into it, so __builtin_popcountll becomes the instruction here only.
__attribute__((target("popcnt"))) void CountRunsWithInstruction(const OutlinePlane& plane, int32_t row,
                                                                const Span* spans, uint32_t count, uint32_t* counts)
{
    CountRuns<true>(plane, row, spans, count, counts);
}

bool CpuHasInstruction()
{
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("popcnt"));
    return has;
}
#endif

}  // namespace

bool RowCountsUseInstruction()
{
#if DIMEN_POPCNT_AT_RUN_TIME
    return CpuHasInstruction() && !forcedPlain.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

void ForcePlainRowCounts(bool plain) { forcedPlain.store(plain, std::memory_order_relaxed); }

void CountRowOutlinePoints(const OutlinePlane& plane, int32_t row, const Span* spans, uint32_t count, uint32_t* counts)
{
#if DIMEN_POPCNT_AT_RUN_TIME
    if (RowCountsUseInstruction()) {
        CountRunsWithInstruction(plane, row, spans, count, counts);
        return;
    }
#endif
    CountRuns<false>(plane, row, spans, count, counts);
}

void FindTouchingRuns(const Span* upper, uint32_t upperCount, const Span* lower, uint32_t lowerCount,
                      TouchingScratch& scratch, uint32_t* begin, uint32_t* end)
{
    if (upperCount == 0) return;
    // Ranks up to the upper row's last x + 2; the lower runs beyond are never counted.
    int32_t reach = upper[upperCount - 1].lastX + 2;
    while (lowerCount > 0 && lower[lowerCount - 1].firstX > reach) --lowerCount;
    if (lowerCount > 0 && lower[lowerCount - 1].lastX > reach) reach = lower[lowerCount - 1].lastX;
    const size_t words = static_cast<size_t>(reach) / 64 + 1;
    for (std::vector<uint64_t>* bits : {&scratch.starts, &scratch.ends}) {
        if (bits->size() < words) bits->resize(words);
        std::fill(bits->begin(), bits->begin() + static_cast<std::ptrdiff_t>(words), 0);
    }
    if (scratch.startsBefore.size() < words) scratch.startsBefore.resize(words);
    if (scratch.endsBefore.size() < words) scratch.endsBefore.resize(words);
#if DIMEN_POPCNT_AT_RUN_TIME
    if (RowCountsUseInstruction()) {
        RankRunsWithInstruction(upper, upperCount, lower, lowerCount, words, scratch, begin, end);
        return;
    }
#endif
    RankRuns<false>(upper, upperCount, lower, lowerCount, words, scratch, begin, end);
}
