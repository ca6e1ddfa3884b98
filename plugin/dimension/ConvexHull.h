// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/ObjectModel.h"

// Exact integer geometry in the (x, row) plane.

// (a − o) × (b − o): positive when b lies counter-clockwise of a seen from o.
inline int64_t Cross(PixelPos o, PixelPos a, PixelPos b)
{
    return (static_cast<int64_t>(a.x) - o.x) * (static_cast<int64_t>(b.row) - o.row) -
           (static_cast<int64_t>(a.row) - o.row) * (static_cast<int64_t>(b.x) - o.x);
}

// Orders by x, then row: the order ConvexHullVertices expects.
inline bool XThenRowLess(PixelPos u, PixelPos v) { return u.x != v.x ? u.x < v.x : u.row < v.row; }

// The corners of the convex hull of `sorted` (ordered by XThenRowLess, without
// repeats), counter-clockwise, without points inside its edges: one corner for
// a single point, the two ends for collinear points. Coordinates must stay
// below 2^30 in magnitude so the cross products are exact.
std::vector<PixelPos> ConvexHullVertices(const std::vector<PixelPos>& sorted);

// Whether the line through hull corner k and the point w leaves the whole hull
// on one closed side of it (w differs from the corner).
bool HullSupportedAt(const std::vector<PixelPos>& hull, size_t k, PixelPos w);
