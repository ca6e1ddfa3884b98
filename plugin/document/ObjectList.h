// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "common/IndexedIterator.h"
#include "common/LargeBlockAllocator.h"
#include "document/ObjectViews.h"
#include "document/OutlinePlane.h"

// An object's numbers and where its runs and outline points start in its list's
// shared arrays; they end where the next object's start.
struct ObjectRecord {
    int32_t perimeter;
    int32_t area;
    int32_t overlapCount;
    int32_t centreRow;
    int32_t centreX;
    int32_t objectPos;  // the object position of its runs
    uint32_t firstRun;
    uint32_t firstPoint;
};

// Which object holds a pixel: every run of a list by row, and within a row by first
// x, as its place in the list's run array.
struct ObjectLookupIndex {
    static constexpr uint32_t kNoRun = UINT32_MAX;  // a place left free (a run of a dropped object)

    std::vector<int32_t> rows;           // the rows that have entries, ascending
    std::vector<uint32_t> rowStart;      // entries of rows[i]: [rowStart[i], rowStart[i + 1])
    LargeBlockVector<uint32_t> entries;  // runs of the row, by first x
};

// Everything an object list keeps, as the extraction hands it over.
struct ObjectStorage {
    LargeBlockVector<ObjectRecord> records;
    LargeBlockVector<RunRecord> runs;  // object after object, each object's in its order
    OutlinePlane plane;                // the outlines, read from it
    size_t outlinePoints = 0;          // all objects together
    ObjectLookupIndex index;
};

// The object list of an object set: each object's runs and outline live in arrays
// shared by all objects, so a list of millions of objects makes a few large blocks
// and no block per object. Reading it gives CRally views (valid while the list is
// unchanged); an ObjectParts copy owns its values.
//
// A list from the extraction reads its outlines from its outline plane; a list built
// with push_back keeps the points it is given. Either way the list finds the object
// under a pixel with its lookup index, in time that grows with the runs of one row.
class ObjectList {
public:
    using const_iterator = IndexedIterator<ObjectList, CRally>;
    using iterator = const_iterator;
    using value_type = CRally;
    using size_type = size_t;

    ObjectList() = default;
    explicit ObjectList(ObjectStorage&& storage);
    ObjectList(const ObjectList&) = default;
    ObjectList(ObjectList&&) noexcept = default;
    ObjectList& operator=(const ObjectList&) = default;
    ObjectList& operator=(ObjectList&&) noexcept = default;

    size_t size() const { return s_.records.size(); }
    bool empty() const { return s_.records.empty(); }
    CRally operator[](size_t k) const;
    CRally at(size_t k) const;  // std::out_of_range beyond the list
    CRally front() const { return (*this)[0]; }
    CRally back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, static_cast<std::ptrdiff_t>(size())); }

    // Releases every object and the memory they held.
    void clear() noexcept;
    // Appends a copy of the object. Its runs must be runs as the extraction makes
    // them (each pixel list the run's pixels from first x to last x, joined 1, the
    // run perimeter of its length, one object position for all); otherwise
    // std::invalid_argument. The object's index is its position in the list.
    void push_back(const ObjectParts& object);

    // The position of the first object in list order that holds the pixel (row, x),
    // or -1: the answer of looking through every object's runs in order. After
    // push_back the first lookup builds the index, so it must not race another call.
    int64_t FindObjectAt(int32_t row, int32_t x) const;

    // Bytes held by the list's arrays (their capacities).
    size_t MemoryBytes() const;

private:
    // Replaces outlines read from the plane by stored points, so that objects with
    // points of their own can follow.
    void StoreOutlinePoints();
    void BuildIndex() const;
    size_t RunEnd(size_t k) const { return k + 1 < size() ? s_.records[k + 1].firstRun : s_.runs.size(); }
    size_t PointEnd(size_t k) const { return k + 1 < size() ? s_.records[k + 1].firstPoint : s_.outlinePoints; }
    size_t ObjectOfRun(uint32_t run) const;

    ObjectStorage s_;                    // its index lives in index_
    LargeBlockVector<PixelPos> points_;  // stored outline points, when not read from the plane
    bool planeOutlines_ = false;
    mutable ObjectLookupIndex index_;
    mutable bool indexStale_ = false;  // built on the first lookup after push_back
};
