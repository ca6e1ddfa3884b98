// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>

#include "document/LeftOutObjects.h"
#include "segmentation/MaskRows.h"
#include "document/ObjectModel.h"

// The second stage of the segmentation: the objects of a mask (W × H bytes, 0 an
// object pixel, 255 background, row 0 the bottom image row), with their values,
// kept when area and perimeter lie within the limits (inclusive), numbered, and
// with their outlines. The order of objects, runs and outline points is that of
// growing pieces upwards from the first free run (see PieceLabels.h and
// PieceGrouping.h).
//
// The rows are cut into `bands` bands (0: as many as the worker pool's threads can
// use) that the pool works on at once; the result is the same for every band count.
// Throws std::bad_alloc when memory runs out. `leftOut`, when given, gets how many
// objects the limits dropped.
ObjectList ExtractObjects(const MaskRowSource& rows, int32_t width, int32_t height, const SegmentationParams& limits,
                          size_t bands = 0, LeftOutObjects* leftOut = nullptr);
ObjectList ExtractObjects(const uint8_t* mask, int32_t width, int32_t height, const SegmentationParams& limits,
                          size_t bands = 0, LeftOutObjects* leftOut = nullptr);
