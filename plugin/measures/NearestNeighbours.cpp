// SPDX-License-Identifier: MIT
#include "measures/NearestNeighbours.h"

#include "measures/ShapeMeasures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Items filed in square cells of `size` pixels; an item may lie in several cells.
class CellGrid {
public:
    // The extent includes both ends, hence the + 1: x from 10 to 29 with size 10 makes 2 columns,
    // and 29 falls in column 1. `size` must be at least 1, and positions given later must lie
    // within the extent, since Column and Row don't check.
    CellGrid(int64_t minX, int64_t minRow, int64_t maxX, int64_t maxRow, int64_t size)
        : minX_(minX), minRow_(minRow), size_(size), columns_((maxX - minX) / size + 1),
          rows_((maxRow - minRow) / size + 1), starts_(static_cast<size_t>(columns_ * rows_) + 1, 0)
    {
    }
    int64_t Column(int64_t x) const { return (x - minX_) / size_; }
    int64_t Row(int64_t row) const { return (row - minRow_) / size_; }
    int64_t Columns() const { return columns_; }
    int64_t Rows() const { return rows_; }
    int64_t Size() const { return size_; }

    // Filing in two passes: count every (cell, item), then place them.
    void Count(int64_t c0, int64_t r0, int64_t c1, int64_t r1)
    {
        // Each count goes one slot past its cell, so that the running sum in StartPlacing leaves
        // every cell's start in its own slot.
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c) ++starts_[static_cast<size_t>(r * columns_ + c) + 1];
    }
    void StartPlacing()
    {
        // Counts 2, 0, 1 stand as 0, 2, 0, 1 and become the starts 0, 2, 2, 3: cell 1 is empty,
        // and the last entry is the total.
        for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
        items_.resize(starts_.back());
        next_.assign(starts_.begin(), starts_.end() - 1);
    }
    void Place(int64_t c0, int64_t r0, int64_t c1, int64_t r1, uint32_t item)
    {
        // Must get the same cell ranges as Count did; an item not counted would run into the next
        // cell's part of items_.
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c) items_[next_[static_cast<size_t>(r * columns_ + c)]++] = item;
    }

    // Calls visit(item) for every item in the cells at Chebyshev distance `ring`
    // from the cell range; false when the ring lies wholly outside the grid.
    template <class Visit>
    bool VisitRing(int64_t c0, int64_t r0, int64_t c1, int64_t r1, int64_t ring, const Visit& visit) const
    {
        const int64_t top = r0 - ring, bottom = r1 + ring, left = c0 - ring, right = c1 + ring;
        // Once all four sides have passed the grid, every larger ring has too, so the caller can
        // stop.
        if (top < 0 && left < 0 && bottom >= rows_ && right >= columns_) return false;
        const auto visitCell = [&](int64_t r, int64_t c) {
            const size_t cell = static_cast<size_t>(r * columns_ + c);
            for (uint32_t i = starts_[cell]; i < starts_[cell + 1]; ++i) visit(items_[i]);
        };
        for (int64_t r = std::max<int64_t>(top, 0); r <= std::min(bottom, rows_ - 1); ++r) {
            // Ring 0 is the whole cell range itself, not just its border. Later rings are frames
            // one cell wide, whose top and bottom rows include the corners. An item filed in
            // several cells may be visited more than once.
            if (ring == 0 || r == top || r == bottom) {
                for (int64_t c = std::max<int64_t>(left, 0); c <= std::min(right, columns_ - 1); ++c) visitCell(r, c);
            } else {
                // Inside rows only the two side cells belong to the ring.
                if (left >= 0) visitCell(r, left);
                if (right < columns_) visitCell(r, right);
            }
        }
        return true;
    }

private:
    // starts_ is sized from columns_ and rows_, and members are initialised in the order declared
    // here, so these must stay ahead of it.
    int64_t minX_, minRow_, size_, columns_, rows_;
    // The items of cell i are items_[starts_[i]] up to, not including, items_[starts_[i + 1]].
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> next_;
    std::vector<uint32_t> items_;
};

// Breaking ties by index makes the result independent of the order in which cells are visited.
bool Better(int64_t squared, int32_t index, int64_t bestSquared, int32_t bestIndex)
{
    return squared < bestSquared || (squared == bestSquared && index < bestIndex);
}

