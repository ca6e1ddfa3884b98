// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "document/LeftOutObjects.h"
#include "document/ObjectList.h"
#include "document/ObjectSteps.h"
#include "document/ObjectViews.h"

// The segmentation parameters, in the order files store them.
struct SegmentationParams {
    int32_t grayMax = 255;
    int32_t grayMin = 180;
    int32_t areaMax = 10000;
    int32_t areaMin = 0;
    int32_t perimeterMax = 10000;
    int32_t perimeterMin = 0;
    bool operator==(const SegmentationParams& o) const
    {
        return grayMax == o.grayMax && grayMin == o.grayMin && areaMax == o.areaMax && areaMin == o.areaMin &&
               perimeterMax == o.perimeterMax && perimeterMin == o.perimeterMin;
    }
};

// The holes that the fill step filled in one object.
struct FilledHoles {
    int32_t area = 0;
    int32_t count = 0;
};

// The object set: the parameters, the objects of the last segmentation and how
// many its limits left out.
class CNum {
public:
    virtual ~CNum() = default;

    ObjectList objects;
    LeftOutObjects leftOut;
    ObjectSteps steps;                // the optional steps the next segmentation runs
    StepCounts stepCounts;            // what they did in the last one
    std::vector<FilledHoles> filled;  // with fill holes: each object's, by index
    SegmentationParams params;        // the limits the next segmentation applies

    void ClearObjects()
    {
        objects.clear();
        leftOut = {};
        stepCounts = {};
        filled.clear();
    }
    const SegmentationParams& Params() const { return params; }
    void SetParams(const SegmentationParams& p) { params = p; }
};
