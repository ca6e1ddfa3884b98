// SPDX-License-Identifier: MIT
#include "segmentation/Segment.h"

#include "segmentation/GrayMask.h"
#include "segmentation/ObjectExtraction.h"

#include <new>

// Checks the limits before the image, so inverted limits keep the old objects even when the image
// is unusable; then builds the new list in one call.
SegmentResult Segment(CNum& set, ImageDescriptor descriptor)
{
    if (LimitsInverted(set.Params())) return SegmentResult::LimitsInverted;
    const ImageMaskRows rows(descriptor, set.grayMin, set.grayMax);
    if (!rows.Usable()) {
        set.ClearObjects();
        return SegmentResult::Unusable;
    }
    try {
        // The assignment happens after ExtractObjects has returned, so running out of memory
        // during extraction leaves the old list in place.
        set.objects = ExtractObjects(rows, descriptor.nWidth, descriptor.nHeight, set.Params());
    } catch (const std::bad_alloc&) {
        return SegmentResult::OutOfMemory;
    }
    return SegmentResult::Segmented;
}
