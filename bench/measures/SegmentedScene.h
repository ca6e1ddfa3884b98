// SPDX-License-Identifier: MIT
#pragma once
// A benchmark scene segmented with nothing filtered out: every object kept.
#include "segmentation/BenchImages.h"
#include "segmentation/Segment.h"

#include <climits>

inline CNum SegmentedScene(const BenchImage& image)
{
    CNum set;
    set.grayMin = image.grayMin;
    set.grayMax = image.grayMax;
    set.areaMin = set.perimeterMin = 0;
    set.areaMax = set.perimeterMax = INT32_MAX;
    Segment(set, image.descriptor);
    return set;
}
