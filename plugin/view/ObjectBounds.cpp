// SPDX-License-Identifier: MIT
#include "view/ObjectBounds.h"

#include <algorithm>
#include <limits>

// Scans an object's runs once for their extremes, then flips the rows to count from the top: in an
// image 10 rows high, rows 2 to 4 give top 5 and bottom 8.
ViewRect ObjectBounds(const CRally& object, int32_t imageHeight)
{
    if (object.runs.empty()) return {};
    // Each extreme starts at the opposite limit, so the first run replaces all four.
    int32_t minRow = std::numeric_limits<int32_t>::max(), maxRow = std::numeric_limits<int32_t>::min();
    int32_t minX = std::numeric_limits<int32_t>::max(), maxX = std::numeric_limits<int32_t>::min();
    for (const CLine& run : object.runs) {
        minRow = std::min(minRow, run.row);
        maxRow = std::max(maxRow, run.row);
        minX = std::min(minX, run.firstX);
        maxX = std::max(maxX, run.lastX);
    }
    // The highest row is the topmost one.
    return ViewRect{minX, imageHeight - 1 - maxRow, maxX + 1, imageHeight - minRow};
}
