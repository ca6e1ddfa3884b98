// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "measures/PixelHull.h"

// The Feret diameters of a convex polygon. Directions are angles in degrees in
// [0, 180), counter-clockwise from +x with y upwards; of several equal lengths
// the one with the smallest angle is given.
struct FeretDiameters {
    double max = 0;       // largest distance between two corners
    double maxAngle = 0;  // direction of that segment
    double min = 0;       // smallest caliper width over all directions
    double minAngle = 0;  // direction in which that width is measured
};

// By rotating calipers over `hull` (counter-clockwise, no three corners on a line,
// as PixelSquareHull gives it). A single corner has all four values 0.
FeretDiameters MeasureCalipers(const std::vector<GridPoint>& hull);

// The direction of (dx, dy) as an angle in [0, 180).
double HalfTurnAngle(double dx, double dy);
