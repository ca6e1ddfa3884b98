// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/ObjectModel.h"
#include "view/BitPlane.h"
#include "view/Viewport.h"

// What the screen's object overlay is drawn from, built once per object list so
// that a paint costs what is in view, never a pass over every object:
// - a bit plane of every object's outline points (x from the left, y from the
//   top row), and coarser planes beside it, each pixel of level k standing for
//   2^k × 2^k pixels of level 0, so that a reduced view reads a few bits per
//   screen pixel;
// - the objects by the cell of their centre, each cell's objects largest
//   first, so that the numbers large enough to show are found without looking
//   at the small ones.
class ObjectOverlayIndex {
public:
    // One object as its number is placed: its centre and bounding box.
    struct Placed {
        int32_t index;  // position in the object list
        int32_t centreX;
        int32_t centreY;  // from the top row
        ViewRect bounds;
        int32_t size;  // the smaller side of the bounding box
    };

    // Pixels of level 0 per cell side of the centre grid.
    static constexpr int32_t kCellSize = 256;
    // The coarsest level stands for 16 × 16 pixels: the smallest zoom is 1/20.
    static constexpr int kLevels = 5;

    ObjectOverlayIndex() = default;
    // Every outline point and object of `objects`, over an image width × height
    // (rows of the objects count from its bottom); points outside it are left out.
    ObjectOverlayIndex(const CNum& objects, int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    size_t ObjectCount() const { return objectCount_; }
    bool empty() const { return levels_.empty(); }
    // Level k (0 ≤ k < kLevels): a bit set where any outline point lies in its 2^k × 2^k pixels.
    const BitPlane& Level(int k) const { return levels_[static_cast<size_t>(k)]; }
    size_t MemoryBytes() const;

    // Calls take(placed) for the objects whose centre lies in `pixels` and whose
    // size is at least minSize, each cell's largest first.
    template <class Take>
    void ForEachCentreIn(const ViewRect& pixels, int32_t minSize, Take take) const
    {
        if (cellsX_ == 0) return;
        const int32_t cx0 = Cell(pixels.left, cellsX_), cx1 = Cell(pixels.right - 1, cellsX_);
        const int32_t cy0 = Cell(pixels.top, cellsY_), cy1 = Cell(pixels.bottom - 1, cellsY_);
        for (int32_t cy = cy0; cy <= cy1; ++cy)
            for (int32_t cx = cx0; cx <= cx1; ++cx) {
                const size_t cell = static_cast<size_t>(cy) * static_cast<size_t>(cellsX_) + static_cast<size_t>(cx);
                for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                    const Placed& p = placed_[i];
                    if (p.size < minSize) break;  // the rest of the cell is smaller still
                    if (pixels.Contains(p.centreX, p.centreY)) take(p);
                }
            }
    }

private:
    static int32_t Cell(int32_t v, int32_t cells)
    {
        const int32_t c = v < 0 ? 0 : v / kCellSize;
        return c < cells ? c : cells - 1;
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    size_t objectCount_ = 0;
    std::vector<BitPlane> levels_;
    int32_t cellsX_ = 0;
    int32_t cellsY_ = 0;
    std::vector<uint32_t> cellStart_;  // cell c's objects are placed_[cellStart_[c] .. cellStart_[c + 1])
    std::vector<Placed> placed_;
};
