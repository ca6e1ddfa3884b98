// SPDX-License-Identifier: MIT
#include "measures/BoundaryLength.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSpan = 3;                    // edges per mean
constexpr int kChordSides = 2 * kSpan + 1;  // |dx|, |dy| in half pixels: 0 … 6
using ChordCounts = std::array<int64_t, kChordSides * kChordSides>;

// A box up to this many cells, or up to kCellsPerPixel times the object's pixels, is
// kept whole; a larger one in tiles.
constexpr size_t kWholeBoxCells = size_t{1} << 22;
constexpr size_t kCellsPerPixel = 16;
// Room above this is given back after each object: few objects are that large.
constexpr size_t kKeptBytes = size_t{1} << 26;

constexpr int kTileShift = 5;  // tiles of 32 × 32 cells
constexpr int64_t kTileMask = (int64_t{1} << kTileShift) - 1;
constexpr size_t kTileCells = size_t{1} << (2 * kTileShift);

// Directions 0 to 3: +x, +row, −x, −row; each turn to the left adds 3 (mod 4). A vertex
// is named by the cell whose lower left corner it is. The boundary is followed with
// the object on the right-hand side of the direction of travel (on the +row side of
// an edge followed along +x), so that from a pixel's lower edge it runs along +x.
constexpr int kDx[4] = {1, 0, -1, 0}, kDy[4] = {0, 1, 0, -1};
// The cells ahead of a vertex reached in each direction, left and right of the way on.
constexpr int kLeftX[4] = {0, 0, -1, -1}, kLeftY[4] = {-1, 0, 0, -1};
constexpr int kRightX[4] = {0, -1, -1, 0}, kRightY[4] = {0, 0, -1, -1};
// Each edge of a cell toward the background, by its direction: the neighbour across
// it and the vertex it starts from.
constexpr int kAcrossX[4] = {0, 1, 0, -1}, kAcrossY[4] = {-1, 0, 1, 0};
constexpr int kFromX[4] = {0, 1, 1, 0}, kFromY[4] = {0, 0, 1, 1};

// The whole box, row after row: a cell is named by its index.
class WholeBox {
public:
    using Cell = ptrdiff_t;
    WholeBox(uint8_t* cells, size_t stride) : cells_(cells), stride_(static_cast<ptrdiff_t>(stride))
    {
        for (int d = 0; d < 4; ++d) {
            step_[d] = kDx[d] + kDy[d] * stride_;
            left_[d] = kLeftX[d] + kLeftY[d] * stride_;
            right_[d] = kRightX[d] + kRightY[d] * stride_;
        }
    }
    Cell At(int64_t x, int64_t y) const { return static_cast<ptrdiff_t>(y) * stride_ + static_cast<ptrdiff_t>(x); }
    Cell Moved(Cell c, int direction) const { return c + step_[direction]; }
    Cell Offset(Cell c, int dx, int dy) const { return c + dx + dy * stride_; }
    uint8_t& operator[](Cell c) const { return cells_[c]; }
    bool LeftAhead(Cell vertex, int direction) const { return cells_[vertex + left_[direction]] & 1; }
    bool RightAhead(Cell vertex, int direction) const { return cells_[vertex + right_[direction]] & 1; }

private:
    uint8_t* cells_;
    ptrdiff_t stride_;
    ptrdiff_t step_[4], left_[4], right_[4];
};

// The box in tiles: a cell is named by its place.
class TiledBox {
public:
    struct Cell {
        int64_t x, y;
    };
    TiledBox(uint8_t* cells, const uint32_t* tiles, size_t tilesPerRow)
        : cells_(cells), tiles_(tiles), tilesPerRow_(tilesPerRow)
    {
    }
    Cell At(int64_t x, int64_t y) const { return {x, y}; }
    Cell Moved(Cell c, int direction) const { return {c.x + kDx[direction], c.y + kDy[direction]}; }
    Cell Offset(Cell c, int dx, int dy) const { return {c.x + dx, c.y + dy}; }
    uint8_t& operator[](Cell c) const
    {
        const size_t tile =
            tiles_[static_cast<size_t>(c.y >> kTileShift) * tilesPerRow_ + static_cast<size_t>(c.x >> kTileShift)];
        return cells_[tile * kTileCells + static_cast<size_t>(((c.y & kTileMask) << kTileShift) | (c.x & kTileMask))];
    }
    bool LeftAhead(Cell v, int direction) const
    {
        return (*this)[{v.x + kLeftX[direction], v.y + kLeftY[direction]}] & 1;
    }
    bool RightAhead(Cell v, int direction) const
    {
        return (*this)[{v.x + kRightX[direction], v.y + kRightY[direction]}] & 1;
    }

private:
    uint8_t* cells_;
    const uint32_t* tiles_;
    size_t tilesPerRow_;
};

