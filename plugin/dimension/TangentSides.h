// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/ObjectModel.h"

// A common tangent found by the search: the positions of its touch points in
// the two outline point lists and its outer flag.
struct TouchPair {
    int32_t p = 0;
    int32_t q = 0;
    int32_t outer = 1;
};

constexpr int kMaxTangentsPerPair = 4;

// The side of R relative to the line through P and Q, decided as the tangent
// search decides it: for a non-vertical line the slope in double precision and
// R's row against the line's row at R's column (+1 above, -1 below, 0 on it);
// for a vertical line R's column against P's. The rounding of this test, not
// exact geometry, decides which points count as lying on a line.
inline int LineSide(PixelPos p, PixelPos q, PixelPos r)
{
    if (q.x != p.x) {
        const double slope = static_cast<double>(static_cast<int64_t>(q.row) - p.row) /
                             static_cast<double>(static_cast<int64_t>(q.x) - p.x);
        const double lineRow = static_cast<double>(static_cast<int64_t>(r.x) - p.x) * slope + p.row;
        const double rowR = r.row;
        return rowR > lineRow ? 1 : (rowR < lineRow ? -1 : 0);
    }
    return r.x > p.x ? 1 : (r.x < p.x ? -1 : 0);
}

// The search as described, pair by pair in loop order, every point tested
// against every candidate line. Serves the cases the hull search leaves out.
std::vector<TouchPair> ExhaustiveTangentSearch(const std::vector<PixelPos>& a, const std::vector<PixelPos>& b);
