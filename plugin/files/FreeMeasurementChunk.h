// SPDX-License-Identifier: MIT
#pragma once
// The extension chunks of the free measurements ("FREE") and the gap dimensions
// ("GAPS").
//   FREE: count (8 bytes), then per measurement its kind (1 byte: 1 length,
//         2 polyline, 3 angle, 4 circle), its point count (8 bytes) and the points
//         as x and y doubles (IEEE 754, little-endian).
//   GAPS: count (8 bytes), then per gap its two object indices (signed 32-bit).
#include <cstdint>
#include <vector>

#include "dimension/FreeMeasurements.h"

struct GapPair {
    int32_t first = 0;
    int32_t second = 0;
    bool operator==(const GapPair& o) const { return first == o.first && second == o.second; }
};

std::vector<uint8_t> EncodeFreeMeasurements(const std::vector<FreeMeasurement>& measurements);
// False for a payload that isn't one (an unknown kind, a point count the kind can't
// have, a count the payload can't hold, bytes left over); `out` is then unchanged.
bool DecodeFreeMeasurements(const std::vector<uint8_t>& payload, std::vector<FreeMeasurement>& out);

std::vector<uint8_t> EncodeGapPairs(const std::vector<GapPair>& gaps);
bool DecodeGapPairs(const std::vector<uint8_t>& payload, std::vector<GapPair>& out);
