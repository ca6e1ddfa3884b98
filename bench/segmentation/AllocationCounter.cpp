// SPDX-License-Identifier: MIT
#include "AllocationCounter.h"

#include "common/LargeBlockAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Both counters are initialised at compile time, so allocations made by static constructors that
// run earlier are already counted.
std::atomic<int64_t> live{0};
std::atomic<int64_t> peak{0};

void Track(int64_t change)
{
    // fetch_add returns the value before the change, hence the second addition.
    const int64_t now = live.fetch_add(change) + change;
    int64_t seen = peak.load();
    // A failed exchange reloads `seen`, so the loop ends once this thread's count is stored or
    // another thread has recorded one at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
}

// Blocks mapped outside the heap count as well.
const bool trackingMappedBlocks = (SetLargeBlockObserver(Track), true);

void* Counted(void* p)
{
    if (p == nullptr) return p;
    // Counts the block's usable size, not the size asked for, because Release has only the pointer
    // to work from and must subtract the same amount.
    Track(static_cast<int64_t>(malloc_usable_size(p)));
    return p;
}

void Release(void* p)
{
    if (p == nullptr) return;
    // The size has to be read before the block is freed. A decrease cannot raise the peak, so
    // Track is not needed.
    live.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)));
    std::free(p);
}

void* Allocate(std::size_t n)
{
    // malloc(0) may return null, which would be taken for a failure.
    void* p = Counted(std::malloc(n ? n : 1));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace allocation {
int64_t LiveBytes() { return live.load(); }
void ResetPeak() { peak.store(live.load()); }
int64_t PeakBytes() { return peak.load(); }
}  // namespace allocation

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Counted(std::malloc(n ? n : 1)); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Counted(std::malloc(n ? n : 1)); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
