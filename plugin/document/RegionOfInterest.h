// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A point of the image plane: x to the right and y downwards from the image's top
// left corner, in pixels; pixel (x, y) covers [x, x + 1) × [y, y + 1).
struct RegionPoint {
    double x = 0, y = 0;
    bool operator==(const RegionPoint& o) const { return x == o.x && y == o.y; }
};

// The part of the image that is thresholded: a polygon (a rectangle is one with four
// corners). A pixel lies inside when its centre does (even-odd rule). No points: the
// whole image.
struct ImageRegion {
    std::vector<RegionPoint> points;

    bool Active() const { return !points.empty(); }
    static ImageRegion Rectangle(int32_t x, int32_t y, int32_t width, int32_t height);
    bool operator==(const ImageRegion& o) const { return points == o.points; }
};

// The inside columns of image row `y` (from the top) as (first, last) spans, clipped
// to [0, width), left to right.
std::vector<std::pair<int32_t, int32_t>> RegionSpans(const ImageRegion& region, int32_t y, int32_t width);

// Sets every mask pixel outside the region to background (255). The mask is
// width × height bytes with row 0 the bottom image row.
void ApplyRegion(const ImageRegion& region, uint8_t* mask, int32_t width, int32_t height);

// The number of image pixels inside the region (every pixel without one).
int64_t RegionArea(const ImageRegion& region, int32_t width, int32_t height);

// "x,y,w,h" and "x,y;x,y;…" as the command line takes them: false with the reason.
bool ParseRegionRectangle(const std::string& text, ImageRegion& out, std::string& why);
bool ParseRegionPolygon(const std::string& text, ImageRegion& out, std::string& why);
