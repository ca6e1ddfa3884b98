// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "document/DimensionModel.h"
#include "document/ObjectModel.h"

// Appends the common tangents of the objects at positions i and j, found from
// their outline point lists: at most four records, in the order an exhaustive
// search over the touch-point pairs (P of i's outline, then Q of j's) finds
// them. False, and nothing appended, for a bad pair or when no line qualifies.
bool AddTangents(const CNum& objects, int32_t i, int32_t j, std::vector<TangentRecord>& tangents);

// The drawing skips a record whose outer flag equals the display choice:
// 0 shows outer tangents only, 1 inner ones only, anything else both.
inline bool TangentShown(const TangentRecord& record, int32_t tangentDisplay) { return record.outer != tangentDisplay; }
