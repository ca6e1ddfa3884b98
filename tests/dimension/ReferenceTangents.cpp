// SPDX-License-Identifier: MIT
#include "dimension/ReferenceTangents.h"

namespace {

// Finds common tangents of two outlines by brute force, trying the line through each point of the
// first and each point of the second. SideOf tells whether a point lies above (1), below (-1) or
// on (0) that line, or right, left or on it when the line is vertical. A pair survives if neither
// outline has points on both sides and the tie rules pick it among collinear points. Survivors
// become records in loop order, up to four.
int SideOf(PixelPos p, PixelPos q, PixelPos r)
{
    if (q.x != p.x) {
        // The differences are taken in 64 bits so that distant int32 coordinates cannot overflow.
        // The double slope may be rounded, and the resulting side decisions are part of the
        // reference behaviour.
        const double slope = static_cast<double>(static_cast<int64_t>(q.row) - p.row) /
                             static_cast<double>(static_cast<int64_t>(q.x) - p.x);
        const double value = static_cast<double>(static_cast<int64_t>(r.x) - p.x) * slope + p.row;
        if (static_cast<double>(r.row) > value) return 1;
        if (static_cast<double>(r.row) < value) return -1;
        return 0;
    }
    if (r.x > p.x) return 1;
    if (r.x < p.x) return -1;
    return 0;
}

}  // namespace

// Appends to tangents without clearing it. The result is true only if this call added a record; an
// empty second outline leaves the inner loop idle and gives false.
bool ReferenceTangents(const CNum& objects, int32_t i, int32_t j, std::vector<TangentRecord>& tangents)
{
    const int64_t n = static_cast<int64_t>(objects.objects.size());
    if (i == j || i < 0 || j < 0 || i >= n || j >= n) return false;
    const CRally& oi = objects.objects[static_cast<size_t>(i)];
    const CRally& oj = objects.objects[static_cast<size_t>(j)];
    const std::vector<PixelPos> A = oi.outline.pixels.ToVector();
    const std::vector<PixelPos> B = oj.outline.pixels.ToVector();
    if (A.empty()) return false;

    int count = 0;
    for (size_t ip = 0; ip < A.size(); ++ip) {
        for (size_t iq = 0; iq < B.size(); ++iq) {
            const PixelPos P = A[ip];
            const PixelPos Q = B[iq];
            int outer = 1;
            const bool vertical = Q.x == P.x;
            bool rejected = false;

            int sideA = 0;
            for (size_t k = 0; k < A.size() && !rejected; ++k) {
                const int s = SideOf(P, Q, A[k]);
                // Of several points of A on the line, only the one with the lowest index may be
                // the touch point.
                if (s == 0 && k < ip) rejected = true;
                if (s != 0 && sideA == 0) sideA = s;
                if (s * sideA == -1) rejected = true;
            }
            int sideB = 0;
            for (size_t k = 0; k < B.size() && !rejected; ++k) {
                const int s = SideOf(P, Q, B[k]);
                if (s * sideB == -1) rejected = true;
                if (s == 0 && !vertical && k < iq) rejected = true;
                // In B the lowest index wins on a slanted line, but the highest on a vertical one.
                // With collinear points at indices 2 and 5, that means 2 or 5 respectively.
                if (s == 0 && vertical && k > iq) rejected = true;
                if (s != 0 && sideB == 0) sideB = s;
            }
            // Outlines on opposite sides make an inner tangent. An outline lying wholly on the
            // line has side 0, so the product is 0 and the tangent counts as outer.
            if (sideA * sideB == -1) outer = 0;
            if (rejected) continue;

            TangentRecord r;
            r.firstCentreX = oi.centreX;
            r.firstCentreRow = oi.centreRow;
            r.secondCentreX = oj.centreX;
            r.secondCentreRow = oj.centreRow;
            r.firstTouchX = P.x;
            r.firstTouchRow = P.row;
            r.secondTouchX = Q.x;
            r.secondTouchRow = Q.row;
            r.outer = outer;
            r.firstIndex = i;
            r.secondIndex = j;
            tangents.push_back(r);
            if (++count == 4) return true;
        }
    }
    return count > 0;
}
