// SPDX-License-Identifier: MIT
#pragma once
// Header only: the object model's containers use it, and every part that reads
// objects includes them.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/LargeBlockCache.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Blocks of at least kLargeBlockBytes come straight from the system as mappings of
// their own, which go back to it whole when freed (or wait in the block cache for
// the next request of their size). They ask for ordinary pages: transparent huge
// pages were measured slower here (setting up a fresh huge page costs more than the
// faults it saves), and a mapping backed by huge pages holds memory in 2 MB steps,
// which made a noisy image's many small band arrays take 70 % more memory.
// Smaller blocks come from the ordinary heap.
constexpr size_t kLargeBlockBytes = size_t{4} << 20;

namespace large_block {

constexpr size_t kPage = 4096;

// Mapped bytes held now, and an observer told of every change (memory accounting in
// benchmarks), or none.
using Observer = void (*)(int64_t change);
inline std::atomic<int64_t> liveBytes{0};
inline std::atomic<Observer> observer{nullptr};
inline std::atomic<int64_t> limit{0};  // 0: none

inline void Account(int64_t change)
{
    liveBytes.fetch_add(change, std::memory_order_relaxed);
    if (Observer tell = observer.load(std::memory_order_relaxed)) tell(change);
}

// Throws std::bad_alloc when `more` bytes would pass the limit set by SetLargeBlockLimit.
inline void CheckLimit(size_t more)
{
    const int64_t most = limit.load(std::memory_order_relaxed);
    if (most > 0 && static_cast<int64_t>(more) > most - liveBytes.load(std::memory_order_relaxed))
        throw std::bad_alloc();
}

// Whole pages.
inline size_t MappedSize(size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

}  // namespace large_block

inline int64_t LargeBlockLiveBytes() noexcept { return large_block::liveBytes.load(std::memory_order_relaxed); }
// The most bytes of large blocks held at once, 0 for no limit: a request beyond it
// fails as when the system has no more memory (std::bad_alloc). For callers that
// bound what a segmentation may take, and for tests of running out of memory.
inline void SetLargeBlockLimit(int64_t bytes) noexcept { large_block::limit.store(bytes, std::memory_order_relaxed); }
inline void SetLargeBlockObserver(large_block::Observer o) noexcept
{
    large_block::observer.store(o, std::memory_order_relaxed);
}

#if defined(__linux__)

// Throws std::bad_alloc when the block can't be mapped.
inline void* AllocateLargeBlock(size_t bytes)
{
    const size_t size = large_block::MappedSize(bytes);
    if (size < bytes) throw std::bad_alloc();
    large_block::CheckLimit(size);
    void* block = large_block::BlockCache::Instance().Take(size);
    if (block == nullptr) {
        block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_NOHUGEPAGE
        madvise(block, size, MADV_NOHUGEPAGE);  // also where the system would give huge pages unasked
#endif
    }
    large_block::Account(static_cast<int64_t>(size));
    return block;
}

// `bytes` is the size that the block was allocated with.
inline void ReleaseLargeBlock(void* block, size_t bytes) noexcept
{
    if (block == nullptr) return;
    const size_t size = large_block::MappedSize(bytes);
    if (!large_block::BlockCache::Instance().Keep(block, size)) munmap(block, size);
    large_block::Account(-static_cast<int64_t>(size));
}

// Cuts a block of `bytes` down to `kept` bytes (both at least kLargeBlockBytes) by
// giving its last pages back; true when it did, and the block is one of `kept` then.
inline bool TrimLargeBlock(void* block, size_t bytes, size_t kept) noexcept
{
    const size_t size = large_block::MappedSize(bytes);
    const size_t keep = large_block::MappedSize(kept);
    if (keep < size) {
        munmap(static_cast<char*>(block) + keep, size - keep);
        large_block::Account(-static_cast<int64_t>(size - keep));
    }
    return true;
}

#else

inline bool TrimLargeBlock(void*, size_t, size_t) noexcept { return false; }

inline void* AllocateLargeBlock(size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block == nullptr) throw std::bad_alloc();
    large_block::Account(static_cast<int64_t>(bytes));
    return block;
}

inline void ReleaseLargeBlock(void* block, size_t bytes) noexcept
{
    if (block == nullptr) return;
    std::free(block);
    large_block::Account(-static_cast<int64_t>(bytes));
}

#endif

// Standard allocator that takes large blocks from AllocateLargeBlock.
template <class T>
struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() noexcept = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        if (n * sizeof(T) >= kLargeBlockBytes) return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (n * sizeof(T) >= kLargeBlockBytes) ReleaseLargeBlock(p, n * sizeof(T));
        else std::allocator<T>().deallocate(p, n);
    }
    // Makes the block of n elements at p one of `kept` (fewer) in place when both sizes
    // are large blocks; false when the caller must move the elements instead.
    bool TryShrink(T* p, size_t n, size_t kept) noexcept
    {
        if (kept * sizeof(T) < kLargeBlockBytes || n * sizeof(T) < kLargeBlockBytes) return false;
        return TrimLargeBlock(p, n * sizeof(T), kept * sizeof(T));
    }
    // An element made without a value is default-initialised: sizing a large array of
    // plain numbers leaves it as it is instead of writing zeros over it first (whoever
    // wants zeros says so, as in vector(n, 0) or assign(n, 0)).
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible<U>::value)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const LargeBlockAllocator<U>&) const noexcept
    {
        return false;
    }
};

template <class T>
using LargeBlockVector = std::vector<T, LargeBlockAllocator<T>>;
