// SPDX-License-Identifier: MIT
#include "segmentation/Segment.h"

#include "segmentation/GrayMask.h"
#include "segmentation/ObjectExtraction.h"

#include <new>

void Segment(CNum& set, ImageDescriptor descriptor)
{
    if (LimitsInverted(set.Params())) return;
    set.ClearObjects();
    try {
        const GrayMask mask = BuildGrayMask(descriptor, set.grayMin, set.grayMax);
        if (!mask) return;
        set.objects = ExtractObjects(mask.bytes.get(), mask.width, mask.height, set.Params());
    } catch (const std::bad_alloc&) {
        set.ClearObjects();  // an image too large for memory has no objects
    }
}