// The direction on from `vertex`, reached going `direction`. It keeps the object
// 8-connected: a pixel ahead on the left is joined even when it touches the last one
// only at the corner.
template <class Box>
int Next(const Box& box, typename Box::Cell vertex, int direction)
{
    if (box.LeftAhead(vertex, direction)) return (direction + 3) & 3;
    if (!box.RightAhead(vertex, direction)) return (direction + 1) & 3;
    return direction;
}

// The chord between the midpoints of an edge and of the edge kSpan on depends only on
// the directions of those kSpan + 1 edges: with u_d the unit step of direction d,
// it is u_0 + 2 u_1 + 2 u_2 + u_3 half pixels. Its counter's place, by the four
// directions two bits each, the first edge's highest.
struct ChordTable {
    ChordTable()
    {
        static_assert(kSpan == 3, "the table reads four directions");
        for (int code = 0; code < 256; ++code) {
            const int d[4] = {code >> 6, (code >> 4) & 3, (code >> 2) & 3, code & 3};
            const int dx = kDx[d[0]] + 2 * kDx[d[1]] + 2 * kDx[d[2]] + kDx[d[3]];
            const int dy = kDy[d[0]] + 2 * kDy[d[1]] + 2 * kDy[d[2]] + kDy[d[3]];
            slot[code] = static_cast<uint8_t>(std::abs(dx) * kChordSides + std::abs(dy));
        }
    }
    uint8_t slot[256];
};
const ChordTable kChords;

// One loop from the lower edge of the pixel at (x, y), its chords into `chords`.
template <class Box>
void Follow(const Box& box, int64_t x, int64_t y, ChordCounts& chords)
{
    const int64_t startX = x, startY = y;
    typename Box::Cell vertex = box.At(x, y);
    int direction = 0;
    unsigned last = 0;  // the directions of the last kSpan + 1 edges
    size_t loop = 0;    // the loop's number of edges, once known
    // Once round the loop and kSpan edges on, for the chords that close it.
    for (size_t i = 0; loop == 0 || i < loop + kSpan; ++i) {
        if (direction == 0) box[vertex] |= 2;
        last = ((last << 2) | static_cast<unsigned>(direction)) & 0xff;
        if (i >= static_cast<size_t>(kSpan)) ++chords[kChords.slot[last]];
        vertex = box.Moved(vertex, direction);
        x += kDx[direction];
        y += kDy[direction];
        direction = Next(box, vertex, direction);
        if (loop == 0 && x == startX && y == startY && direction == 0) loop = i + 1;
    }
}

// Every loop: each, the holes' too, has pixels whose lower neighbour is not the object's.
template <class Box>
void FollowAll(const Box& box, const ObjectRows& rows, ChordCounts& chords)
{
    for (const RunRecord& run : rows) {
        const int64_t y = run.row - rows.MinRow() + 1;
        for (int64_t x = run.firstX - rows.MinX() + 1; x <= run.lastX - rows.MinX() + 1; ++x) {
            const typename Box::Cell cell = box.At(x, y);
            if (box[cell] == 1 && !(box[box.Offset(cell, 0, -1)] & 1)) Follow(box, x, y, chords);
        }
    }
}

// The chords of the edges of the pixels of runs [first, last), edge by edge.
template <class Box>
void CountChords(const Box& box, const ObjectRows& rows, const RunRecord* first, const RunRecord* last,
                 ChordCounts& counts)
{
    for (const RunRecord* run = first; run != last; ++run) {
        const int64_t y = run->row - rows.MinRow() + 1;
        for (int64_t x = run->firstX - rows.MinX() + 1; x <= run->lastX - rows.MinX() + 1; ++x) {
            const typename Box::Cell cell = box.At(x, y);
            for (int side = 0; side < 4; ++side) {
                if (box[box.Offset(cell, kAcrossX[side], kAcrossY[side])] & 1) continue;
                // This edge's direction and those of the kSpan edges on.
                int direction = side;
                unsigned last = static_cast<unsigned>(side);
                typename Box::Cell vertex = box.Moved(box.Offset(cell, kFromX[side], kFromY[side]), direction);
                for (int k = 0; k < kSpan; ++k) {
                    direction = Next(box, vertex, direction);
                    last = (last << 2) | static_cast<unsigned>(direction);
                    vertex = box.Moved(vertex, direction);
                }
                ++counts[kChords.slot[last]];
            }
        }
    }
}

