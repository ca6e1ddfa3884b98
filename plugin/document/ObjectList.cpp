// SPDX-License-Identifier: MIT
#include "document/ObjectList.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

// Keeps the objects in shared arrays of records, runs and outline points, and cuts each object's
// views out of them on reading: its share ends where the next record's begins. A list taken over
// from storage reads its outlines from the plane, until the first push_back turns them into stored
// points. Each push_back also marks the lookup index stale; the next FindObjectAt rebuilds it,
// searches the pixel's row and maps the runs it hits back to their objects.
ObjectList::ObjectList(ObjectStorage&& storage)
    : s_(std::move(storage)), planeOutlines_(true), index_(std::move(s_.index))
{
    // Lookups use index_ from here on; the storage keeps an empty one.
    s_.index = ObjectLookupIndex{};
}

CRally ObjectList::operator[](size_t k) const
{
    // k is not checked here; at() does that before it calls this.
    const ObjectRecord& r = s_.records[k];
    CRally o;
    const RunRecord* runs = s_.runs.data() + r.firstRun;
    const size_t runCount = RunEnd(k) - r.firstRun;
    o.runs = RunRange(runs, runCount, r.objectPos);
    const size_t points = PointEnd(k) - r.firstPoint;
    o.outline.pixels = planeOutlines_ ? OutlinePoints(&s_.plane, runs, runCount, points)
                                      : OutlinePoints(points_.data() + r.firstPoint, points);
    o.perimeter = r.perimeter;
    o.area = r.area;
    o.overlapCount = r.overlapCount;
    o.centreRow = r.centreRow;
    o.centreX = r.centreX;
    o.objectIndex = static_cast<int32_t>(k);
    return o;
}

CRally ObjectList::at(size_t k) const
{
    if (k >= size()) throw std::out_of_range("object index");
    return (*this)[k];
}

void ObjectList::clear() noexcept
{
    s_ = ObjectStorage{};
    points_ = LargeBlockVector<PixelPos>{};
    planeOutlines_ = false;
    index_ = ObjectLookupIndex{};
    indexStale_ = false;
}

namespace {

bool IsExtractedRun(const CLine& run, int32_t objectPos)
{
    if (run.lastX < run.firstX || run.joined != 1 || run.objectPos != objectPos) return false;
    const int64_t length = static_cast<int64_t>(run.lastX) - run.firstX + 1;
    // A run from x 3 to x 5 has length 3, so it needs run perimeter 8 and three pixels.
    if (run.runPerimeter != 2 * length + 2 || run.pixels.size() != static_cast<size_t>(length)) return false;
    for (size_t i = 0; i < run.pixels.size(); ++i)
        if (run.pixels[i] != PixelPos{run.row, run.firstX + static_cast<int32_t>(i)}) return false;
    return true;
}

}  // namespace

void ObjectList::push_back(const ObjectParts& object)
{
    // An object without runs takes its own list position.
    const int32_t objectPos = object.runs.empty() ? static_cast<int32_t>(size()) : object.runs[0].objectPos;
    for (const CLine& run : object.runs)
        if (!IsExtractedRun(run, objectPos)) throw std::invalid_argument("not a run of an extracted object");
    // The records hold their starts as 32-bit numbers, so the totals must fit before the casts
    // below.
    if (s_.runs.size() + object.runs.size() > UINT32_MAX ||
        s_.outlinePoints + object.outline.pixels.size() > UINT32_MAX)
        throw std::length_error("object list too long");
    // One flag decides for the whole list where outlines are read from, so plane and stored points
    // can't be mixed. The conversion keeps the outlines' values, so a reserve that throws
    // afterwards still leaves the same objects.
    if (planeOutlines_) StoreOutlinePoints();

    ObjectRecord r{};
    r.perimeter = object.perimeter;
    r.area = object.area;
    r.overlapCount = object.overlapCount;
    r.centreRow = object.centreRow;
    r.centreX = object.centreX;
    r.objectPos = objectPos;
    r.firstRun = static_cast<uint32_t>(s_.runs.size());
    r.firstPoint = static_cast<uint32_t>(s_.outlinePoints);
    s_.records.reserve(s_.records.size() + 1);
    s_.runs.reserve(s_.runs.size() + object.runs.size());
    points_.reserve(points_.size() + object.outline.pixels.size());
    // Nothing below allocates: the object goes in whole or not at all.
    for (const CLine& run : object.runs) s_.runs.push_back(RunRecord{run.row, run.lastX, run.firstX});
    for (const PixelPos& p : object.outline.pixels) points_.push_back(p);
    s_.outlinePoints += object.outline.pixels.size();
    s_.records.push_back(r);
    indexStale_ = true;
}

