// SPDX-License-Identifier: MIT
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/IndexedIterator.h"
#include "common/LargeBlockAllocator.h"

// A stored pixel position: row counted from the bottom image row, then x.
struct PixelPos {
    int32_t row = 0;
    int32_t x = 0;
    bool operator==(const PixelPos& o) const { return row == o.row && x == o.x; }
    bool operator!=(const PixelPos& o) const { return !(*this == o); }
};

// The pixel list of a CLine: positions in order, read like a constant array.
//
// A run's pixels are (row, first), (row, first + 1), ... so a list made by Run()
// keeps only those numbers and no array: a segmentation makes millions of runs,
// and one heap array each would cost more than the rest of it. Any other list (an
// outline, a list built point by point) keeps its points in an array of its own.
// The first change to a run's list turns it into such an array. Copies are deep.
class PixelList {
public:
    using const_iterator = IndexedIterator<PixelList, PixelPos>;
    using iterator = const_iterator;
    using value_type = PixelPos;
    using size_type = size_t;

    PixelList() noexcept : data_(nullptr) {}
    PixelList(std::initializer_list<PixelPos> points) : PixelList() { Assign(points.begin(), points.size()); }
    PixelList(const std::vector<PixelPos>& points) : PixelList() { Assign(points.data(), points.size()); }
    // The pixels of a run: (row, firstX) to (row, firstX + count - 1).
    static PixelList Run(int32_t row, int32_t firstX, uint32_t count) noexcept;

    PixelList(const PixelList& other);
    PixelList(PixelList&& other) noexcept;
    PixelList& operator=(const PixelList& other);
    PixelList& operator=(PixelList&& other) noexcept;
    ~PixelList() { Release(); }

    size_t size() const { return size_; }
    size_t capacity() const { return IsRun() ? size_ : capacity_; }
    bool empty() const { return size_ == 0; }
    PixelPos operator[](size_t i) const
    {
        return IsRun() ? PixelPos{start_.row, start_.x + static_cast<int32_t>(i)} : data_[i];
    }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, static_cast<std::ptrdiff_t>(size_)); }
    std::vector<PixelPos> ToVector() const { return std::vector<PixelPos>(begin(), end()); }

    void push_back(PixelPos p);
    void Set(size_t i, PixelPos p);
    void clear() noexcept;
    void reserve(size_t capacity);
    // Gives back the room beyond the points of a stored list.
    void ReleaseSpareRoom();
    // Replaces the list by a stored copy of `count` points.
    void Assign(const PixelPos* points, size_t count);
    // Replaces the list by the points that write(out) constructs at out[0], out[1], ...
    // within `room` places; write returns how many it made.
    template <class Write>
    void AssignWith(size_t room, Write write);

    bool operator==(const PixelList& o) const;
    bool operator!=(const PixelList& o) const { return !(*this == o); }
    friend bool operator==(const PixelList& a, const std::vector<PixelPos>& b);
    friend bool operator==(const std::vector<PixelPos>& a, const PixelList& b) { return b == a; }
    friend bool operator!=(const PixelList& a, const std::vector<PixelPos>& b) { return !(a == b); }
    friend bool operator!=(const std::vector<PixelPos>& a, const PixelList& b) { return !(b == a); }

private:
    static constexpr uint32_t kRunTag = UINT32_MAX;  // capacity_ of a list made by Run()
    static constexpr size_t kMaxSize = UINT32_MAX - 1;

    bool IsRun() const { return capacity_ == kRunTag; }
    // Makes the list a stored array of room for at least `capacity` points, keeping them.
    void Store(size_t capacity);
    void Release() noexcept;
    // Takes other's points (or run), leaving it empty; this list holds none.
    void TakeFrom(PixelList& other) noexcept;

    union {
        PixelPos* data_;  // stored: the points, capacity_ of room
        PixelPos start_;  // run: its first pixel
    };
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
};

inline PixelList PixelList::Run(int32_t row, int32_t firstX, uint32_t count) noexcept
{
    PixelList list;
    if (count == 0) return list;
    list.start_ = PixelPos{row, firstX};
    list.size_ = count < kRunTag ? count : static_cast<uint32_t>(kMaxSize);  // a row is never that long
    list.capacity_ = kRunTag;
    return list;
}

