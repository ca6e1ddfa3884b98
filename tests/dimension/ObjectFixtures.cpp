// SPDX-License-Identifier: MIT
#include "dimension/ObjectFixtures.h"

#include <algorithm>
#include <set>
#include <utility>

// Builds object models from plain pixel lists, so that tests can state shapes directly. The shape
// helpers produce pixel lists, MakeObject turns such a list into runs, area, centre and outline,
// and MakeObjectSet collects the objects for the searches. OutlineOnly bypasses that derivation
// when a test needs to dictate the outline itself.
ObjectParts MakeObject(const std::vector<PixelPos>& pixels, ImageSize image)
{
    std::vector<PixelPos> sorted(pixels);
    // Row-major order puts the neighbours of a run next to each other, which the comparison with
    // the previous pixel below depends on.
    std::sort(sorted.begin(), sorted.end(),
              [](PixelPos a, PixelPos b) { return a.row != b.row ? a.row < b.row : a.x < b.x; });
    std::set<std::pair<int32_t, int32_t>> inside;
    for (const PixelPos& p : sorted) inside.insert({p.row, p.x});

    ObjectParts object;
    int64_t sumRow = 0;
    int64_t sumX = 0;
    for (size_t k = 0; k < sorted.size(); ++k) {
        const PixelPos p = sorted[k];
        // Columns 3, 4, 6 of one row give two runs, 3 to 4 and 6 to 6. A repeated pixel would also
        // start a new run, hence the rule that each is given once.
        const bool continues = k > 0 && sorted[k - 1].row == p.row && sorted[k - 1].x == p.x - 1;
        if (!continues) {
            CLine run;
            run.row = p.row;
            run.firstX = p.x;
            object.runs.push_back(run);
        }
        CLine& run = object.runs.back();
        run.pixels.push_back(p);
        run.lastX = p.x;
        run.joined = 1;
        // Counts the outer pixel edges of the run alone: 4 for one pixel, 8 for three. It is
        // recomputed as lastX grows.
        run.runPerimeter = 2 * (run.lastX - run.firstX) + 4;
        sumRow += p.row;
        sumX += p.x;
    }
    object.area = static_cast<int32_t>(sorted.size());
    if (!sorted.empty()) {
        const float n = static_cast<float>(sorted.size());
        // Adding a half before truncation rounds non-negative means to the nearest integer: rows 3
        // and 4 average 3.5 and give 4.
        object.centreRow = static_cast<int32_t>(static_cast<double>(static_cast<float>(sumRow) / n) + 0.5);
        object.centreX = static_cast<int32_t>(static_cast<double>(static_cast<float>(sumX) / n) + 0.5);
    }
    for (const CLine& run : object.runs) {
        for (const PixelPos& p : run.pixels) {
            // Pixels of the image's outermost ring never enter the outline, even when they bound
            // the object.
            if (p.row <= 0 || p.row >= image.height - 1 || p.x <= 0 || p.x >= image.width - 1) continue;
            const bool boundary = !inside.count({p.row, p.x + 1}) || !inside.count({p.row, p.x - 1}) ||
                                  !inside.count({p.row + 1, p.x}) || !inside.count({p.row - 1, p.x});
            if (boundary) object.outline.pixels.push_back(p);
        }
    }
    return object;
}

// Radius 0 gives the single centre pixel, radius 1 gives five.
std::vector<PixelPos> DiscPixels(int32_t centreRow, int32_t centreX, int32_t radius)
{
    std::vector<PixelPos> pixels;
    for (int32_t dr = -radius; dr <= radius; ++dr)
        for (int32_t dx = -radius; dx <= radius; ++dx)
            if (dr * dr + dx * dx <= radius * radius) pixels.push_back({centreRow + dr, centreX + dx});
    return pixels;
}

std::vector<PixelPos> RectPixels(int32_t row0, int32_t x0, int32_t rows, int32_t columns)
{
    std::vector<PixelPos> pixels;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) pixels.push_back({row0 + r, x0 + c});
    return pixels;
}

// The hole includes pixels at exactly the inner radius: inner 1 and outer 2 leave 13 - 5 = 8
// pixels.
std::vector<PixelPos> RingPixels(int32_t centreRow, int32_t centreX, int32_t inner, int32_t outer)
{
    std::vector<PixelPos> pixels;
    for (const PixelPos& p : DiscPixels(centreRow, centreX, outer)) {
        const int32_t dr = p.row - centreRow;
        const int32_t dx = p.x - centreX;
        if (dr * dr + dx * dx > inner * inner) pixels.push_back(p);
    }
    return pixels;
}

CNum MakeObjectSet(const std::vector<ObjectParts>& objects)
{
    CNum set;
    for (const ObjectParts& o : objects) set.objects.push_back(o);
    return set;
}

// Area and runs keep their defaults, and the centre is taken as given, not computed from the
// points.
ObjectParts OutlineOnly(const std::vector<PixelPos>& outline, int32_t centreRow, int32_t centreX)
{
    ObjectParts object;
    object.outline.pixels = outline;
    object.centreRow = centreRow;
    object.centreX = centreX;
    return object;
}
