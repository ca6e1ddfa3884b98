// SPDX-License-Identifier: MIT
#include "dimension/HullTangentSearch.h"

#include "dimension/ConvexHull.h"

#include <algorithm>
#include <numeric>
#include <tuple>

// Why the hull search gives the exhaustive search's records exactly:
//
// With coordinates below 2^24 in magnitude, the double-precision side test
// errs by less than 1 / |Q.x − P.x| rows, while a point off the line through P
// and Q lies at least that far from it. So the double test gives every point
// off the line its exact side; only points exactly on the line can come out
// as 0, +1 or −1 depending on rounding.
//
// An accepted pair (P, Q) therefore has every point of each outline off the
// line on one side of it: the line supports both hulls, and touches each hull
// in a corner. All such lines are lines through a corner of one hull and a
// corner of the other. For each of them only the pairs of outline points that
// lie exactly on it can be accepted, and those are decided by the double test
// over the points on the line, together with the exact side of the rest.

namespace {

constexpr int64_t kExactLimit = int64_t{1} << 24;

bool WithinExactLimit(const std::vector<PixelPos>& points)
{
    return std::all_of(points.begin(), points.end(), [](PixelPos p) {
        return p.row > -kExactLimit && p.row < kExactLimit && p.x > -kExactLimit && p.x < kExactLimit;
    });
}

std::vector<PixelPos> SortedDistinct(const std::vector<PixelPos>& points)
{
    std::vector<PixelPos> sorted(points);
    std::sort(sorted.begin(), sorted.end(), XThenRowLess);
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

bool ShareAPoint(const std::vector<PixelPos>& a, const std::vector<PixelPos>& b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) return true;
        if (XThenRowLess(a[i], b[j])) ++i;
        else ++j;
    }
    return false;
}

// A line in lowest terms: direction (dx, drow) with dx > 0, or dx = 0 and
// drow > 0, and offset dx × row − drow × x of its points.
struct Line {
    int64_t dx = 0;
    int64_t drow = 0;
    int64_t offset = 0;
    int64_t x = 0;  // the column of a vertical line
    bool operator<(const Line& o) const { return std::tie(dx, drow, offset) < std::tie(o.dx, o.drow, o.offset); }
    bool operator==(const Line& o) const { return dx == o.dx && drow == o.drow && offset == o.offset; }
};

Line LineThrough(PixelPos u, PixelPos v)
{
    Line line;
    line.dx = static_cast<int64_t>(v.x) - u.x;
    line.drow = static_cast<int64_t>(v.row) - u.row;
    const int64_t g = std::gcd(line.dx, line.drow);
    line.dx /= g;
    line.drow /= g;
    if (line.dx < 0 || (line.dx == 0 && line.drow < 0)) {
        line.dx = -line.dx;
        line.drow = -line.drow;
    }
    line.offset = line.dx * u.row - line.drow * u.x;
    line.x = u.x;
    return line;
}