template <class Box>
ChordCounts Chords(const Box& box, const ObjectRows& rows, size_t tasks)
{
    ChordCounts chords{};
    tasks = std::max<size_t>(1, std::min(tasks, rows.RunCount()));
    if (tasks == 1) {
        FollowAll(box, rows, chords);
        return chords;
    }
    std::vector<ChordCounts> parts(tasks);
    const size_t count = rows.RunCount();
    RunTasks(tasks, [&](size_t k) {
        parts[k].fill(0);
        CountChords(box, rows, rows.begin() + StretchStart(count, tasks, k),
                    rows.begin() + StretchStart(count, tasks, k + 1), parts[k]);
    });
    for (const ChordCounts& part : parts)
        for (size_t i = 0; i < chords.size(); ++i) chords[i] += part[i];
    return chords;
}

template <class Room>
void GiveBackLarge(std::vector<Room>& room)
{
    if (room.capacity() * sizeof(Room) > kKeptBytes) std::vector<Room>().swap(room);
}

}  // namespace

double BoundaryLength::Measure(const ObjectRows& rows, size_t tasks)
{
    if (rows.Empty()) return 0;
    const size_t width = rows.ColumnCount() + 2, height = rows.RowCount() + 2;
    const size_t area = static_cast<size_t>(rows.Area());
    ChordCounts chords{};
    if (width * height <= std::max(kWholeBoxCells, kCellsPerPixel * area)) {
        cells_.assign(width * height, 0);
        for (const RunRecord& run : rows)
            std::memset(cells_.data() + static_cast<size_t>(run.row - rows.MinRow() + 1) * width +
                            static_cast<size_t>(run.firstX - rows.MinX() + 1),
                        1, static_cast<size_t>(run.lastX - run.firstX) + 1);
        chords = Chords(WholeBox(cells_.data(), width), rows, tasks);
    } else {
        const size_t across = (width + kTileMask) >> kTileShift, down = (height + kTileMask) >> kTileShift;
        tiles_.assign(across * down, 0);
        cells_.assign(kTileCells, 0);  // tile 0, empty
        for (const RunRecord& run : rows) {
            const int64_t y = run.row - rows.MinRow() + 1;
            const int64_t last = run.lastX - rows.MinX() + 1;
            for (int64_t x = run.firstX - rows.MinX() + 1; x <= last;) {
                const int64_t end = std::min(last, x | kTileMask);  // within this tile
                uint32_t& tile =
                    tiles_[static_cast<size_t>(y >> kTileShift) * across + static_cast<size_t>(x >> kTileShift)];
                if (tile == 0) {
                    tile = static_cast<uint32_t>(cells_.size() / kTileCells);
                    cells_.resize(cells_.size() + kTileCells, 0);
                }
                std::memset(cells_.data() + size_t{tile} * kTileCells +
                                static_cast<size_t>(((y & kTileMask) << kTileShift) | (x & kTileMask)),
                            1, static_cast<size_t>(end - x) + 1);
                x = end + 1;
            }
        }
        chords = Chords(TiledBox(cells_.data(), tiles_.data(), across), rows, tasks);
    }
    GiveBackLarge(cells_);
    GiveBackLarge(tiles_);

    static const std::array<double, kChordSides* kChordSides> lengths = [] {
        std::array<double, kChordSides * kChordSides> l{};
        for (int a = 0; a < kChordSides; ++a)
            for (int b = 0; b < kChordSides; ++b) l[static_cast<size_t>(a * kChordSides + b)] = std::hypot(a, b);
        return l;
    }();
    double sum = 0;
    for (size_t k = 0; k < lengths.size(); ++k) sum += static_cast<double>(chords[k]) * lengths[k];
    // The chords are in half pixels, and each side of the polygon is a kSpan-th of one.
    return sum / (2 * kSpan);
}
