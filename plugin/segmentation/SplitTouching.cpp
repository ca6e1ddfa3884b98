// SPDX-License-Identifier: MIT
#include "segmentation/SplitTouching.h"

#include "segmentation/ObjectExtraction.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <numeric>

std::vector<float> DistanceMap(const uint8_t* mask, int32_t width, int32_t height)
{
    const int64_t w = width, h = height, far = w + h;
    // Per column: the distance to the nearest background pixel of the column (far
    // when it has none), then per row the lower envelope of the parabolas.
    std::vector<int64_t> g(static_cast<size_t>(w * h));
    for (int64_t x = 0; x < w; ++x) {
        int64_t d = far;
        for (int64_t y = 0; y < h; ++y) {
            d = mask[y * w + x] == 255 ? 0 : std::min(far, d + 1);
            g[static_cast<size_t>(y * w + x)] = d;
        }
        d = far;
        for (int64_t y = h - 1; y >= 0; --y) {
            d = mask[y * w + x] == 255 ? 0 : std::min(far, d + 1);
            int64_t& v = g[static_cast<size_t>(y * w + x)];
            v = std::min(v, d);
        }
    }
    std::vector<float> out(static_cast<size_t>(w * h));
    std::vector<int64_t> s(static_cast<size_t>(w)), t(static_cast<size_t>(w));
    for (int64_t y = 0; y < h; ++y) {
        const int64_t* row = g.data() + y * w;
        auto f = [&](int64_t x, int64_t i) { return (x - i) * (x - i) + row[i] * row[i]; };
        auto sep = [&](int64_t i, int64_t u) {
            return (u * u - i * i + row[u] * row[u] - row[i] * row[i]) / (2 * (u - i));
        };
        int64_t q = 0;
        s[0] = 0;
        t[0] = 0;
        for (int64_t u = 1; u < w; ++u) {
            while (q >= 0 && f(t[q], s[q]) > f(t[q], u)) --q;
            if (q < 0) {
                q = 0;
                s[0] = u;
            } else {
                const int64_t at = 1 + sep(s[q], u);
                if (at < w) {
                    ++q;
                    s[q] = u;
                    t[q] = at;
                }
            }
        }
        for (int64_t u = w - 1; u >= 0; --u) {
            const int64_t d2 = f(u, s[q]);
            out[static_cast<size_t>(y * w + u)] =
                mask[y * w + u] == 255 ? 0.0f : static_cast<float>(std::sqrt(static_cast<double>(d2)));
            if (u == t[q]) --q;
        }
    }
    return out;
}

namespace {

// How far the distance map of a digitised shape dips along a ridge that is flat in the
// shape itself: where the rounded boundary makes the shape a pixel narrower, the crest
// lies up to about 0.7 pixels lower (a ring 15 pixels wide: 8.00 against 7.28). A
// maximum must stand out by this much beyond the tolerance.
constexpr double kDigitisationDip = 0.75;

// The 8 neighbours of pixel i that lie inside the image.
template <class Visit>
void ForNeighbours(size_t i, size_t w, size_t n, Visit visit)
{
    const size_t x = i % w;
    const bool left = x > 0, right = x + 1 < w, down = i >= w, up = i + w < n;
    if (down) {
        if (left) visit(i - w - 1);
        visit(i - w);
        if (right) visit(i - w + 1);
    }
    if (left) visit(i - 1);
    if (right) visit(i + 1);
    if (up) {
        if (left) visit(i + w - 1);
        visit(i + w);
        if (right) visit(i + w + 1);
    }
}

size_t Root(std::vector<uint32_t>& parent, size_t a)
{
    while (parent[a] != a) a = parent[a] = parent[parent[a]];
    return a;
}

}  // namespace

namespace {

// SplitTouching on one connected object (or a box holding it and background only).
SplitOutcome SplitOne(uint8_t* mask, int32_t width, int32_t height, double tolerance)
{
    SplitOutcome outcome;
    const size_t w = static_cast<size_t>(width), n = w * static_cast<size_t>(height);
    if (n == 0) return outcome;
    const std::vector<float> dist = DistanceMap(mask, width, height);

    // Local maxima, highest first (ties by position, so the order is fixed).
    std::vector<uint32_t> candidates;
    for (size_t i = 0; i < n; ++i) {
        if (mask[i] != 0) continue;
        bool top = true;
        ForNeighbours(i, w, n, [&](size_t j) { top = top && dist[j] <= dist[i]; });
        if (top) candidates.push_back(static_cast<uint32_t>(i));
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](uint32_t a, uint32_t b) { return dist[a] > dist[b]; });

    // labels: 0 unset, -1 cut line, k > 0 the flood of marker k. A maximum is a marker
    // when the pixels reached from it without falling by the tolerance or more hold
    // nothing higher and no pixel of an earlier maximum's reach.
    std::vector<int32_t> labels(n, 0);
    std::vector<uint32_t> claimed(n, 0);  // the serial number of the maximum that reached it
    std::vector<uint32_t> reach, stack;
    int32_t markers = 0;
    uint32_t serial = 0;
    for (const uint32_t c : candidates) {
        if (claimed[c]) continue;
        ++serial;
        const float v = dist[c];
        const float floor = static_cast<float>(v - tolerance - kDigitisationDip);
        bool standsOut = true;
        reach.clear();
        stack.assign(1, c);
        claimed[c] = serial;
        while (!stack.empty()) {
            const uint32_t i = stack.back();
            stack.pop_back();
            reach.push_back(i);
            if (dist[i] > v) standsOut = false;
            ForNeighbours(i, w, n, [&](size_t j) {
                if (mask[j] != 0 || dist[j] <= floor) return;
                if (claimed[j]) {
                    if (claimed[j] != serial) standsOut = false;  // an earlier, not lower maximum's
                    return;
                }
                claimed[j] = serial;
                stack.push_back(static_cast<uint32_t>(j));
            });
        }
        if (!standsOut) continue;
        ++markers;
        for (const uint32_t i : reach)
            if (dist[i] == v) labels[i] = markers;
    }
    if (markers < 2) return outcome;

