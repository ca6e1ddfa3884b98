// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <iterator>

// A random-access iterator over a container that hands out its elements as values:
// position i reads (*owner)[i]. The pixel lists, run ranges and object lists use it,
// since their elements exist only as values made when they are read.
template <class Owner, class Value>
class IndexedIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;

    // Has no owner, so it may be compared or assigned to but must not be read through.
    IndexedIterator() = default;
    IndexedIterator(const Owner* owner, difference_type index) : owner_(owner), index_(index) {}
    // Yields a fresh value on each read, so a caller that changes the result leaves the container
    // as it was. The index isn't checked: a negative one would turn into a huge size_t.
    Value operator*() const { return (*owner_)[static_cast<size_t>(index_)]; }
    // The sum is formed while still signed, so a negative n works: at index 3, it[-1] reads
    // element 2.
    Value operator[](difference_type n) const { return (*owner_)[static_cast<size_t>(index_ + n)]; }
    IndexedIterator& operator++()
    {
        ++index_;
        return *this;
    }
    IndexedIterator operator++(int)
    {
        // The copy keeps the position from before the step, which is what the postfix form
        // returns.
        IndexedIterator old = *this;
        ++index_;
        return old;
    }
    IndexedIterator& operator--()
    {
        --index_;
        return *this;
    }
    IndexedIterator operator--(int)
    {
        IndexedIterator old = *this;
        --index_;
        return old;
    }
    IndexedIterator& operator+=(difference_type n)
    {
        index_ += n;
        return *this;
    }
    IndexedIterator& operator-=(difference_type n)
    {
        index_ -= n;
        return *this;
    }
    // `it` is a copy, so += moves that and leaves the caller's iterator in place.
    friend IndexedIterator operator+(IndexedIterator it, difference_type n) { return it += n; }
    friend IndexedIterator operator+(difference_type n, IndexedIterator it) { return it += n; }
    friend IndexedIterator operator-(IndexedIterator it, difference_type n) { return it -= n; }
    // Signed: from index 5 to index 2 gives -3.
    friend difference_type operator-(IndexedIterator a, IndexedIterator b) { return a.index_ - b.index_; }
    // Owners aren't compared, here or in the orderings below, so both iterators must belong to the
    // same container.
    friend bool operator==(IndexedIterator a, IndexedIterator b) { return a.index_ == b.index_; }
    friend bool operator!=(IndexedIterator a, IndexedIterator b) { return a.index_ != b.index_; }
    friend bool operator<(IndexedIterator a, IndexedIterator b) { return a.index_ < b.index_; }
    friend bool operator>(IndexedIterator a, IndexedIterator b) { return a.index_ > b.index_; }
    friend bool operator<=(IndexedIterator a, IndexedIterator b) { return a.index_ <= b.index_; }
    friend bool operator>=(IndexedIterator a, IndexedIterator b) { return a.index_ >= b.index_; }

private:
    // Not owned: the container must outlive the iterator and stay at its address.
    const Owner* owner_ = nullptr;
    difference_type index_ = 0;
};
