// SPDX-License-Identifier: MIT
#pragma once
#include "image/CBaseDib.h"
#include "segmentation/ObjectModel.h"

// Thresholds the image with the set's gray window and replaces the set's object
// list by the objects found, kept within the area and perimeter limits.
//
// In this order:
// - any minimum above its maximum: nothing happens, the previous objects stay;
// - the object list is emptied;
// - a descriptor without pixel data (or whose rows or colour table don't lie inside
//   its block), an image of more than 2^31 - 1 pixels, a bit count other than 1, 4,
//   8 and 24, or a failed allocation: the list stays empty.
void Segment(CNum& set, ImageDescriptor descriptor);

// A minimum above its maximum: Segment leaves the objects as they are.
inline bool LimitsInverted(const SegmentationParams& p)
{
    return p.grayMax < p.grayMin || p.areaMax < p.areaMin || p.perimeterMax < p.perimeterMin;
}
