// SPDX-License-Identifier: MIT
#include "dimension/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

int64_t FloorDiv(int64_t v, int64_t d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

// Boxes of more than this many cells either way go aside instead of into every cell.
constexpr int64_t kMostCells = 8;

}  // namespace

void LabelGrid::Add(const LabelBox& box)
{
    if (box.Empty()) return;
    const auto index = static_cast<uint32_t>(boxes_.size());
    boxes_.push_back(box);
    const int64_t x0 = FloorDiv(box.left, cell_), x1 = FloorDiv(int64_t{box.right} - 1, cell_);
    const int64_t y0 = FloorDiv(box.top, cell_), y1 = FloorDiv(int64_t{box.bottom} - 1, cell_);
    if (x1 - x0 >= kMostCells || y1 - y0 >= kMostCells) {
        large_.push_back(index);
        return;
    }
    for (int64_t cy = y0; cy <= y1; ++cy)
        for (int64_t cx = x0; cx <= x1; ++cx) cells_[CellKey(cx, cy)].push_back(index);
}

bool LabelGrid::IsFree(const LabelBox& box) const
{
    if (box.Empty()) return true;
    for (const uint32_t i : large_)
        if (boxes_[i].Overlaps(box)) return false;
    const int64_t x0 = FloorDiv(box.left, cell_), x1 = FloorDiv(int64_t{box.right} - 1, cell_);
    const int64_t y0 = FloorDiv(box.top, cell_), y1 = FloorDiv(int64_t{box.bottom} - 1, cell_);
    if (x1 - x0 >= kMostCells || y1 - y0 >= kMostCells) {  // a huge label: test every box
        for (const LabelBox& b : boxes_)
            if (b.Overlaps(box)) return false;
        return true;
    }
    for (int64_t cy = y0; cy <= y1; ++cy)
        for (int64_t cx = x0; cx <= x1; ++cx) {
            const auto found = cells_.find(CellKey(cx, cy));
            if (found == cells_.end()) continue;
            for (const uint32_t i : found->second)
                if (boxes_[i].Overlaps(box)) return false;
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
        std::stable_sort(around.begin(), around.end(), [](const LabelOffset& a, const LabelOffset& b) {
            return std::hypot(a.dx, a.dy) < std::hypot(b.dx, b.dy);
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
    outX = std::clamp(x, box.left, std::max(box.left, box.right - 1));
    outY = std::clamp(y, box.top, std::max(box.top, box.bottom - 1));
}
