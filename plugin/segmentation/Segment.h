// SPDX-License-Identifier: MIT
#pragma once
#include "image/CBaseDib.h"
#include "segmentation/MaskRows.h"
#include "document/ObjectModel.h"

enum class SegmentResult {
    Segmented,       // the object list holds the objects found (maybe none)
    LimitsInverted,  // a minimum above its maximum: nothing happened
    Unusable,        // no pixel data, or data that can't be segmented: the list is empty
    OutOfMemory,     // the objects didn't fit in memory: the previous objects stay
};

// What a segmentation did, with the objects its limits left out (none unless
// Segmented). It compares with a SegmentResult as its `result`.
struct SegmentOutcome {
    SegmentResult result = SegmentResult::Segmented;
    LeftOutObjects leftOut;

    bool operator==(SegmentResult r) const { return result == r; }
    bool operator!=(SegmentResult r) const { return result != r; }
};

// Thresholds the image with the set's gray window and replaces the set's object
// list by the objects found, kept within the area and perimeter limits.
//
// In this order:
// - any minimum above its maximum: nothing happens, the previous objects stay;
// - a descriptor without pixel data (or whose rows or colour table don't lie inside
//   its block), an image of more than 2^31 - 1 pixels or a bit count other than 1,
//   4, 8 and 24: the list is emptied;
// - otherwise the new list replaces the previous one, and the set's `leftOut` the
//   previous counts; when memory runs out before it is complete, the previous
//   objects and counts stay and the result says so.
SegmentOutcome Segment(CNum& set, ImageDescriptor descriptor);
// The same with `limits` in place of the set's own, which stay as they are.
SegmentOutcome Segment(CNum& set, ImageDescriptor descriptor, const SegmentationParams& limits);

// The second stage of Segment for `rows` of a mask of width × height: replaces the
// set's objects and counts by those of the mask, or leaves them when memory runs out.
SegmentOutcome ExtractInto(CNum& set, const MaskRowSource& rows, int32_t width, int32_t height);
SegmentOutcome ExtractInto(CNum& set, const MaskRowSource& rows, int32_t width, int32_t height,
                           const SegmentationParams& limits);

// A minimum above its maximum: Segment leaves the objects as they are.
inline bool LimitsInverted(const SegmentationParams& p)
{
    return p.grayMax < p.grayMin || p.areaMax < p.areaMin || p.perimeterMax < p.perimeterMin;
}
