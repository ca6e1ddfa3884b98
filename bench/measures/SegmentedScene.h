// SPDX-License-Identifier: MIT
#pragma once
// A benchmark scene segmented with nothing filtered out: every object kept.
#include "segmentation/BenchImages.h"
#include "segmentation/Segment.h"

#include <climits>

inline CNum SegmentedScene(const BenchImage& image)
{
    CNum set;
    set.params.grayMin = image.grayMin;
    set.params.grayMax = image.grayMax;
    set.params.areaMin = set.params.perimeterMin = 0;
    set.params.areaMax = set.params.perimeterMax = INT32_MAX;
    Segment(set, image.descriptor);
    return set;
}
