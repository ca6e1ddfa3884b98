// SPDX-License-Identifier: MIT
#pragma once
#include "measures/ObjectRows.h"

// The ellipse of the same second moments as the object's pixel centres: from the
// covariance of the centres (sums divided by the area) with eigenvalues λ1 ≥ λ2,
// the axes 4√λ1 and 4√λ2 and the direction of the major axis in degrees in
// [0, 180), counter-clockwise from +x with y upwards; 0 when λ1 = λ2.
struct EllipseAxes {
    double major = 0;
    double minor = 0;
    double orientation = 0;
};

// The sums are exact whole numbers (the covariance's numerators too), so round
// objects have equal eigenvalues exactly and a line of pixels a minor axis of 0.
EllipseAxes MeasureEllipse(const ObjectRows& rows);
