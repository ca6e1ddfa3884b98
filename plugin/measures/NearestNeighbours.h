// SPDX-License-Identifier: MIT
#pragma once
// Each object's nearest other object, by centre and by gap. Ties go to the lower
// index; without another object the index is -1 and the distance NaN.
#include <cstdint>
#include <vector>

#include "measures/ObjectGap.h"

struct CentrePoint {
    int32_t x = 0;
    int32_t row = 0;
};

struct Neighbour {
    int32_t index = -1;
    double distance = 0;  // NaN without a neighbour
};

// Through a grid of about two centres per cell, searched ring by ring.
std::vector<Neighbour> NearestByCentre(const std::vector<CentrePoint>& centres);

// Through a grid of the outlines' boxes: the objects met ring by ring around
// an object are measured with GapBetween, bounded by the best gap so far, until
// no unmet object can be nearer.
std::vector<Neighbour> NearestByGap(const std::vector<GapOutline>& outlines);

// Every object's neighbours, by centre and by gap as asked for (the other list stays empty).
struct ObjectNeighbours {
    std::vector<Neighbour> byCentre, byGap;
};
ObjectNeighbours FindObjectNeighbours(const ObjectList& objects, bool byCentre, bool byGap);

struct ShapeMeasures;
// Writes the neighbours of the objects first, first + 1, ... into measures[0], [1], ...
void ApplyNeighbours(const ObjectNeighbours& neighbours, size_t first, std::vector<ShapeMeasures>& measures);
