// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "segmentation/ObjectModel.h"

// The second stage of the segmentation: the objects of a mask (W × H bytes, 0 an
// object pixel, 255 background, row 0 the bottom image row), with their values,
// kept when area and perimeter lie within the limits (inclusive), numbered, and
// with their outlines. The order of objects, runs and outline points is that of
// growing pieces upwards from the first free run (see RunGrouping.h).
std::vector<CRally> ExtractObjects(const uint8_t* mask, int32_t width, int32_t height,
                                   const SegmentationParams& limits);
