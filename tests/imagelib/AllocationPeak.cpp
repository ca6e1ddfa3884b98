// SPDX-License-Identifier: MIT
// Without a sanitizer, malloc and its kind are defined here over glibc's own entry points, which
// takes them over for every library of the process; under AddressSanitizer its allocator hooks
// report the same.
#include "AllocationPeak.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// Keeps a running count of live heap bytes and the highest value it has reached. Either the
// sanitizer's hooks or the replaced allocation functions report each change to Add, depending on
// the build. Reset takes the current count as the new base and peak, and PeakAboveReset gives the
// difference; call Reset while no other thread allocates, since it reads the count twice.
#define DIMEN_COUNT_WITH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DIMEN_COUNT_WITH_SANITIZER 1
#endif
#endif

namespace {

// These need no code to run at start-up, so they are ready for allocations made before main.
std::atomic<int64_t> live{0};
std::atomic<int64_t> peak{0};
std::atomic<int64_t> base{0};

void Add(int64_t bytes)
{
    const int64_t now = live.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    int64_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this thread stores its value or
    // another has stored one at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {}
}

}  // namespace

namespace allocation_peak {

void Reset()
{
    base.store(live.load());
    peak.store(live.load());
}

int64_t PeakAboveReset() { return peak.load() - base.load(); }

}  // namespace allocation_peak

#ifdef DIMEN_COUNT_WITH_SANITIZER

// The allocator's own interface (GCC ships no header for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                              void (*onFree)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace {

void OnMalloc(const volatile void*, size_t size) { Add(int64_t(size)); }
void OnFree(const volatile void* p)
{
    // The hook gets no size, so it is looked up from the pointer.
    if (p) Add(-int64_t(__sanitizer_get_allocated_size(p)));
}

[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);

}  // namespace

#else

#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t n)
{
    void* p = __libc_malloc(n);
    // Counts the usable size, not n, because free can ask for that same figure later and the two
    // cancel out.
    if (p) Add(int64_t(malloc_usable_size(p)));
    return p;
}

void* calloc(size_t count, size_t n)
{
    void* p = __libc_calloc(count, n);
    if (p) Add(int64_t(malloc_usable_size(p)));
    return p;
}

void* realloc(void* old, size_t n)
{
    // Must be read before the call, which may release the old block.
    const int64_t before = old ? int64_t(malloc_usable_size(old)) : 0;
    void* p = __libc_realloc(old, n);
    // A null result with n of 0 means glibc freed the old block; any other null leaves it live, so
    // the count stays.
    if (p) Add(int64_t(malloc_usable_size(p)) - before);
    else if (n == 0 && old) Add(-before);
    return p;
}

void free(void* p)
{
    if (!p) return;
    Add(-int64_t(malloc_usable_size(p)));
    __libc_free(p);
}

void* memalign(size_t alignment, size_t n)
{
    void* p = __libc_memalign(alignment, n);
    if (p) Add(int64_t(malloc_usable_size(p)));
    return p;
}

void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }

// Goes through memalign, so the block is counted once. Failure is returned as a code and leaves
// *out unchanged.
int posix_memalign(void** out, size_t alignment, size_t n)
{
    void* p = memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

#endif
