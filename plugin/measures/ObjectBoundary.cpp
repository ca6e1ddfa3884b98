// SPDX-License-Identifier: MIT
#include "measures/ObjectBoundary.h"

#include <algorithm>
#include <climits>

namespace {

struct Span {
    int32_t y, first, last;  // image row from the top, columns
    bool operator<(const Span& o) const { return y != o.y ? y < o.y : first < o.first; }
};

// A straight piece of boundary with the object on its left (y pointing up).
struct Edge {
    PixelCorner from, to;
};

bool StartsBefore(const Edge& a, const Edge& b)
{
    return a.from.y != b.from.y ? a.from.y < b.from.y : a.from.x < b.from.x;
}

// The parts of [first, last] that no span of `row` (sorted, disjoint) covers.
template <class Emit>
void Uncovered(int32_t first, int32_t last, const Span* row, const Span* rowEnd, Emit emit)
{
    int32_t x = first;
    for (const Span* s = row; s != rowEnd && x <= last; ++s) {
        if (s->last < x) continue;
        if (s->first > last) break;
        if (s->first > x) emit(x, s->first - 1);
        x = std::max(x, s->last + 1);
    }
    if (x <= last) emit(x, last);
}

int Sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

int64_t TwiceRingArea(const CornerRing& ring)
{
    int64_t sum = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        sum += int64_t(ring[i].x) * ring[i + 1].y - int64_t(ring[i + 1].x) * ring[i].y;
    return sum;
}

std::vector<CornerRing> ObjectBoundaryRings(const CRally& object, int32_t imageHeight)
{
    std::vector<Span> spans;
    spans.reserve(object.runs.size());
    for (size_t i = 0; i < object.runs.size(); ++i) {
        const RunRecord& r = object.runs.records()[i];
        spans.push_back({imageHeight - 1 - r.row, r.firstX, r.lastX});
    }
    std::sort(spans.begin(), spans.end());
    auto rowOf = [&](int32_t y) {
        const auto begin = std::lower_bound(spans.begin(), spans.end(), Span{y, INT32_MIN, 0});
        const auto end = std::lower_bound(begin, spans.end(), Span{y + 1, INT32_MIN, 0});
        return std::make_pair(spans.data() + (begin - spans.begin()), spans.data() + (end - spans.begin()));
    };

    // Every straight piece: the sides at run ends, and the parts of a run's top and
    // bottom sides that the rows above and below leave open.
    std::vector<Edge> edges;
    for (size_t i = 0; i < spans.size();) {
        const int32_t y = spans[i].y;
        const auto above = rowOf(y - 1), here = rowOf(y), below = rowOf(y + 1);
        for (const Span* s = here.first; s != here.second; ++s) {
            edges.push_back({{s->first, y + 1}, {s->first, y}});
            edges.push_back({{s->last + 1, y}, {s->last + 1, y + 1}});
            Uncovered(s->first, s->last, above.first, above.second, [&](int32_t a, int32_t b) {
                edges.push_back({{a, y}, {b + 1, y}});
            });
            Uncovered(s->first, s->last, below.first, below.second, [&](int32_t a, int32_t b) {
                edges.push_back({{b + 1, y + 1}, {a, y + 1}});
            });
        }
        i = static_cast<size_t>(here.second - spans.data());
    }
    std::sort(edges.begin(), edges.end(), StartsBefore);
    std::vector<char> used(edges.size(), 0);

    // The pieces leaving a corner: one, or two where two pixels meet only there.
    auto leaving = [&](PixelCorner c) {
        const Edge key{c, c};
        const auto first = std::lower_bound(edges.begin(), edges.end(), key, StartsBefore);
        return static_cast<size_t>(first - edges.begin());
    };

    std::vector<CornerRing> rings;
    for (size_t start = 0; start < edges.size(); ++start) {
        if (used[start]) continue;
        CornerRing ring;
        size_t e = start;
        size_t steps = 0;
        do {
            used[e] = 1;
            ring.push_back(edges[e].from);
            const PixelCorner at = edges[e].to;
            size_t next = leaving(at);
            // Of two ways on, the right turn keeps the two pixels of the corner together.
            if (next + 1 < edges.size() && edges[next + 1].from == at) {
                const int32_t dx = Sign(at.x - edges[e].from.x), dy = Sign(at.y - edges[e].from.y);
                const Edge& a = edges[next];
                const int32_t ax = Sign(a.to.x - a.from.x), ay = Sign(a.to.y - a.from.y);
                if (dx * ay - dy * ax > 0) ++next;  // `a` turns left
            }
            if (next >= edges.size() || !(edges[next].from == at)) break;  // cannot happen: rings close
            e = next;
        } while (e != start && ++steps < edges.size());
        // Only the corners where the boundary turns.
        CornerRing turns;
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const PixelCorner p = ring[(i + n - 1) % n], c = ring[i], q = ring[(i + 1) % n];
            const bool straight = (p.x == c.x && c.x == q.x) || (p.y == c.y && c.y == q.y);
            if (!straight) turns.push_back(c);
        }
        turns.push_back(turns.front());
        rings.push_back(std::move(turns));
    }
    // The outer ring first: the one with positive area (the first found, as a rule).
    const auto outer =
        std::find_if(rings.begin(), rings.end(), [](const CornerRing& r) { return TwiceRingArea(r) > 0; });
    if (outer != rings.end()) std::rotate(rings.begin(), outer, outer + 1);
    return rings;
}
