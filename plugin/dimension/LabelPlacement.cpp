// SPDX-License-Identifier: MIT
#include "dimension/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps placed label boxes as bits in a grid and searches for a spot for the next one.
// LabelOffsets lists the shifts in order of preference, and FirstFreeOffset tries them against
// LabelGrid::IsFree. The search marks nothing itself, so a chosen box must go through Add before
// the next label is searched for. Add and IsFree both take their cells from CellRange, so marks
// and look-ups agree.
int64_t FloorDiv(int64_t v, int64_t d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// The bits from `from` to `to` (both included) of one word.
uint64_t Bits(int64_t from, int64_t to)
{
    // For from = 2 and to = 4, `high` is 31 and the result 28: bits 2, 3 and 4.
    const uint64_t high = to >= 63 ? ~0ull : (2ull << to) - 1;
    return high & ~((1ull << from) - 1);
}

}  // namespace

LabelGrid::LabelGrid(const LabelBox& region, int32_t cell) : region_(region), cell_(cell > 0 ? cell : 1)
{
    if (region.Empty()) return;
    // Rounded up so that a partly covered last cell counts: 10 pixels in cells of 4 give 3
    // columns.
    columns_ = (int64_t{region.right} - region.left + cell_ - 1) / cell_;
    rows_ = (int64_t{region.bottom} - region.top + cell_ - 1) / cell_;
    words_ = (columns_ + 63) / 64;
    bits_.assign(static_cast<size_t>(words_ * rows_), 0);
}

bool LabelGrid::CellRange(const LabelBox& box, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const
{
    if (box.Empty() || bits_.empty()) return false;
    x0 = std::max<int64_t>(0, FloorDiv(int64_t{box.left} - region_.left, cell_));
    y0 = std::max<int64_t>(0, FloorDiv(int64_t{box.top} - region_.top, cell_));
    // The edge is exclusive, hence the − 1: with cells of 4, a right edge 8 pixels in ends in cell
    // 1, not 2. A box wholly left of the region gets a negative x1 here, because FloorDiv rounds
    // down, and so an empty range.
    x1 = std::min<int64_t>(columns_ - 1, FloorDiv(int64_t{box.right} - 1 - region_.left, cell_));
    y1 = std::min<int64_t>(rows_ - 1, FloorDiv(int64_t{box.bottom} - 1 - region_.top, cell_));
    return x0 <= x1 && y0 <= y1;
}

void LabelGrid::Add(const LabelBox& box)
{
    int64_t x0, y0, x1, y1;
    if (!CellRange(box, x0, y0, x1, y1)) return;
    for (int64_t y = y0; y <= y1; ++y) {
        uint64_t* row = &bits_[static_cast<size_t>(y * words_)];
        // Only the end words are masked: cells 70 to 130 take bits 6 to 63 of word 1 and bits 0 to
        // 2 of word 2.
        for (int64_t w = x0 / 64; w <= x1 / 64; ++w)
            row[w] |= Bits(w == x0 / 64 ? x0 % 64 : 0, w == x1 / 64 ? x1 % 64 : 63);
    }
}

bool LabelGrid::IsFree(const LabelBox& box) const
{
    int64_t x0, y0, x1, y1;
    if (!CellRange(box, x0, y0, x1, y1)) return true;
    for (int64_t y = y0; y <= y1; ++y) {
        const uint64_t* row = &bits_[static_cast<size_t>(y * words_)];
        for (int64_t w = x0 / 64; w <= x1 / 64; ++w)
            if (row[w] & Bits(w == x0 / 64 ? x0 % 64 : 0, w == x1 / 64 ? x1 % 64 : 63)) return false;
    }
    return true;
}

std::vector<LabelOffset> LabelOffsets(int32_t width, int32_t height, double alongX, double alongY, double alongReach)
{
    std::vector<LabelOffset> offsets{{0, 0, false}};
    const double length = std::hypot(alongX, alongY);
    if (length > 0 && alongReach > 0) {
        // Steps of half a label's width, as far as the line reaches.
        const double step = std::max(4.0, width / 2.0 + 2.0);
        // A width of 40 gives steps of 22, so a reach of 50 tries +22, −22, +44, −44.
        for (double s = step; s <= alongReach; s += step)
            for (const double sign : {1.0, -1.0}) {
                const double t = sign * s / length;
                offsets.push_back({static_cast<int32_t>(std::lround(alongX * t)),
                                   static_cast<int32_t>(std::lround(alongY * t)), false});
            }
    }
    // Rings around its own place, each a box's height further up or down and half a box's
    // width further sideways; within a ring the nearest places first.
    const int32_t stepY = height + 2;
    const int32_t stepX = width / 2 + 4;
    for (int32_t ring = 1; ring <= 4; ++ring) {
        std::vector<LabelOffset> around;
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -2; dx <= 2; ++dx)
                if (dx != 0 || dy != 0) around.push_back({dx * ring * stepX, dy * ring * stepY, true});
        // Stable, so equally distant places keep their loop order, upper before lower and left
        // before right. The squares are summed in 64 bits to avoid overflow.
        std::stable_sort(around.begin(), around.end(), [](const LabelOffset& a, const LabelOffset& b) {
            return int64_t{a.dx} * a.dx + int64_t{a.dy} * a.dy < int64_t{b.dx} * b.dx + int64_t{b.dy} * b.dy;
        });
        offsets.insert(offsets.end(), around.begin(), around.end());
    }
    return offsets;
}

int FirstFreeOffset(const LabelGrid& grid, const LabelBox& box, const std::vector<LabelOffset>& offsets,
                    const LabelBox& within)
{
    for (size_t i = 0; i < offsets.size(); ++i) {
        const LabelBox moved = box.Moved(offsets[i].dx, offsets[i].dy);
        if (i > 0 && !within.Empty() && !moved.Inside(within)) continue;
        if (grid.IsFree(moved)) return static_cast<int>(i);
    }
    return -1;
}

void NearestPointOf(const LabelBox& box, int32_t x, int32_t y, int32_t& outX, int32_t& outY)
{
    // std::clamp needs ordered bounds; the inner max keeps them so for an empty box.
    outX = std::clamp(x, box.left, std::max(box.left, box.right - 1));
    outY = std::clamp(y, box.top, std::max(box.top, box.bottom - 1));
}
