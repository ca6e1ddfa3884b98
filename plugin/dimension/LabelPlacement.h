// SPDX-License-Identifier: MIT
#pragma once
// Moving labels apart: each label is tried at its own place first, then a little along its
// line, then off it at growing distances (joined to its place by a leader); it takes the
// first place where it overlaps no label placed before it. The labels placed so far sit in
// a grid of square cells, so a look-up meets only the few boxes near the one tried.
#include <cstdint>
#include <unordered_map>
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
    // Boxes far larger than a cell (a reserved corner) are kept aside and tested each time.
    explicit LabelGrid(int32_t cell = 64) : cell_(cell > 0 ? cell : 64) {}
    void Add(const LabelBox& box);
    bool IsFree(const LabelBox& box) const;

private:
    int64_t CellKey(int64_t cx, int64_t cy) const { return (cx << 32) ^ (cy & 0xFFFFFFFF); }
    int32_t cell_;
    std::vector<LabelBox> boxes_;
    std::vector<uint32_t> large_;
    std::unordered_map<int64_t, std::vector<uint32_t>> cells_;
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
