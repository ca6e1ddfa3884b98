// SPDX-License-Identifier: MIT
#pragma once
// The object extraction done literally: seed search from the start of the run
// list, one piece at a time, growing row by row over the following runs. Slow
// (runs × pieces) and plain; the oracle for the production extraction.
#include "document/ObjectModel.h"

#include <cstdint>
#include <vector>

struct ReferenceStats {
    int merges = 0;          // pieces merged into an earlier object
    int twoObjectJoins = 0;  // merged pieces that met a second earlier object
};

std::vector<ObjectParts> ReferenceExtraction(const uint8_t* mask, int32_t width, int32_t height,
                                             const SegmentationParams& limits, ReferenceStats* stats = nullptr);
