// SPDX-License-Identifier: MIT
#pragma once
// Freed large blocks kept for reuse; the large block allocator's helper.
#include <cstddef>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>

namespace large_block {

// Freed blocks kept for the next allocations of their size. A segmentation frees the
// previous objects' blocks and asks for blocks of the same sizes again; a kept block
// comes back without the kernel faulting in and zeroing each page anew. Kept blocks
// are offered back to the system (MADV_FREE) unless the process says otherwise: it
// takes their pages when it runs short of memory, and a block whose pages it took
// reads as zeros. The cache holds at most
// kMaxBlocks blocks and kMaxBytes in all, dropping the oldest first. At exit, or when
// the library is unloaded, it unmaps them and keeps none from then on.
class BlockCache {
public:
    static constexpr size_t kMaxBlocks = 32;
    static constexpr size_t kMaxBytes = size_t{512} << 20;

    // Never destroyed: objects destroyed at exit after the closing still free their
    // blocks through it (straight back to the system then).
    static BlockCache& Instance()
    {
        alignas(BlockCache) static unsigned char storage[sizeof(BlockCache)];
        static BlockCache* const cache = new (storage) BlockCache();
        static const Closer closer{cache};
        return *cache;
    }
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;

    // A kept block of `size` bytes (whole pages), or null. The smallest block that
    // is large enough, if less than twice as large, is cut to the size asked for: a
    // much larger block is left for the larger request that will come for it.
    void* Take(size_t size) noexcept
    {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t best = count_;
        for (size_t i = 0; i < count_; ++i)
            if (blocks_[i].size >= size && blocks_[i].size / 2 < size &&
                (best == count_ || blocks_[i].size < blocks_[best].size))
                best = i;
        if (best == count_) return nullptr;
        const Block block = blocks_[best];
        Remove(best);
        if (block.size > size) munmap(static_cast<char*>(block.start) + size, block.size - size);
        return block.start;
    }
    // Keeps a block of `size` bytes (whole pages), dropping the oldest blocks
    // while there is no room; false for a block larger than the whole cache.
    bool Keep(void* start, size_t size) noexcept
    {
        if (size > kMaxBytes) return false;
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) return false;
        while (count_ == kMaxBlocks || size > kMaxBytes - bytes_) {
            munmap(blocks_[0].start, blocks_[0].size);
            Remove(0);
        }
#ifdef MADV_FREE
        if (offerPages_) madvise(start, size, MADV_FREE);
#endif
        blocks_[count_++] = Block{start, size};
        bytes_ += size;
        return true;
    }
    size_t Bytes() noexcept
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return bytes_;
    }
    // Whether kept blocks are offered back to the system (by default they are). A
    // process that ends soon after its work can keep them as they are: the offer is a
    // pass over their pages, and exiting gives them back anyway.
    void OfferPages(bool offer) noexcept
    {
        std::lock_guard<std::mutex> lock(mutex_);
        offerPages_ = offer;
    }
    void Clear() noexcept
    {
        std::lock_guard<std::mutex> lock(mutex_);
        UnmapAll();
    }

private:
    struct Closer {
        BlockCache* cache;
        ~Closer()
        {
            std::lock_guard<std::mutex> lock(cache->mutex_);
            cache->UnmapAll();
            cache->closed_ = true;
        }
    };

    BlockCache() = default;
    struct Block {
        void* start;
        size_t size;
    };
    void UnmapAll() noexcept
    {
        for (size_t i = 0; i < count_; ++i) munmap(blocks_[i].start, blocks_[i].size);
        count_ = 0;
        bytes_ = 0;
    }
    // Blocks stay in the order they were kept, oldest first.
    void Remove(size_t i) noexcept
    {
        bytes_ -= blocks_[i].size;
        for (; i + 1 < count_; ++i) blocks_[i] = blocks_[i + 1];
        --count_;
    }
    std::mutex mutex_;
    Block blocks_[kMaxBlocks] = {};
    size_t count_ = 0;
    size_t bytes_ = 0;
    bool closed_ = false;
    bool offerPages_ = true;
};

}  // namespace large_block

#endif

// Bytes of freed blocks kept for reuse, and a way to give them all back.
inline size_t LargeBlockCachedBytes() noexcept
{
#if defined(__linux__)
    return large_block::BlockCache::Instance().Bytes();
#else
    return 0;
#endif
}
// See BlockCache::OfferPages.
inline void OfferCachedLargeBlockPages(bool offer) noexcept
{
#if defined(__linux__)
    large_block::BlockCache::Instance().OfferPages(offer);
#else
    (void)offer;
#endif
}
inline void ReleaseCachedLargeBlocks() noexcept
{
#if defined(__linux__)
    large_block::BlockCache::Instance().Clear();
#endif
}