inline PixelList::PixelList(const PixelList& other) : PixelList()
{
    if (other.IsRun()) {
        start_ = other.start_;
        size_ = other.size_;
        capacity_ = kRunTag;
    } else {
        Assign(other.data_, other.size_);
    }
}

inline PixelList::PixelList(PixelList&& other) noexcept : PixelList() { TakeFrom(other); }

inline void PixelList::TakeFrom(PixelList& other) noexcept
{
    if (other.IsRun()) start_ = other.start_;
    else data_ = other.data_;
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.data_ = nullptr;
    other.size_ = 0;
    other.capacity_ = 0;
}

inline PixelList& PixelList::operator=(const PixelList& other)
{
    if (this != &other) {
        PixelList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

inline PixelList& PixelList::operator=(PixelList&& other) noexcept
{
    if (this != &other) {
        Release();
        TakeFrom(other);
    }
    return *this;
}

inline void PixelList::Release() noexcept
{
    if (!IsRun() && data_ != nullptr) LargeBlockAllocator<PixelPos>().deallocate(data_, capacity_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

inline void PixelList::Store(size_t capacity)
{
    if (capacity > kMaxSize) throw std::length_error("pixel list too long");
    if (!IsRun() && capacity <= capacity_) return;
    capacity = std::max<size_t>(capacity, size_);
    PixelPos* points = capacity ? LargeBlockAllocator<PixelPos>().allocate(capacity) : nullptr;
    for (size_t i = 0; i < size_; ++i) new (points + i) PixelPos((*this)[i]);
    const uint32_t size = size_;
    Release();
    data_ = points;
    size_ = size;
    capacity_ = static_cast<uint32_t>(capacity);
}

inline void PixelList::push_back(PixelPos p)
{
    if (IsRun() || size_ == capacity_) {
        const size_t grown = size_ < 4 ? 4 : static_cast<size_t>(size_) * 2;
        Store(std::min(std::max(grown, static_cast<size_t>(size_) + 1), kMaxSize));
    }
    new (data_ + size_) PixelPos(p);
    ++size_;
}

inline void PixelList::Set(size_t i, PixelPos p)
{
    if (i >= size_) throw std::out_of_range("pixel list index");
    if (IsRun()) Store(size_);
    data_[i] = p;
}

inline void PixelList::clear() noexcept
{
    if (IsRun()) Release();
    size_ = 0;
}

inline void PixelList::reserve(size_t capacity)
{
    if (capacity > size_ || IsRun()) Store(capacity);
}

inline void PixelList::ReleaseSpareRoom()
{
    if (IsRun() || capacity_ == size_) return;
    if (size_ == 0) {
        Release();
    } else if (LargeBlockAllocator<PixelPos>().TryShrink(data_, capacity_, size_)) {
        capacity_ = size_;
    } else {
        PixelList exact;
        exact.Assign(data_, size_);
        *this = std::move(exact);
    }
}

inline void PixelList::Assign(const PixelPos* points, size_t count)
{
    if (count > kMaxSize) throw std::length_error("pixel list too long");
    PixelList fresh;
    fresh.Store(count);
    std::uninitialized_copy(points, points + count, fresh.data_);
    fresh.size_ = static_cast<uint32_t>(count);
    *this = std::move(fresh);
}

template <class Write>
void PixelList::AssignWith(size_t room, Write write)
{
    PixelList fresh;
    fresh.Store(room);
    const size_t count = write(fresh.data_);
    fresh.size_ = static_cast<uint32_t>(count < room ? count : room);
    *this = std::move(fresh);
}

inline bool PixelList::operator==(const PixelList& o) const
{
    if (size_ != o.size_) return false;
    if (IsRun() && o.IsRun()) return size_ == 0 || start_ == o.start_;
    return std::equal(begin(), end(), o.begin());
}

inline bool operator==(const PixelList& a, const std::vector<PixelPos>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
