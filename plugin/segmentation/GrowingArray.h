// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "common/LargeBlockAllocator.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

// A growing array of plain values for lists whose length is known only once they
// are written (the runs of a band of mask rows). A large array grows in place: its
// pages are moved to a larger mapping, not copied, so growing costs no second write
// of what is already there. Room beyond the size is never written to.
template <class T>
class GrowingArray {
    static_assert(std::is_trivially_copyable<T>::value, "plain values only");

public:
    GrowingArray() = default;
    GrowingArray(const GrowingArray&) = delete;
    GrowingArray& operator=(const GrowingArray&) = delete;
    GrowingArray(GrowingArray&& o) noexcept { *this = std::move(o); }
    GrowingArray& operator=(GrowingArray&& o) noexcept
    {
        if (this != &o) {
            Release();
            std::swap(data_, o.data_);
            std::swap(size_, o.size_);
            std::swap(capacity_, o.capacity_);
            std::swap(mapped_, o.mapped_);
            std::swap(releasedBytes_, o.releasedBytes_);
        }
        return *this;
    }
    ~GrowingArray() { Release(); }

    T* data() { return data_; }
    const T* data() const { return data_; }
    size_t size() const { return size_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    void PushBack(const T& value)
    {
        if (size_ == capacity_) Grow(size_ + 1);
        data_[size_++] = value;
    }

    // Room for `more` values past the end, returned; they count once Commit says so.
    T* Reserve(size_t more)
    {
        if (more > capacity_ - size_) Grow(size_ + more);
        return data_ + size_;
    }
    void Commit(size_t count) { size_ += count; }

    // Gives the memory of values [0, count) back to the system, in whole pages, where
    // the array lives in a mapping; they read as zeros afterwards (a reader that is done
    // with them lets them go while it still reads the rest). Pages given back by an
    // earlier call are not asked for again.
    void ReleasePrefix(size_t count) noexcept
    {
#if defined(__linux__)
        if (!mapped_) return;
        const size_t bytes = count * sizeof(T) / large_block::kPage * large_block::kPage;
        if (bytes <= releasedBytes_) return;
        madvise(reinterpret_cast<char*>(data_) + releasedBytes_, bytes - releasedBytes_, MADV_DONTNEED);
        releasedBytes_ = bytes;
#else
        (void)count;
#endif
    }

    void Release() noexcept
    {
        if (data_ != nullptr) {
            if (mapped_) ReleaseLargeBlock(data_, capacity_ * sizeof(T));
            else std::free(data_);
        }
        data_ = nullptr;
        size_ = 0;
        capacity_ = 0;
        mapped_ = false;
        releasedBytes_ = 0;
    }

private:
    // From this size on the array lives in a mapping of its own and grows by remapping.
    static constexpr size_t kMappedBytes = size_t{256} << 10;

    void Grow(size_t needed)
    {
        if (needed > SIZE_MAX / 2 / sizeof(T)) throw std::bad_alloc();
        size_t capacity = capacity_ * 2;
        if (capacity < needed) capacity = needed;
        if (capacity < 1024) capacity = 1024;
        const size_t bytes = capacity * sizeof(T);
#if defined(__linux__)
        if (mapped_) {
            const size_t oldMapped = large_block::MappedSize(capacity_ * sizeof(T));
            const size_t newMapped = large_block::MappedSize(bytes);
            large_block::CheckLimit(newMapped - oldMapped);
            void* moved = mremap(data_, oldMapped, newMapped, MREMAP_MAYMOVE);
            if (moved == MAP_FAILED) throw std::bad_alloc();
            large_block::Account(static_cast<int64_t>(newMapped) - static_cast<int64_t>(oldMapped));
            data_ = static_cast<T*>(moved);
            capacity_ = newMapped / sizeof(T);
            return;
        }
        if (bytes >= kMappedBytes) {
            T* grown = static_cast<T*>(AllocateLargeBlock(bytes));
            if (size_ > 0) std::memcpy(grown, data_, size_ * sizeof(T));
            std::free(data_);
            data_ = grown;
            capacity_ = large_block::MappedSize(bytes) / sizeof(T);
            mapped_ = true;
            return;
        }
#endif
        T* grown = static_cast<T*>(std::realloc(data_, bytes));
        if (grown == nullptr) throw std::bad_alloc();
        data_ = grown;
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    bool mapped_ = false;
    size_t releasedBytes_ = 0;  // the prefix given back by ReleasePrefix
};
