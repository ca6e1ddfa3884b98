// SPDX-License-Identifier: MIT
#pragma once
// Field-by-field comparison of object lists, naming the first difference.
#include "segmentation/ObjectModel.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

inline std::string LineDifference(const CLine& a, const CLine& b)
{
    std::ostringstream s;
    if (a.pixels.size() != b.pixels.size()) s << "pixel count " << a.pixels.size() << " vs " << b.pixels.size();
    else
        for (size_t i = 0; i < a.pixels.size(); ++i)
            if (!(a.pixels[i] == b.pixels[i])) {
                s << "pixel " << i << " (" << a.pixels[i].row << "," << a.pixels[i].x << ") vs (" << b.pixels[i].row
                  << "," << b.pixels[i].x << ")";
                break;
            }
    if (a.joined != b.joined || a.row != b.row || a.lastX != b.lastX || a.firstX != b.firstX ||
        a.objectPos != b.objectPos || a.runPerimeter != b.runPerimeter)
        s << " fields (" << a.joined << " " << a.row << " " << a.lastX << " " << a.firstX << " " << a.objectPos << " "
          << a.runPerimeter << ") vs (" << b.joined << " " << b.row << " " << b.lastX << " " << b.firstX << " "
          << b.objectPos << " " << b.runPerimeter << ")";
    return s.str();
}

inline ::testing::AssertionResult SameObjects(const std::vector<CRally>& a, const std::vector<CRally>& b)
{
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "object count " << a.size() << " vs " << b.size();
    for (size_t k = 0; k < a.size(); ++k) {
        const CRally& x = a[k];
        const CRally& y = b[k];
        if (x.area != y.area || x.perimeter != y.perimeter || x.overlapCount != y.overlapCount ||
            x.centreRow != y.centreRow || x.centreX != y.centreX || x.objectIndex != y.objectIndex)
            return ::testing::AssertionFailure() << "object " << k << " values differ: area " << x.area << "/" << y.area
                                                 << " perimeter " << x.perimeter << "/" << y.perimeter;
        if (x.runs.size() != y.runs.size())
            return ::testing::AssertionFailure()
                   << "object " << k << " run count " << x.runs.size() << " vs " << y.runs.size();
        for (size_t r = 0; r < x.runs.size(); ++r) {
            const std::string d = LineDifference(x.runs[r], y.runs[r]);
            if (!d.empty()) return ::testing::AssertionFailure() << "object " << k << " run " << r << ": " << d;
        }
        const std::string d = LineDifference(x.outline, y.outline);
        if (!d.empty()) return ::testing::AssertionFailure() << "object " << k << " outline: " << d;
    }
    return ::testing::AssertionSuccess();
}
