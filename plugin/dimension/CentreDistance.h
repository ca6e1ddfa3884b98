// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "document/DimensionModel.h"
#include "document/ObjectModel.h"

// The object lookup: objects in list order, their pixel lists in order, the
// first pixel equal to (row, x) wins. Only an object's own pixels count. On a
// miss nothing is written.
bool FindObjectCentreAt(const CNum& objects, int32_t row, int32_t x, int32_t& centreRow, int32_t& centreX);
// The object number is the object's position in the list plus 1.
bool FindObjectNumberAt(const CNum& objects, int32_t row, int32_t x, int32_t& number);

// Appends the centre of the object under the picked image point (y from the
// top row) to the last chain, unless it repeats that chain's last centre or
// the point lies on no object. True when an element was appended.
bool AppendChainElement(const CNum& objects, DimensionModel& model, int32_t imageHeight, int32_t pickedX,
                        int32_t pickedY);

// Rebuilds both lists from what a measurement file keeps, on a freshly built
// object list; the caller has cleared the lists. Repeated tangent pairs are
// settled so that writing the result stores the same entries again.
void RebuildDimensions(const CNum& objects, DimensionModel& model, int32_t imageHeight,
                       const std::vector<TangentPair>& pairs, const std::vector<StoredChain>& chains);
