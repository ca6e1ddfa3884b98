// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "measures/ShapeMeasures.h"

// An object that fits a box of 8 × 8 pixels as its shape alone: its pixels as a mask
// (bit 8 × row + column, counted from the box's lower left corner), the box's size
// and the object's perimeter. Every measure but those of the object's place in the
// image (bboxX, bboxY, touchesEdge) follows from that.
struct SmallShape {
    uint64_t mask = 0;
    uint32_t size = 0;  // width, height and perimeter packed; 0 for no shape
    bool operator==(const SmallShape& o) const { return mask == o.mask && size == o.size; }
};

// The shape of `object`, or one with size 0 when it doesn't fit 8 × 8 pixels, has no
// runs, or has runs of one row that overlap or touch. `minRow` and `minX` get the
// box's lower left pixel.
SmallShape SmallShapeOf(const CRally& object, int32_t& minRow, int32_t& minX);

// The measures of the small shapes met lately. Images of many small objects (specks,
// noise, fine particles) hold few different shapes, and looking one up costs a small
// part of measuring it.
class SmallShapeMemory {
public:
    // The measures kept for `shape`, or null.
    const ShapeMeasures* Find(const SmallShape& shape) const;
    // Keeps the measures of `shape`, in place of those of a shape in the same slot.
    void Keep(const SmallShape& shape, const ShapeMeasures& measures);

private:
    struct Slot {
        SmallShape shape;
        ShapeMeasures measures;
    };
    static constexpr size_t kSlots = 4096;
    static size_t SlotOf(const SmallShape& shape);
    std::vector<Slot> slots_;  // made at the first Keep
};

// The measures of `object` from `memory` when its shape is known there, else measured
// and kept: the same values as MeasureShape's either way.
ShapeMeasures MeasureShapeRemembered(const CRally& object, int32_t width, int32_t height, ShapeScratch& scratch,
                                     SmallShapeMemory& memory);
