// SPDX-License-Identifier: MIT
#pragma once
#include "image/CBaseDib.h"
#include "segmentation/ObjectModel.h"

enum class SegmentResult {
    Segmented,       // the object list holds the objects found (maybe none)
    LimitsInverted,  // a minimum above its maximum: nothing happened
    Unusable,        // no pixel data, or data that can't be segmented: the list is empty
    OutOfMemory,     // the objects didn't fit in memory: the previous objects stay
};

// Thresholds the image with the set's gray window and replaces the set's object
// list by the objects found, kept within the area and perimeter limits.
//
// In this order:
// - any minimum above its maximum: nothing happens, the previous objects stay;
// - a descriptor without pixel data (or whose rows or colour table don't lie inside
//   its block), an image of more than 2^31 - 1 pixels or a bit count other than 1,
//   4, 8 and 24: the list is emptied;
// - otherwise the new list replaces the previous one; when memory runs out before
//   it is complete, the previous objects stay and the result says so.
SegmentResult Segment(CNum& set, ImageDescriptor descriptor);

// A minimum above its maximum: Segment leaves the objects as they are.
inline bool LimitsInverted(const SegmentationParams& p)
{
    return p.grayMax < p.grayMin || p.areaMax < p.areaMin || p.perimeterMax < p.perimeterMin;
}
