// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

__extension__ typedef __int128 Int128;

// Sums over an object's pixels of the columns x and rows y, measured from an
// origin, and of their squares and products: the moments' raw material.
template <class Int>
struct MomentSums {
    Int n = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;

    void Add(const MomentSums& o)
    {
        n += o.n;
        x += o.x;
        y += o.y;
        xx += o.xx;
        yy += o.yy;
        xy += o.xy;
    }
};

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
// The covariance doesn't depend on the sums' origin; measured from the lower left
// corner of the bounding box of an object of at most 2^31 pixels, its numerators
// (at most n² × side²) fit 128 bits.
EllipseAxes MeasureEllipse(const MomentSums<Int128>& sums);