    // Flooding by falling distance: levels of 1/16 pixel, first in first out within a
    // level, so the result depends on nothing but the mask.
    float top = 0;
    for (size_t i = 0; i < n; ++i) top = std::max(top, dist[i]);
    const size_t levels = static_cast<size_t>(top * 16.0f) + 2;
    std::vector<std::vector<uint32_t>> queue(levels);
    auto level = [&](size_t i) { return static_cast<size_t>(dist[i] * 16.0f); };
    std::vector<uint8_t> queued(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (labels[i] > 0) queued[i] = 1;
    for (size_t i = 0; i < n; ++i)
        if (labels[i] > 0)
            ForNeighbours(i, w, n, [&](size_t j) {
                if (mask[j] == 0 && !queued[j]) {
                    queued[j] = 1;
                    queue[level(j)].push_back(static_cast<uint32_t>(j));
                }
            });
    std::vector<uint32_t> parent(static_cast<size_t>(markers) + 1);
    std::iota(parent.begin(), parent.end(), 0u);
    for (size_t at = levels; at-- > 0;) {
        // The level's list grows while it is worked through.
        for (size_t k = 0; k < queue[at].size(); ++k) {
            const uint32_t i = queue[at][k];
            int32_t found = 0;
            bool meet = false;
            ForNeighbours(i, w, n, [&](size_t j) {
                const int32_t l = labels[j];
                if (l <= 0) return;
                if (found == 0) found = l;
                else if (l != found) {
                    meet = true;
                    const size_t a = Root(parent, static_cast<size_t>(l)), b = Root(parent, static_cast<size_t>(found));
                    if (a != b) parent[std::max(a, b)] = static_cast<uint32_t>(std::min(a, b));
                }
            });
            if (meet) {
                labels[i] = -1;
                continue;
            }
            labels[i] = found;
            ForNeighbours(i, w, n, [&](size_t j) {
                if (mask[j] == 0 && !queued[j]) {
                    queued[j] = 1;
                    queue[std::min(at, level(j))].push_back(static_cast<uint32_t>(j));
                }
            });
        }
        std::vector<uint32_t>().swap(queue[at]);
    }
    // Objects with two or more markers: the sets of joined markers of two or more.
    std::vector<uint32_t> size(parent.size(), 0);
    for (size_t k = 1; k < parent.size(); ++k) ++size[Root(parent, k)];
    for (size_t k = 1; k < parent.size(); ++k)
        if (size[k] >= 2) ++outcome.objectsSplit;
    for (size_t i = 0; i < n; ++i)
        if (labels[i] == -1) {
            mask[i] = 255;
            ++outcome.cutPixels;
        }
    return outcome;
}

}  // namespace

SplitOutcome SplitTouching(uint8_t* mask, int32_t width, int32_t height, double tolerance)
{
    // Each object in a box of its own: its bounding box and a ring of background, but
    // no ring beyond the image's edge, where there is no background. The work then
    // follows the objects' boxes instead of the whole image.
    SplitOutcome outcome;
    const SegmentationParams everything{255, 0, INT32_MAX, 0, INT32_MAX, 0};
    const ObjectList objects = ExtractObjects(mask, width, height, everything);
    std::vector<uint8_t> box;
    const size_t w = static_cast<size_t>(width);
    for (const CRally& o : objects) {
        // A part needs a pixel at distance 2 or more (a whole 3 × 3 block of the object)
        // to stand out from a cut: two parts need at least 12 pixels.
        if (o.area < 12) continue;
        int32_t minRow = INT32_MAX, maxRow = INT32_MIN, minX = INT32_MAX, maxX = INT32_MIN;
        for (const RunRecord *r = o.runs.records(), *end = r + o.runs.size(); r != end; ++r) {
            minRow = std::min(minRow, r->row);
            maxRow = std::max(maxRow, r->row);
            minX = std::min(minX, r->firstX);
            maxX = std::max(maxX, r->lastX);
        }
        const int32_t row0 = std::max(0, minRow - 1), row1 = std::min(height - 1, maxRow + 1);
        const int32_t x0 = std::max(0, minX - 1), x1 = std::min(width - 1, maxX + 1);
        const int32_t bw = x1 - x0 + 1, bh = row1 - row0 + 1;
        box.assign(static_cast<size_t>(bw) * static_cast<size_t>(bh), 255);
        for (const RunRecord *r = o.runs.records(), *end = r + o.runs.size(); r != end; ++r)
            std::fill_n(box.begin() + static_cast<std::ptrdiff_t>((r->row - row0) * bw + (r->firstX - x0)),
                        r->lastX - r->firstX + 1, uint8_t{0});
        const SplitOutcome one = SplitOne(box.data(), bw, bh, tolerance);
        if (one.cutPixels == 0) continue;
        outcome.objectsSplit += one.objectsSplit;
        outcome.cutPixels += one.cutPixels;
        for (const RunRecord *r = o.runs.records(), *end = r + o.runs.size(); r != end; ++r)
            for (int32_t x = r->firstX; x <= r->lastX; ++x)
                if (box[static_cast<size_t>((r->row - row0) * bw + (x - x0))] == 255)
                    mask[static_cast<size_t>(r->row) * w + static_cast<size_t>(x)] = 255;
    }
    return outcome;
}
