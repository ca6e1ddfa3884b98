// SPDX-License-Identifier: MIT
#include "view/ObjectOverlayIndex.h"

#include "view/ObjectBounds.h"

#include <algorithm>

// Builds the whole index in one pass over the objects: outline points go into a bit plane that is
// halved level by level, and the objects are sorted into grid cells by their centre with a
// counting sort. An image without area leaves everything empty, which empty() and ForEachCentreIn
// both rely on.
ObjectOverlayIndex::ObjectOverlayIndex(const CNum& objects, int32_t width, int32_t height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), objectCount_(objects.objects.size())
{
    if (width_ == 0 || height_ == 0) return;
    BitPlane outline(width_, height_);
    for (const CRally& object : objects.objects)
        for (const PixelPos p : object.outline.pixels) {
            const int64_t y = int64_t{height_} - 1 - p.row;
            if (p.x >= 0 && p.x < width_ && y >= 0 && y < height_) outline.Set(p.x, static_cast<int32_t>(y));
        }
    levels_.reserve(kLevels);
    levels_.push_back(std::move(outline));
    for (int k = 1; k < kLevels; ++k) levels_.push_back(levels_.back().Halved());

    // Rounded up so that a partial cell at the edge counts: a width of 600 gives 3 cells.
    cellsX_ = (width_ + kCellSize - 1) / kCellSize;
    cellsY_ = (height_ + kCellSize - 1) / kCellSize;
    const size_t cells = static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsY_);
    std::vector<Placed> all;
    std::vector<size_t> cellOf;
    all.reserve(objectCount_);
    cellOf.reserve(objectCount_);
    std::vector<uint32_t> counts(cells, 0);
    for (size_t i = 0; i < objectCount_; ++i) {
        const CRally& object = objects.objects[i];
        const int64_t cy = int64_t{height_} - 1 - object.centreRow;
        // Skipped objects still count in objectCount_, and the rest keep their list position in
        // `index`, so the numbers shown don't shift.
        if (object.centreX < 0 || object.centreX >= width_ || cy < 0 || cy >= height_) continue;
        Placed p{static_cast<int32_t>(i), object.centreX, static_cast<int32_t>(cy), ObjectBounds(object, height_), 0};
        p.size = std::min(p.bounds.Width(), p.bounds.Height());
        const size_t cell = static_cast<size_t>(Cell(p.centreY, cellsY_)) * static_cast<size_t>(cellsX_) +
                            static_cast<size_t>(Cell(p.centreX, cellsX_));
        ++counts[cell];
        all.push_back(p);
        cellOf.push_back(cell);
    }
    cellStart_.assign(cells + 1, 0);
    // Running totals: counts of 2, 0 and 3 give starts 0, 2, 2, 5, the last one closing the final
    // cell.
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] = cellStart_[c] + counts[c];
    placed_.resize(all.size());
    // A copy that moves on as each cell fills, because cellStart_ itself must keep the starts.
    std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < all.size(); ++i) placed_[next[cellOf[i]]++] = all[i];
    // ForEachCentreIn stops at a cell's first object that is too small, so this order must hold.
    for (size_t c = 0; c < cells; ++c)
        std::stable_sort(placed_.begin() + cellStart_[c], placed_.begin() + cellStart_[c + 1],
                         [](const Placed& a, const Placed& b) { return a.size > b.size; });
}

size_t ObjectOverlayIndex::MemoryBytes() const
{
    size_t bytes = cellStart_.capacity() * sizeof(uint32_t) + placed_.capacity() * sizeof(Placed);
    for (const BitPlane& level : levels_) bytes += level.MemoryBytes();
    return bytes;
}
