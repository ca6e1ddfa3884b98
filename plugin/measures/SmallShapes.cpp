// SPDX-License-Identifier: MIT
#include "measures/SmallShapes.h"

#include <algorithm>
#include <climits>

// Saves measuring a small object again when one with the same pixels and perimeter has been
// measured before. SmallShapeOf turns the object's runs into a key, and MeasureShapeRemembered
// looks that key up in the memory, measuring and keeping the result on a miss. The memory is a
// fixed table with one entry per slot, so a newer shape simply replaces an older one that hashes
// alike. An object without a key is measured directly and leaves no trace in the table.
SmallShape SmallShapeOf(const CRally& object, int32_t& minRow, int32_t& minX)
{
    SmallShape shape;
    const size_t count = object.runs.size();
    // A row of 8 pixels holds at most 4 runs.
    if (count == 0 || count > 32) return shape;
    const RunRecord* runs = object.runs.records();
    int32_t lowRow = INT32_MAX, highRow = INT32_MIN, left = INT32_MAX, right = INT32_MIN;
    for (size_t i = 0; i < count; ++i) {
        lowRow = std::min(lowRow, runs[i].row);
        highRow = std::max(highRow, runs[i].row);
        left = std::min(left, runs[i].firstX);
        right = std::max(right, runs[i].lastX);
    }
    const int64_t width = static_cast<int64_t>(right) - left + 1, height = static_cast<int64_t>(highRow) - lowRow + 1;
    if (width > 8 || height > 8 || object.perimeter < 0 || object.perimeter > 0xffff) return shape;
    uint64_t mask = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t length = static_cast<uint32_t>(runs[i].lastX - runs[i].firstX + 1);
        const uint32_t row = static_cast<uint32_t>(runs[i].row - lowRow);
        // A run from column 2 to column 4 has length 3 and gives 0b111 << 2 = 0b11100.
        const uint32_t bits = ((1u << length) - 1) << (runs[i].firstX - left);
        // The measures follow from the pixels only for whole runs: none that overlap
        // or touch another of the same row.
        const uint32_t taken = static_cast<uint32_t>(mask >> (8 * row)) & 0xffu;
        // The shifts add the columns on either side. With columns 2 to 4 taken, a run starting at
        // column 5 meets column 4 through `bits >> 1` and is refused.
        if (taken & (bits | bits << 1 | bits >> 1)) return shape;
        mask |= uint64_t{bits} << (8 * row);
    }
    shape.mask = mask;
    // Width and height go up to 8 and take four bits each, the perimeter the sixteen above them.
    // Width 3, height 2 and perimeter 10 give 3 + 32 + 2560 = 2595.
    shape.size = static_cast<uint32_t>(width) | static_cast<uint32_t>(height) << 4 |
                 static_cast<uint32_t>(object.perimeter) << 8;
    minRow = lowRow;
    minX = left;
    return shape;
}

size_t SmallShapeMemory::SlotOf(const SmallShape& shape)
{
    // The packed size fills 24 bits, so a shift by 40 puts it at the very top of the word.
    uint64_t h = (shape.mask ^ (uint64_t{shape.size} << 40)) * 0x9e3779b97f4a7c15u;
    // The slot comes from the low 12 bits alone (4096 slots), so the higher bits are folded down
    // into them first.
    h ^= h >> 29;
    return static_cast<size_t>(h % kSlots);
}

const ShapeMeasures* SmallShapeMemory::Find(const SmallShape& shape) const
{
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(shape)];
    // Different shapes can share a slot, so only the full comparison decides. A slot not yet
    // filled has size 0, which MeasureShapeRemembered never looks up.
    return slot.shape == shape ? &slot.measures : nullptr;
}

void SmallShapeMemory::Keep(const SmallShape& shape, const ShapeMeasures& measures)
{
    if (slots_.empty()) slots_.resize(kSlots);
    Slot& slot = slots_[SlotOf(shape)];
    slot.shape = shape;
    slot.measures = measures;
}

ShapeMeasures MeasureShapeRemembered(const CRally& object, int32_t width, int32_t height, ShapeScratch& scratch,
                                     SmallShapeMemory& memory)
{
    int32_t minRow = 0, minX = 0;
    const SmallShape shape = SmallShapeOf(object, minRow, minX);
    if (shape.size == 0) return MeasureShape(object, width, height, scratch);
    if (const ShapeMeasures* known = memory.Find(shape)) {
        ShapeMeasures m = *known;
        const int32_t maxRow = minRow + m.bboxHeight - 1, maxX = minX + m.bboxWidth - 1;
        // The kept measures carry the place of the object they were taken from, so these three are
        // worked out anew. Rows count from the bottom but bboxY from the top: minRow 10 and
        // bboxHeight 5 in an image 100 high give maxRow 14 and bboxY 85.
        m.bboxX = minX;
        m.bboxY = height - 1 - maxRow;
        m.touchesEdge = minX == 0 || minRow == 0 || maxX == width - 1 || maxRow == height - 1;
        return m;
    }
    const ShapeMeasures m = MeasureShape(object, width, height, scratch);
    memory.Keep(shape, m);
    return m;
}