// A cell size giving about `perCell` of `count` items per cell over the extent.
int64_t CellSize(int64_t width, int64_t height, size_t count, double perCell, int64_t atLeast)
{
    // The extent is last minus first, so + 1 counts its pixels. For 50 items on 100 by 100 pixels
    // with perCell 2, the root of 10000 × 2 / 50 is 20: 25 cells, 2 items each on average.
    const double area = double(width + 1) * double(height + 1);
    const int64_t size =
        static_cast<int64_t>(std::ceil(std::sqrt(area * perCell / double(std::max<size_t>(count, 1)))));
    return std::max<int64_t>({size, atLeast, 1});
}

}  // namespace

std::vector<Neighbour> NearestByCentre(const std::vector<CentrePoint>& centres)
{
    const size_t n = centres.size();
    std::vector<Neighbour> out(n, Neighbour{-1, std::nan("")});
    if (n < 2) return out;
    int64_t minX = centres[0].x, maxX = minX, minRow = centres[0].row, maxRow = minRow;
    for (const CentrePoint& c : centres) {
        minX = std::min<int64_t>(minX, c.x);
        maxX = std::max<int64_t>(maxX, c.x);
        minRow = std::min<int64_t>(minRow, c.row);
        maxRow = std::max<int64_t>(maxRow, c.row);
    }
    CellGrid grid(minX, minRow, maxX, maxRow, CellSize(maxX - minX, maxRow - minRow, n, 2.0, 1));
    for (const CentrePoint& c : centres) {
        const int64_t col = grid.Column(c.x), row = grid.Row(c.row);
        grid.Count(col, row, col, row);
    }
    grid.StartPlacing();
    for (size_t i = 0; i < n; ++i) {
        const int64_t col = grid.Column(centres[i].x), row = grid.Row(centres[i].row);
        grid.Place(col, row, col, row, static_cast<uint32_t>(i));
    }
    for (size_t i = 0; i < n; ++i) {
        const CentrePoint p = centres[i];
        const int64_t col = grid.Column(p.x), row = grid.Row(p.row);
        int64_t best = std::numeric_limits<int64_t>::max();
        int32_t bestIndex = -1;
        for (int64_t ring = 0;; ++ring) {
            const bool inside = grid.VisitRing(col, row, col, row, ring, [&](uint32_t j) {
                // Skipped by index, not by position, so another object with the same centre
                // counts, at distance 0.
                if (j == i) return;
                const int64_t dx = int64_t(centres[j].x) - p.x, dr = int64_t(centres[j].row) - p.row;
                const int64_t s = dx * dx + dr * dr;
                if (Better(s, static_cast<int32_t>(j), best, bestIndex)) {
                    best = s;
                    bestIndex = static_cast<int32_t>(j);
                }
            });
            // Centres not met yet lie beyond ring × size on one axis.
            const int64_t reach = ring * grid.Size();
            // A neighbour found in ring 0 isn't enough: with cells of 20, a centre at its cell's
            // edge may have one 14 away in the same cell and another 1 away in the next. reach is
            // still 0 then. At ring 1 it is 20, and a best of 14 (196 < 400) ends the search.
            if (!inside || (bestIndex >= 0 && best < reach * reach)) break;
        }
        if (bestIndex >= 0) out[i] = Neighbour{bestIndex, std::sqrt(static_cast<double>(best))};
    }
    return out;
}