// The side the search gives a point off the line: +1 above a non-vertical
// line (greater row) or right of a vertical one; 0 exactly on it.
int ExactSide(const Line& line, PixelPos r)
{
    if (line.dx == 0) return r.x > line.x ? 1 : (r.x < line.x ? -1 : 0);
    const int64_t c = line.dx * r.row - line.drow * r.x - line.offset;
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

// The positions of an outline's points on the line, in list order, and the
// side of all the others (0 when there are none). False when points lie on
// both sides.
bool Contacts(const Line& line, const std::vector<PixelPos>& outline, std::vector<int32_t>& on, int& side)
{
    side = 0;
    for (size_t k = 0; k < outline.size(); ++k) {
        const int s = ExactSide(line, outline[k]);
        if (s == 0) {
            on.push_back(static_cast<int32_t>(k));
        } else if (side == 0) {
            side = s;
        } else if (s != side) {
            return false;
        }
    }
    return true;
}

// Combines the double-test sides of the points on the line with the side of
// the points off it; false when they disagree.
bool OutlineSide(PixelPos p, PixelPos q, const std::vector<PixelPos>& outline, const std::vector<int32_t>& on,
                 int offLineSide, int& side)
{
    side = offLineSide;
    for (int32_t k : on) {
        const int s = LineSide(p, q, outline[static_cast<size_t>(k)]);
        if (s == 0) continue;
        if (side == 0) side = s;
        else if (s != side) return false;
    }
    return true;
}

// Any of the points on[from, to) testing 0 rejects the pair.
bool NoneOnLine(PixelPos p, PixelPos q, const std::vector<PixelPos>& outline, const std::vector<int32_t>& on,
                size_t from, size_t to)
{
    for (size_t k = from; k < to; ++k) {
        if (LineSide(p, q, outline[static_cast<size_t>(on[k])]) == 0) return false;
    }
    return true;
}

// The first pairs, in loop order, that the exhaustive search accepts on one
// supporting line.
void AcceptedOnLine(const std::vector<PixelPos>& a, const std::vector<PixelPos>& b, const std::vector<int32_t>& onA,
                    int sideOffA, const std::vector<int32_t>& onB, int sideOffB, std::vector<TouchPair>& found)
{
    int accepted = 0;
    for (size_t i = 0; i < onA.size(); ++i) {
        const PixelPos p = a[static_cast<size_t>(onA[i])];
        for (size_t j = 0; j < onB.size(); ++j) {
            const PixelPos q = b[static_cast<size_t>(onB[j])];
            // The cheap rejections first: a point on the line before P, and
            // one before Q (after Q on a vertical line).
            if (!NoneOnLine(p, q, a, onA, 0, i)) continue;
            const bool vertical = q.x == p.x;
            if (vertical ? !NoneOnLine(p, q, b, onB, j + 1, onB.size()) : !NoneOnLine(p, q, b, onB, 0, j)) continue;
            int sideA = 0;
            int sideB = 0;
            if (!OutlineSide(p, q, a, onA, sideOffA, sideA)) continue;
            if (!OutlineSide(p, q, b, onB, sideOffB, sideB)) continue;
            found.push_back({onA[i], onB[j], sideA * sideB == -1 ? 0 : 1});
            if (++accepted == kMaxTangentsPerPair) return;
        }
    }
}

}  // namespace

bool HullTangentSearch(const std::vector<PixelPos>& a, const std::vector<PixelPos>& b, std::vector<TouchPair>& found)
{
    if (!WithinExactLimit(a) || !WithinExactLimit(b)) return false;
    const std::vector<PixelPos> sortedA = SortedDistinct(a);
    const std::vector<PixelPos> sortedB = SortedDistinct(b);
    if (ShareAPoint(sortedA, sortedB)) return false;
    const std::vector<PixelPos> hullA = ConvexHullVertices(sortedA);
    const std::vector<PixelPos> hullB = ConvexHullVertices(sortedB);

    std::vector<Line> lines;
    for (size_t ka = 0; ka < hullA.size(); ++ka) {
        for (size_t kb = 0; kb < hullB.size(); ++kb) {
            if (HullSupportedAt(hullA, ka, hullB[kb]) && HullSupportedAt(hullB, kb, hullA[ka]))
                lines.push_back(LineThrough(hullA[ka], hullB[kb]));
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());

    std::vector<TouchPair> candidates;
    for (const Line& line : lines) {
        std::vector<int32_t> onA;
        std::vector<int32_t> onB;
        int sideOffA = 0;
        int sideOffB = 0;
        if (!Contacts(line, a, onA, sideOffA) || !Contacts(line, b, onB, sideOffB)) continue;
        AcceptedOnLine(a, b, onA, sideOffA, onB, sideOffB, candidates);
    }
    // Each line yields its first pairs in loop order; the search's records are
    // the first four of all of them in that order.
    std::sort(candidates.begin(), candidates.end(),
              [](const TouchPair& u, const TouchPair& v) { return std::tie(u.p, u.q) < std::tie(v.p, v.q); });
    if (candidates.size() > kMaxTangentsPerPair) candidates.resize(kMaxTangentsPerPair);
    found = std::move(candidates);
    return true;
}
