// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "dimension/TangentSides.h"

// The records of ExhaustiveTangentSearch, found through the convex hulls.
// Returns false, leaving `found` alone, when it can't promise the same result:
// outlines that share a point, or coordinates of 2^24 or more in magnitude.
bool HullTangentSearch(const std::vector<PixelPos>& a, const std::vector<PixelPos>& b, std::vector<TouchPair>& found);
