// SPDX-License-Identifier: MIT
#pragma once
// Objects built by hand for the dimension tests, following the object model:
// runs row by row from the bottom, left to right; the outline holds the pixels
// inside the image's outermost ring with a 4-neighbour outside the object.
#include <cstdint>
#include <vector>

#include "document/ObjectModel.h"

struct ImageSize {
    int32_t width = 1000;
    int32_t height = 1000;
};

// One object from its pixels (row, x), each given once, in any order.
ObjectParts MakeObject(const std::vector<PixelPos>& pixels, ImageSize image = {});

// The pixels of simple shapes, rows counted from the bottom.
std::vector<PixelPos> DiscPixels(int32_t centreRow, int32_t centreX, int32_t radius);
std::vector<PixelPos> RectPixels(int32_t row0, int32_t x0, int32_t rows, int32_t columns);
std::vector<PixelPos> RingPixels(int32_t centreRow, int32_t centreX, int32_t inner, int32_t outer);

// An object set holding these objects in this order, with their indices set.
CNum MakeObjectSet(const std::vector<ObjectParts>& objects);

// An object whose outline is exactly the given list (no runs), for tests of
// the tangent search on arbitrary point lists.
ObjectParts OutlineOnly(const std::vector<PixelPos>& outline, int32_t centreRow = 0, int32_t centreX = 0);
