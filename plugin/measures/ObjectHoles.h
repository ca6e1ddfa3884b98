// SPDX-License-Identifier: MIT
#pragma once
#include "document/ObjectModel.h"

#include <cstdint>
#include <vector>

// The holes of one object: background pixels that 4-connected background outside
// the object doesn't reach (other objects' pixels count as background), their number
// of pixels and of 4-connected groups.
struct ObjectHoleCount {
    int32_t area = 0;
    int32_t count = 0;
};

// `grid` is working room reused from object to object.
ObjectHoleCount CountHoles(const CRally& object, std::vector<uint8_t>& grid);
