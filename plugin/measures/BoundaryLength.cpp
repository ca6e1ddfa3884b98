// SPDX-License-Identifier: MIT
#include "measures/BoundaryLength.h"

#include <cmath>

// Takes about 0.586 off per corner: 4 edges with 4 corners give about 1.657.
double BoundaryLengthEstimate(const BoundaryCount& count)
{
    return static_cast<double>(count.edges) - (2.0 - std::sqrt(2.0)) * static_cast<double>(count.corners);
}
