// SPDX-License-Identifier: MIT
#include "measures/BoundaryLength.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Room above this is given back after each object: few objects are that large, and
// a thread need not keep a box of the whole image.
constexpr size_t kKeptCells = size_t{1} << 26;

// Directions 0 to 3: +x, +row, −x, −row; each turn to the left adds 3 (mod 4). A vertex
// is named by the cell whose lower left corner it is. The boundary is followed with
// the object on the right-hand side of the direction of travel (on the +row side of
// an edge followed along +x).
constexpr int kDx[4] = {1, 0, -1, 0}, kDy[4] = {0, 1, 0, -1};

// The steps and the two cells ahead of a vertex reached in each direction, left and
// right of the way on, as offsets of cell indices.
struct Steps {
    explicit Steps(size_t stride)
    {
        const ptrdiff_t s = static_cast<ptrdiff_t>(stride);
        const ptrdiff_t step[4] = {1, s, -1, -s}, left[4] = {-s, 0, -1, -1 - s}, right[4] = {0, -1, -1 - s, -s};
        std::copy(step, step + 4, this->step);
        std::copy(left, left + 4, aheadLeft);
        std::copy(right, right + 4, aheadRight);
    }
    // The direction on from `vertex`, reached going `direction`. It keeps the object
    // 8-connected: a pixel ahead on the left is joined even when it touches the last
    // one only at the corner.
    int Next(const uint8_t* cells, ptrdiff_t vertex, int direction) const
    {
        if (cells[vertex + aheadLeft[direction]] & 1) return (direction + 3) & 3;
        if (!(cells[vertex + aheadRight[direction]] & 1)) return (direction + 1) & 3;
        return direction;
    }
    ptrdiff_t step[4], aheadLeft[4], aheadRight[4];
};

}  // namespace

void BoundaryLength::Paint(const ObjectRows& rows)
{
    stride_ = rows.ColumnCount() + 2;
    cells_.assign(stride_ * (rows.RowCount() + 2), 0);
    for (const RunRecord& run : rows) {
        const size_t at = static_cast<size_t>(run.row - rows.MinRow() + 1) * stride_ +
                          static_cast<size_t>(run.firstX - rows.MinX() + 1);
        std::memset(cells_.data() + at, 1, static_cast<size_t>(run.lastX - run.firstX) + 1);
    }
}

// From a pixel's lower edge the boundary runs along +x.
void BoundaryLength::Follow(size_t start, int64_t x, int64_t y)
{
    const Steps steps(stride_);
    uint8_t* cells = cells_.data();
    int64_t ringX[kSpan], ringY[kSpan];  // the last kSpan midpoints, in half pixels
    ptrdiff_t vertex = static_cast<ptrdiff_t>(start);
    int direction = 0;
    size_t loop = 0;  // the loop's number of edges, once known
    // Once round the loop and kSpan edges on, for the chords that close it.
    for (size_t i = 0; loop == 0 || i < loop + kSpan; ++i) {
        if (direction == 0) cells[vertex] |= 2;
        const int64_t nextX = x + kDx[direction], nextY = y + kDy[direction];
        const int64_t midX = x + nextX, midY = y + nextY;
        const size_t slot = i % kSpan;
        if (i >= static_cast<size_t>(kSpan))
            ++chords_[static_cast<size_t>(std::llabs(midX - ringX[slot]) * kChordSides +
                                          std::llabs(midY - ringY[slot]))];
        ringX[slot] = midX;
        ringY[slot] = midY;
        vertex += steps.step[direction];
        x = nextX;
        y = nextY;
        direction = steps.Next(cells, vertex, direction);
        if (loop == 0 && vertex == static_cast<ptrdiff_t>(start) && direction == 0) loop = i + 1;
    }
}

void BoundaryLength::CountChords(size_t first, size_t last, ChordCounts& counts) const
{
    const Steps steps(stride_);
    const uint8_t* cells = cells_.data();
    const ptrdiff_t s = static_cast<ptrdiff_t>(stride_);
    // Each edge of a cell toward the background, by its direction: the neighbour
    // across it and the vertex it starts from.
    const ptrdiff_t across[4] = {-s, 1, s, -1}, from[4] = {0, 1, s + 1, s};
    for (size_t row = first; row < last; ++row)
        for (ptrdiff_t cell = static_cast<ptrdiff_t>(row * stride_ + 1),
                       end = static_cast<ptrdiff_t>(row * stride_ + stride_ - 1);
             cell < end; ++cell) {
            if (!(cells[cell] & 1)) continue;
            for (int side = 0; side < 4; ++side) {
                if (cells[cell + across[side]] & 1) continue;
                // The midpoint kSpan edges on, in half pixels from this edge's.
                int direction = side;
                ptrdiff_t vertex = cell + from[side] + steps.step[direction];
                int64_t dx = 0, dy = 0;
                for (int k = 0; k < kSpan; ++k) {
                    const int next = steps.Next(cells, vertex, direction);
                    dx += kDx[direction] + kDx[next];
                    dy += kDy[direction] + kDy[next];
                    vertex += steps.step[next];
                    direction = next;
                }
                ++counts[static_cast<size_t>(std::llabs(dx) * kChordSides + std::llabs(dy))];
            }
        }
}

double BoundaryLength::Measure(const ObjectRows& rows, size_t tasks)
{
    if (rows.Empty()) return 0;
    chords_.fill(0);
    Paint(rows);
    tasks = std::max<size_t>(1, std::min(tasks, rows.RowCount()));
    if (tasks == 1) {
        // Each loop, the holes' too, has pixels whose lower neighbour is not the object's.
        for (const RunRecord& run : rows) {
            const int64_t y = run.row - rows.MinRow() + 1;
            const size_t line = static_cast<size_t>(y) * stride_;
            for (int64_t x = run.firstX - rows.MinX() + 1; x <= run.lastX - rows.MinX() + 1; ++x) {
                const size_t at = line + static_cast<size_t>(x);
                if (cells_[at] == 1 && !(cells_[at - stride_] & 1)) Follow(at, x, y);
            }
        }
    } else {
        std::vector<ChordCounts> parts(tasks);
        RunTasks(tasks, [&](size_t k) {
            parts[k].fill(0);
            CountChords(1 + StretchStart(rows.RowCount(), tasks, k), 1 + StretchStart(rows.RowCount(), tasks, k + 1),
                        parts[k]);
        });
        for (const ChordCounts& part : parts)
            for (size_t i = 0; i < chords_.size(); ++i) chords_[i] += part[i];
    }
    static const std::array<double, kChordSides* kChordSides> lengths = [] {
        std::array<double, kChordSides * kChordSides> l{};
        for (int a = 0; a < kChordSides; ++a)
            for (int b = 0; b < kChordSides; ++b) l[static_cast<size_t>(a * kChordSides + b)] = std::hypot(a, b);
        return l;
    }();
    double sum = 0;
    for (size_t k = 0; k < lengths.size(); ++k) sum += static_cast<double>(chords_[k]) * lengths[k];
    if (cells_.capacity() > kKeptCells) std::vector<uint8_t>().swap(cells_);
    // The chords are in half pixels, and each side of the polygon is a kSpan-th of one.
    return sum / (2 * kSpan);
}
