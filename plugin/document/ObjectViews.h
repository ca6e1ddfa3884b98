// SPDX-License-Identifier: MIT
#pragma once
// The object model as its readers see it: CLine, CRally and the views of an object's
// runs and outline. The object list (ObjectList.h) keeps the runs and outlines of all
// its objects in a few shared arrays; a CRally read from it holds ranges of them.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "common/IndexedIterator.h"
#include "document/OutlinePlane.h"
#include "document/PixelList.h"

// A list of pixel positions with a few numbers beside it: one run of an object's
// pixels, or (using only the pixel list) an outline. A plain value.
class CLine final {
public:
    CLine() = default;
    // A run of `row` from firstX to lastX, joined to the object at objectPos.
    CLine(int32_t runRow, int32_t runFirstX, int32_t runLastX, int32_t runObjectPos) noexcept
        : pixels(PixelList::Run(runRow, runFirstX, static_cast<uint32_t>(runLastX - runFirstX + 1))), joined(1),
          row(runRow), lastX(runLastX), firstX(runFirstX), objectPos(runObjectPos),
          runPerimeter(2 * (runLastX - runFirstX) + 4)
    {
    }

    PixelList pixels;    // a run's pixels are computed from its row and columns
    int32_t joined = 0;  // 1 once the run has joined an object
    int32_t row = 0;
    int32_t lastX = 0;  // note: last x stands before first x
    int32_t firstX = 0;
    int32_t objectPos = 0;     // working data of the extraction
    int32_t runPerimeter = 0;  // 2 × (last x − first x) + 4
};

// A run as an object list stores it: its row and columns, in CLine's order. The
// other numbers of the run follow from them and from its object.
struct RunRecord {
    int32_t row;
    int32_t lastX;
    int32_t firstX;
};

// An object's runs, read as CLine values.
class RunRange {
public:
    using const_iterator = IndexedIterator<RunRange, CLine>;
    using iterator = const_iterator;
    using value_type = CLine;
    using size_type = size_t;

    RunRange() = default;
    RunRange(const RunRecord* first, size_t count, int32_t objectPos)
        : first_(first), count_(count), objectPos_(objectPos)
    {
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    CLine operator[](size_t i) const
    {
        const RunRecord& r = first_[i];
        return CLine(r.row, r.firstX, r.lastX, objectPos_);
    }
    CLine front() const { return (*this)[0]; }
    CLine back() const { return (*this)[count_ - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, static_cast<std::ptrdiff_t>(count_)); }
    // The stored runs themselves.
    const RunRecord* records() const { return first_; }

private:
    const RunRecord* first_ = nullptr;
    size_t count_ = 0;
    int32_t objectPos_ = 0;
};

// An object's outline point list: stored points, or the points that the outline
// plane marks among the object's run pixels, read from it in order.
//
// Reading in order (iterators, ToVector) costs about one step per point; operator[]
// counts its way from the object's first run, so iterate instead of indexing in a loop.
class OutlinePoints {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PixelPos;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = PixelPos;

        const_iterator() = default;
        PixelPos operator*() const { return stored_ ? *stored_ : PixelPos{run_->row, x_}; }
        const_iterator& operator++()
        {
            if (stored_) ++stored_;
            else if (index_ + 1 < count_) Advance();  // after the last point there is nothing to look for
            ++index_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.index_ != b.index_; }

    private:
        friend class OutlinePoints;
        // Moves to the next marked pixel at or after the current state.
        void Advance();

        const PixelPos* stored_ = nullptr;
        const OutlinePlane* plane_ = nullptr;
        const RunRecord* run_ = nullptr;
        const RunRecord* runsEnd_ = nullptr;
        int32_t pieceX_ = 0;     // the first pixel of the current piece of up to 64
        int32_t innerLast_ = 0;  // the current run's last pixel inside the ring
        int32_t x_ = 0;          // the current point
        uint64_t bits_ = 0;      // points of the current piece still to come
        size_t index_ = 0;
        size_t count_ = 0;
    };
    using iterator = const_iterator;
    using value_type = PixelPos;
    using size_type = size_t;

    OutlinePoints() = default;
    // Stored points.
    OutlinePoints(const PixelPos* points, size_t count) : stored_(points), count_(count) {}
    // The `count` marked pixels of the runs [runs, runs + runCount).
    OutlinePoints(const OutlinePlane* plane, const RunRecord* runs, size_t runCount, size_t count)
        : plane_(plane), runs_(runs), runCount_(runCount), count_(count)
    {
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    PixelPos operator[](size_t i) const;
    const_iterator begin() const;
    const_iterator end() const;
    std::vector<PixelPos> ToVector() const;

    friend bool operator==(const OutlinePoints& a, const std::vector<PixelPos>& b);
    friend bool operator==(const std::vector<PixelPos>& a, const OutlinePoints& b) { return b == a; }
    friend bool operator!=(const OutlinePoints& a, const std::vector<PixelPos>& b) { return !(a == b); }
    friend bool operator!=(const std::vector<PixelPos>& a, const OutlinePoints& b) { return !(b == a); }

private:
    const PixelPos* stored_ = nullptr;
    const OutlinePlane* plane_ = nullptr;
    const RunRecord* runs_ = nullptr;
    size_t runCount_ = 0;
    size_t count_ = 0;
};

// An object's outline: a CLine whose pixel list is the outline point list and whose
// six numbers are 0.
struct OutlineView {
    OutlinePoints pixels;
    static constexpr int32_t joined = 0;
    static constexpr int32_t row = 0;
    static constexpr int32_t lastX = 0;
    static constexpr int32_t firstX = 0;
    static constexpr int32_t objectPos = 0;
    static constexpr int32_t runPerimeter = 0;
};

// One 8-connected object as an object list holds it: ranges of the list's runs and
// outlines, and its numbers. A view: it stays valid while its list is unchanged.
struct CRally {
    RunRange runs;          // together they hold every pixel once
    OutlineView outline;    // its pixel list is the outline point list
    int32_t perimeter = 0;  // unit edges between the object and the outside
    int32_t area = 0;
    int32_t overlapCount = 0;  // columns shared by touching runs
    int32_t centreRow = 0;
    int32_t centreX = 0;
    int32_t objectIndex = 0;  // position in the object list
};

// One object as plain values that own their runs and outline: what an object list is
// built from point by point (ObjectList::push_back), and what a copy taken out of a
// list is.
struct ObjectParts {
    std::vector<CLine> runs;
    CLine outline;
    int32_t perimeter = 0;
    int32_t area = 0;
    int32_t overlapCount = 0;
    int32_t centreRow = 0;
    int32_t centreX = 0;
    int32_t objectIndex = 0;

    ObjectParts() = default;
    explicit ObjectParts(const CRally& object);
};