void ObjectList::StoreOutlinePoints()
{
    LargeBlockVector<PixelPos> points;
    points.reserve(s_.outlinePoints);
    // This reads through operator[], which still needs the plane here; the plane and the flag may
    // change only after the loop.
    for (const CRally& o : *this)
        for (const PixelPos& p : o.outline.pixels) points.push_back(p);
    points_ = std::move(points);
    s_.plane = OutlinePlane{};
    planeOutlines_ = false;
}

void ObjectList::BuildIndex() const
{
    ObjectLookupIndex index;
    index.entries.resize(s_.runs.size());
    std::iota(index.entries.begin(), index.entries.end(), 0u);
    const RunRecord* runs = s_.runs.data();
    // The place in the run array breaks ties, so runs of different objects that start at the same
    // pixel get a fixed order.
    std::sort(index.entries.begin(), index.entries.end(), [runs](uint32_t a, uint32_t b) {
        if (runs[a].row != runs[b].row) return runs[a].row < runs[b].row;
        if (runs[a].firstX != runs[b].firstX) return runs[a].firstX < runs[b].firstX;
        return a < b;
    });
    for (size_t i = 0; i < index.entries.size(); ++i) {
        const int32_t row = runs[index.entries[i]].row;
        if (index.rows.empty() || index.rows.back() != row) {
            index.rows.push_back(row);
            index.rowStart.push_back(static_cast<uint32_t>(i));
        }
    }
    // A closing start lets the last row end as the others do: runs in rows 4, 4 and 7 give rows
    // {4, 7} and starts {0, 2, 3}.
    index.rowStart.push_back(static_cast<uint32_t>(index.entries.size()));
    index_ = std::move(index);
    indexStale_ = false;
}

size_t ObjectList::ObjectOfRun(uint32_t run) const
{
    // With first runs 0, 3, 3 and 5, run 3 stops the search at object 3 and yields object 2;
    // object 1, which has no runs, is passed over.
    const auto after = std::upper_bound(s_.records.begin(), s_.records.end(), run,
                                        [](uint32_t r, const ObjectRecord& o) { return r < o.firstRun; });
    return static_cast<size_t>(after - s_.records.begin()) - 1;
}

int64_t ObjectList::FindObjectAt(int32_t row, int32_t x) const
{
    if (indexStale_) BuildIndex();
    const auto at = std::lower_bound(index_.rows.begin(), index_.rows.end(), row);
    if (at == index_.rows.end() || *at != row) return -1;
    const size_t i = static_cast<size_t>(at - index_.rows.begin());
    int64_t found = -1;
    // Runs of one object never overlap, but a list built by hand may hold objects
    // that share pixels: the first of them in list order is the answer.
    for (uint32_t e = index_.rowStart[i]; e < index_.rowStart[i + 1]; ++e) {
        const uint32_t place = index_.entries[e];
        if (place == ObjectLookupIndex::kNoRun) continue;
        const RunRecord& run = s_.runs[place];
        // Entries ascend by first x, so no later run of this row can hold x.
        if (run.firstX > x) break;
        if (x > run.lastX) continue;
        const int64_t k = static_cast<int64_t>(ObjectOfRun(place));
        if (found < 0 || k < found) found = k;
    }
    return found;
}

size_t ObjectList::MemoryBytes() const
{
    return s_.records.capacity() * sizeof(ObjectRecord) + s_.runs.capacity() * sizeof(RunRecord) +
           points_.capacity() * sizeof(PixelPos) + s_.plane.MemoryBytes() +
           index_.entries.capacity() * sizeof(uint32_t) + index_.rows.capacity() * sizeof(int32_t) +
           index_.rowStart.capacity() * sizeof(uint32_t);
}
