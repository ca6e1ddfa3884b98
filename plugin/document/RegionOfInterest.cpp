// SPDX-License-Identifier: MIT
#include "document/RegionOfInterest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Turns a region given as text into a polygon and applies it to a mask. Rectangles become
// four-cornered polygons, so both forms share RegionSpans, which cuts one pixel row into column
// ranges. ApplyRegion and RegionArea both work from those ranges, so the area counted matches the
// pixels kept. The parsers write their result only on success and otherwise give a reason.
ImageRegion ImageRegion::Rectangle(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const double l = x, t = y, r = static_cast<double>(x) + width, b = static_cast<double>(y) + height;
    return ImageRegion{{{l, t}, {r, t}, {r, b}, {l, b}}};
}

std::vector<std::pair<int32_t, int32_t>> RegionSpans(const ImageRegion& region, int32_t y, int32_t width)
{
    std::vector<std::pair<int32_t, int32_t>> spans;
    const double cy = y + 0.5;
    std::vector<double> crossings;
    const size_t n = region.points.size();
    for (size_t i = 0; i < n; ++i) {
        const RegionPoint& a = region.points[i];
        const RegionPoint& b = region.points[(i + 1) % n];
        // Half-open in y, so that a vertex on the row's centre line counts once.
        if ((a.y <= cy) == (b.y <= cy)) continue;
        // The edge's ends lie on different sides of cy, so the divisor is not 0. The edge (0,0) to
        // (10,10) crosses row 2 at x = 2.5.
        crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as entry and exit, so a part enclosed twice by the outline counts
    // as outside. Crossings 2.5 and 5.5 give columns 2 to 4.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        // Columns whose centre x + 0.5 lies in [left, right).
        const double first = std::ceil(crossings[i] - 0.5), last = std::ceil(crossings[i + 1] - 0.5) - 1;
        // Clipped while still double: a column outside int32_t's range must not reach the casts.
        const double from = std::max(first, 0.0), to = std::min(last, static_cast<double>(width) - 1);
        if (from <= to) spans.emplace_back(static_cast<int32_t>(from), static_cast<int32_t>(to));
    }
    return spans;
}

void ApplyRegion(const ImageRegion& region, uint8_t* mask, int32_t width, int32_t height)
{
    if (!region.Active()) return;
    std::vector<uint8_t> keep(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        // The region's y counts from the top while the mask starts with the bottom row, so y = 0
        // is the mask's last row.
        uint8_t* row = mask + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
        std::fill(keep.begin(), keep.end(), 0);
        for (const auto& s : RegionSpans(region, y, width))
            std::fill(keep.begin() + s.first, keep.begin() + s.second + 1, 1);
        for (int32_t x = 0; x < width; ++x)
            if (!keep[static_cast<size_t>(x)]) row[x] = 255;
    }
}

int64_t RegionArea(const ImageRegion& region, int32_t width, int32_t height)
{
    // Without an active region the whole image counts; the cast comes first so that the product is
    // formed in 64 bits.
    if (!region.Active()) return static_cast<int64_t>(width) * height;
    int64_t area = 0;
    for (int32_t y = 0; y < height; ++y)
        for (const auto& s : RegionSpans(region, y, width)) area += s.second - s.first + 1;
    return area;
}

namespace {

bool ParseNumber(const std::string& text, double& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so "12px" fails, as do infinities and NaN, which strtod
    // accepts.
    return end == text.c_str() + text.size() && std::isfinite(out) && std::fabs(out) <= 1e9;
}

std::vector<std::string> Cut(const std::string& text, char at)
{
    std::vector<std::string> parts;
    size_t from = 0;
    // Empty parts are kept: "1,,2" gives three, and a trailing separator adds an empty last one,
    // which ParseNumber then refuses.
    for (size_t to; (to = text.find(at, from)) != std::string::npos; from = to + 1)
        parts.push_back(text.substr(from, to - from));
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

bool ParseRegionRectangle(const std::string& text, ImageRegion& out, std::string& why)
{
    const std::vector<std::string> parts = Cut(text, ',');
    double v[4];
    bool ok = parts.size() == 4;
    // Stops at the first bad part; v is read further down only when all four were parsed.
    for (size_t i = 0; ok && i < 4; ++i)
        ok = ParseNumber(parts[i], v[i]) && v[i] == std::floor(v[i]) && std::fabs(v[i]) < 2147483647.0;
    if (!ok) {
        why = "needs x,y,w,h in whole pixels, not '" + text + "'";
        return false;
    }
    if (v[2] < 1 || v[3] < 1) {
        why = "needs a width and a height of at least 1, not '" + text + "'";
        return false;
    }
    // "3,4,10,5" gives corners (3,4) and (13,9), which cover columns 3 to 12 and rows 4 to 8.
    out = ImageRegion::Rectangle(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]), static_cast<int32_t>(v[2]),
                                 static_cast<int32_t>(v[3]));
    return true;
}

bool ParseRegionPolygon(const std::string& text, ImageRegion& out, std::string& why)
{
    ImageRegion region;
    for (const std::string& point : Cut(text, ';')) {
        const std::vector<std::string> xy = Cut(point, ',');
        RegionPoint p;
        if (xy.size() != 2 || !ParseNumber(xy[0], p.x) || !ParseNumber(xy[1], p.y)) {
            why = "needs points x,y separated by ';', not '" + text + "'";
            return false;
        }
        region.points.push_back(p);
    }
    if (region.points.size() < 3) {
        why = "needs at least three points, not '" + text + "'";
        return false;
    }
    // Points are gathered in a local region, so a refused text leaves the caller's region as it
    // was.
    out = std::move(region);
    return true;
}