std::vector<Neighbour> NearestByGap(const std::vector<GapOutline>& outlines)
{
    const size_t n = outlines.size();
    std::vector<Neighbour> out(n, Neighbour{-1, std::nan("")});
    // Original indexes of the outlines that aren't empty. The others keep -1 and NaN and are
    // nobody's neighbour, while `out` stays parallel to `outlines`.
    std::vector<uint32_t> present;
    for (size_t i = 0; i < n; ++i)
        if (!outlines[i].Empty()) present.push_back(static_cast<uint32_t>(i));
    if (present.size() < 2) return out;

    // Takes the first node's box for the whole outline, so call it only with indexes from
    // `present`.
    const auto box = [&](uint32_t i) { return outlines[i].Nodes()[0].box; };
    int64_t minX = box(present[0]).minX, maxX = box(present[0]).maxX;
    int64_t minRow = box(present[0]).minRow, maxRow = box(present[0]).maxRow;
    double sides = 0;
    for (uint32_t i : present) {
        const GapOutline::Box b = box(i);
        minX = std::min<int64_t>(minX, b.minX);
        maxX = std::max<int64_t>(maxX, b.maxX);
        minRow = std::min<int64_t>(minRow, b.minRow);
        maxRow = std::max<int64_t>(maxRow, b.maxRow);
        sides += std::max(int64_t(b.maxX) - b.minX, int64_t(b.maxRow) - b.minRow) + 1;
    }
    // Cells about as big as an object, and not many more cells than objects.
    const int64_t typical = static_cast<int64_t>(sides / double(present.size()));
    CellGrid grid(minX, minRow, maxX, maxRow, CellSize(maxX - minX, maxRow - minRow, present.size(), 1.0, typical));
    const auto cells = [&](uint32_t i, int64_t& c0, int64_t& r0, int64_t& c1, int64_t& r1) {
        const GapOutline::Box b = box(i);
        c0 = grid.Column(b.minX);
        c1 = grid.Column(b.maxX);
        r0 = grid.Row(b.minRow);
        r1 = grid.Row(b.maxRow);
    };
    int64_t c0, r0, c1, r1;
    for (uint32_t i : present) {
        cells(i, c0, r0, c1, r1);
        grid.Count(c0, r0, c1, r1);
    }
    grid.StartPlacing();
    for (uint32_t i : present) {
        cells(i, c0, r0, c1, r1);
        grid.Place(c0, r0, c1, r1, i);
    }
    // UINT32_MAX stands for not met. Each search marks with its own index, so the marks needn't be
    // cleared in between.
    std::vector<uint32_t> metBy(n, UINT32_MAX);  // which object's search last met it
    for (uint32_t i : present) {
        cells(i, c0, r0, c1, r1);
        int64_t best = std::numeric_limits<int64_t>::max();
        int32_t bestIndex = -1;
        for (int64_t ring = 0;; ++ring) {
            const bool inside = grid.VisitRing(c0, r0, c1, r1, ring, [&](uint32_t j) {
                if (j == i || metBy[j] == i) return;
                metBy[j] = i;
                // A pair as close as the best so far still counts when its index is lower.
                const int64_t bound = best == std::numeric_limits<int64_t>::max() ? best : best + 1;
                const ObjectGap g = GapBetween(outlines[i], outlines[j], bound);
                if (g.squared >= 0 && Better(g.squared, static_cast<int32_t>(j), best, bestIndex)) {
                    best = g.squared;
                    bestIndex = static_cast<int32_t>(j);
                }
            });
            // Objects not met yet lie in cells beyond the ring: at least ring × size away.
            const int64_t reach = ring * grid.Size();
            if (!inside || (bestIndex >= 0 && best < reach * reach)) break;
        }
        if (bestIndex >= 0) out[i] = Neighbour{bestIndex, std::sqrt(static_cast<double>(best))};
    }
    return out;
}

// Each list asked for has one entry per object, in the order of `objects`; ApplyNeighbours depends
// on that.
ObjectNeighbours FindObjectNeighbours(const ObjectList& objects, bool byCentre, bool byGap)
{
    ObjectNeighbours out;
    if (byCentre) {
        std::vector<CentrePoint> centres;
        centres.reserve(objects.size());
        for (const CRally& o : objects) centres.push_back(CentrePoint{o.centreX, o.centreRow});
        out.byCentre = NearestByCentre(centres);
    }
    if (byGap) {
        std::vector<GapOutline> outlines;
        outlines.reserve(objects.size());
        for (const CRally& o : objects) outlines.emplace_back(o);
        out.byGap = NearestByGap(outlines);
    }
    return out;
}

void ApplyNeighbours(const ObjectNeighbours& neighbours, size_t first, std::vector<ShapeMeasures>& measures)
{
    for (size_t k = 0; k < measures.size(); ++k) {
        // Measures may cover only a part of the objects: with first 100 and three measures,
        // entries 100 to 102 are used. A list that wasn't asked for is empty, so the test fails
        // and the fields keep their values.
        if (first + k < neighbours.byCentre.size()) {
            measures[k].nnIndex = neighbours.byCentre[first + k].index;
            measures[k].nnDistance = neighbours.byCentre[first + k].distance;
        }
        if (first + k < neighbours.byGap.size()) {
            measures[k].nnGapIndex = neighbours.byGap[first + k].index;
            measures[k].nnGap = neighbours.byGap[first + k].distance;
        }
    }
}
