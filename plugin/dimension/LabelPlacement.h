// SPDX-License-Identifier: MIT
#pragma once
// Moving labels apart: each label is tried at its own place first, then a little along its
// line, then off it at growing distances (joined to its place by a leader); it takes the
// first place where it overlaps no label placed before it. The labels placed so far sit in
// a grid of square cells, so a look-up costs the same however many labels there are.
#include <cstdint>
#include <vector>

// A box in device pixels; right and bottom are one past the last pixel.
struct LabelBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    bool Inside(const LabelBox& o) const
    {
        return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
    }
    bool Overlaps(const LabelBox& o) const
    {
        return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    LabelBox Moved(int32_t dx, int32_t dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const LabelBox& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

class LabelGrid {
public:
    // Keeps the boxes within `region` as marks on square cells `cell` pixels wide, one bit
    // each: a look-up reads a few words, however many boxes there are. Two boxes in one cell
    // count as overlapping, so with cells wider than a pixel labels keep up to a cell apart.
    // What lies outside the region is never marked and always free.
    LabelGrid(const LabelBox& region, int32_t cell);
    void Add(const LabelBox& box);
    bool IsFree(const LabelBox& box) const;

private:
    // The cells the box touches within the region; false when it touches none.
    bool CellRange(const LabelBox& box, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const;
    LabelBox region_;
    int32_t cell_;
    int64_t columns_ = 0;
    int64_t rows_ = 0;
    int64_t words_ = 0;  // per row
    std::vector<uint64_t> bits_;
};

// Where a label may go: the offset of its box from its own place, and whether it then needs
// a leader back to that place.
struct LabelOffset {
    int32_t dx = 0;
    int32_t dy = 0;
    bool leader = false;
};

// The places tried for a label whose box is `width` × `height`, in order: its own place; when
// it belongs to a line running along (alongX, alongY) (device pixels, any length, 0 0 for
// none), shifts along that line of up to `alongReach` either way; then three rings of eight
// places around its own, each a box further off, with a leader.
std::vector<LabelOffset> LabelOffsets(int32_t width, int32_t height, double alongX, double alongY, double alongReach);

// The first of `offsets` at which `box` is free in `grid` and, but for its own place (the
// first offset), lies within `within` when that is not empty; none (−1) when none is.
int FirstFreeOffset(const LabelGrid& grid, const LabelBox& box, const std::vector<LabelOffset>& offsets,
                    const LabelBox& within = {});

// The point of `box` nearest to (x, y): where a leader from that point meets the box.
void NearestPointOf(const LabelBox& box, int32_t x, int32_t y, int32_t& outX, int32_t& outY);
