// SPDX-License-Identifier: MIT
#pragma once
// The boundary of an object along its pixels' corners: the polygon that other tools
// (GIS programs, image viewers) take for a region of a label image.
#include <cstdint>
#include <vector>

#include "document/ObjectModel.h"

// A pixel corner: pixel (x, y) covers x … x + 1 and y … y + 1, y counted down from
// the image's top edge.
struct PixelCorner {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PixelCorner& o) const { return x == o.x && y == o.y; }
};

// A closed ring: its last corner repeats its first, and only corners where the
// boundary turns are in it.
using CornerRing = std::vector<PixelCorner>;

// The rings of an object's boundary: the outer ring first, then one for each hole,
// in the order of their top-left corners. The outer ring's area, taken by the
// shoelace formula on the numbers as written, is positive (counter-clockwise with the
// y axis pointing up, as geographic rings are), each hole's negative. Where two of
// the object's pixels meet only at a corner the ring passes through that corner
// twice, so the object stays one polygon, as its 8-connected pixels are one object.
std::vector<CornerRing> ObjectBoundaryRings(const CRally& object, int32_t imageHeight);

// Twice the shoelace area of a closed ring.
int64_t TwiceRingArea(const CornerRing& ring);
