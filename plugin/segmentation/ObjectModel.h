// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "segmentation/LargeBlockAllocator.h"
#include "segmentation/PixelList.h"

// A list of pixel positions with a few numbers beside it: one run of an
// object's pixels, or (using only the pixel list) an object's outline.
class CLine final {
public:
    CLine() = default;
    // A run of `row` from firstX to lastX, joined to the object at objectPos.
    CLine(int32_t runRow, int32_t runFirstX, int32_t runLastX, int32_t runObjectPos) noexcept
        : pixels(PixelList::Run(runRow, runFirstX, static_cast<uint32_t>(runLastX - runFirstX + 1))), joined(1),
          row(runRow), lastX(runLastX), firstX(runFirstX), objectPos(runObjectPos),
          runPerimeter(2 * (runLastX - runFirstX) + 4)
    {
    }
    CLine(const CLine&) = default;
    CLine(CLine&&) noexcept = default;  // growing arrays of runs move their pixel lists
    CLine& operator=(const CLine&) = default;
    CLine& operator=(CLine&&) noexcept = default;
    virtual ~CLine() = default;

    PixelList pixels;    // a run's pixels are computed from its row and columns
    int32_t joined = 0;  // 1 once the run has joined an object
    int32_t row = 0;
    int32_t lastX = 0;  // note: last x stands before first x
    int32_t firstX = 0;
    int32_t objectPos = 0;     // working data of the extraction
    int32_t runPerimeter = 0;  // 2 × (last x − first x) + 4
};

// An object's runs: a sequence of CLine whose large blocks come in huge pages.
using RunVector = std::vector<CLine, LargeBlockAllocator<CLine>>;

// One 8-connected object.
class CRally {
public:
    CRally() = default;
    CRally(const CRally&) = default;
    CRally(CRally&&) noexcept = default;  // growing object lists move, not copy, their runs
    CRally& operator=(const CRally&) = default;
    CRally& operator=(CRally&&) noexcept = default;
    virtual ~CRally() = default;

    RunVector runs;         // together they hold every pixel once
    CLine outline;          // its pixel list is the outline point list
    int32_t perimeter = 0;  // unit edges between the object and the outside
    int32_t area = 0;
    int32_t overlapCount = 0;  // columns shared by touching runs
    int32_t centreRow = 0;
    int32_t centreX = 0;
    int32_t objectIndex = 0;  // position in the object list
};

// The segmentation parameters, in the order files store them.
struct SegmentationParams {
    int32_t grayMax = 255;
    int32_t grayMin = 180;
    // Area and perimeter limits are inclusive at both ends.
    int32_t areaMax = 10000;
    int32_t areaMin = 0;
    int32_t perimeterMax = 10000;
    int32_t perimeterMin = 0;
    bool operator==(const SegmentationParams& o) const
    {
        // A field added to the struct must be compared here too, or differing parameters would
        // count as equal.
        return grayMax == o.grayMax && grayMin == o.grayMin && areaMax == o.areaMax && areaMin == o.areaMin &&
               perimeterMax == o.perimeterMax && perimeterMin == o.perimeterMin;
    }
};

// The object set: the parameters and the objects of the last segmentation.
class CNum {
public:
    virtual ~CNum() = default;

    std::vector<CRally> objects;
    int32_t grayMax = 255;
    int32_t grayMin = 180;
    int32_t areaMax = 10000;
    int32_t areaMin = 0;
    int32_t perimeterMax = 10000;
    int32_t perimeterMin = 0;

    // Drops the objects only; the parameters stay as they are.
    void ClearObjects() { objects.clear(); }
    // The values are matched by position, so they must stand in SegmentationParams' field order,
    // each maximum before its minimum.
    SegmentationParams Params() const { return {grayMax, grayMin, areaMax, areaMin, perimeterMax, perimeterMin}; }
    // Leaves the object list untouched, so it still holds the result of the earlier parameters
    // until it is replaced.
    void SetParams(const SegmentationParams& p)
    {
        grayMax = p.grayMax;
        grayMin = p.grayMin;
        areaMax = p.areaMax;
        areaMin = p.areaMin;
        perimeterMax = p.perimeterMax;
        perimeterMin = p.perimeterMin;
    }
};
