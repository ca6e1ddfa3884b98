// SPDX-License-Identifier: MIT
#include "segmentation/Segment.h"

#include "segmentation/GrayMask.h"
#include "segmentation/ObjectExtraction.h"

#include <new>

SegmentOutcome Segment(CNum& set, ImageDescriptor descriptor)
{
    if (LimitsInverted(set.Params())) return {SegmentResult::LimitsInverted, {}};
    const ImageMaskRows rows(descriptor, set.grayMin, set.grayMax);
    if (!rows.Usable()) {
        set.ClearObjects();
        return {SegmentResult::Unusable, {}};
    }
    return ExtractInto(set, rows, descriptor.nWidth, descriptor.nHeight);
}

SegmentOutcome ExtractInto(CNum& set, const MaskRowSource& rows, int32_t width, int32_t height)
{
    SegmentOutcome outcome;
    try {
        set.objects = ExtractObjects(rows, width, height, set.Params(), 0, &outcome.leftOut);
    } catch (const std::bad_alloc&) {
        return {SegmentResult::OutOfMemory, {}};
    }
    set.leftOut = outcome.leftOut;
    return outcome;
}
