// SPDX-License-Identifier: MIT
#pragma once
// Objects of a small mask drawn pixel by pixel, segmented by the real extraction.
#include <cstdint>
#include <vector>

#include "segmentation/ObjectExtraction.h"
#include "document/ObjectModel.h"

// A pixel of the picture: x from the left, y from the top.
struct ImagePixel {
    int32_t x = 0;
    int32_t y = 0;
};

struct MaskPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bytes;  // mask row 0 = bottom image row

    MaskPicture(int32_t w, int32_t h) : width(w), height(h), bytes(static_cast<size_t>(w) * h, 255) {}
    void Set(int32_t x, int32_t y) { bytes[static_cast<size_t>(height - 1 - y) * width + x] = 0; }
    void Set(const std::vector<ImagePixel>& pixels)
    {
        for (const ImagePixel& p : pixels) Set(p.x, p.y);
    }
    bool At(int32_t x, int32_t y) const { return bytes[static_cast<size_t>(height - 1 - y) * width + x] == 0; }
    // Every object, whatever its area and perimeter.
    ObjectList Objects() const
    {
        SegmentationParams all;
        all.areaMin = all.perimeterMin = 0;
        all.areaMax = all.perimeterMax = INT32_MAX;
        return ExtractObjects(bytes.data(), width, height, all);
    }
};

// A digital disc: the pixels whose centre lies within `radius` of (cx, cy).
inline std::vector<ImagePixel> DiscOf(double cx, double cy, double radius)
{
    std::vector<ImagePixel> out;
    for (int32_t y = static_cast<int32_t>(cy - radius) - 2; y <= static_cast<int32_t>(cy + radius) + 2; ++y)
        for (int32_t x = static_cast<int32_t>(cx - radius) - 2; x <= static_cast<int32_t>(cx + radius) + 2; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) out.push_back({x, y});
        }
    return out;
}

inline std::vector<ImagePixel> RectOf(int32_t x0, int32_t y0, int32_t width, int32_t height)
{
    std::vector<ImagePixel> out;
    for (int32_t y = y0; y < y0 + height; ++y)
        for (int32_t x = x0; x < x0 + width; ++x) out.push_back({x, y});
    return out;
}
