// SPDX-License-Identifier: MIT
#include "dimension/TangentSides.h"

namespace {

// Walks one outline against the line through P and Q. `zeroRejects(k)` says
// whether a point at position k that lies on the line rejects the pair.
template <typename ZeroRejects>
bool WalkOutline(const std::vector<PixelPos>& points, PixelPos p, PixelPos q, ZeroRejects zeroRejects, int& side)
{
    // Stays 0 when every point lies on the line, so the caller can tell an outline with no side
    // from one with side 1 or -1.
    side = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        const int s = LineSide(p, q, points[k]);
        if (s == 0) {
            if (zeroRejects(k)) return false;
        } else if (side == 0) {
            side = s;
        } else if (s != side) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Pairs are tried by position in a, then in b, so the result is already in the order into which
// HullTangentSearch sorts its candidates. An empty outline gives an empty result.
std::vector<TouchPair> ExhaustiveTangentSearch(const std::vector<PixelPos>& a, const std::vector<PixelPos>& b)
{
    std::vector<TouchPair> found;
    for (size_t ip = 0; ip < a.size(); ++ip) {
        for (size_t iq = 0; iq < b.size(); ++iq) {
            const PixelPos p = a[ip];
            const PixelPos q = b[iq];
            const bool vertical = q.x == p.x;
            int sideA = 0;
            int sideB = 0;
            // Of several points of a on the line, only the earliest can stand as P. The strict
            // comparison keeps P from rejecting itself.
            if (!WalkOutline(
                    a, p, q, [&](size_t k) { return k < ip; }, sideA))
                continue;
            if (!WalkOutline(
                    b, p, q, [&](size_t k) { return vertical ? k > iq : k < iq; }, sideB))
                continue;
            // Sides 1 and -1 multiply to -1, an inner tangent (0). Equal sides, or a side of 0,
            // count as outer.
            const int32_t outer = sideA * sideB == -1 ? 0 : 1;
            found.push_back({static_cast<int32_t>(ip), static_cast<int32_t>(iq), outer});
            if (found.size() == kMaxTangentsPerPair) return found;
        }
    }
    return found;
}
