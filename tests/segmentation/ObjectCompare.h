// SPDX-License-Identifier: MIT
#pragma once
// Field-by-field comparison of object lists, naming the first difference. Either side
// may be an object list (read through its views) or a vector of ObjectParts.
#include "document/ObjectModel.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

// Finds where two object lists first part ways and words it for a failed test. The comparison
// nests: a list is walked object by object, an object through its plain values, its runs and then
// its outline, and a run or outline through its pixels and fields. The two string helpers return
// an empty string for equality, which is what lets the outermost loop carry on to the next piece.
template <class A, class B>
std::string PixelDifference(const A& a, const B& b)
{
    std::ostringstream s;
    if (a.size() != b.size()) {
        s << "pixel count " << a.size() << " vs " << b.size();
        return s.str();
    }
    size_t i = 0;
    auto ib = b.begin();
    // Only the left iterator is tested against its end; the size check above keeps the right one
    // in range.
    for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib, ++i) {
        const PixelPos pa = *ia, pb = *ib;
        if (pa != pb) {
            s << "pixel " << i << " (" << pa.row << "," << pa.x << ") vs (" << pb.row << "," << pb.x << ")";
            break;
        }
    }
    return s.str();
}

template <class A, class B>
std::string LineDifference(const A& a, const B& b)
{
    std::ostringstream s;
    s << PixelDifference(a.pixels, b.pixels);
    // Appended to whatever the pixel comparison found, so one message can carry both kinds of
    // difference.
    if (a.joined != b.joined || a.row != b.row || a.lastX != b.lastX || a.firstX != b.firstX ||
        a.objectPos != b.objectPos || a.runPerimeter != b.runPerimeter)
        s << " fields (" << a.joined << " " << a.row << " " << a.lastX << " " << a.firstX << " " << a.objectPos << " "
          << a.runPerimeter << ") vs (" << b.joined << " " << b.row << " " << b.lastX << " " << b.firstX << " "
          << b.objectPos << " " << b.runPerimeter << ")";
    return s.str();
}

template <class ListA, class ListB>
::testing::AssertionResult SameObjects(const ListA& a, const ListB& b)
{
    // Sizes are settled first because the loop indexes both lists up to the size of the left one.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "object count " << a.size() << " vs " << b.size();
    for (size_t k = 0; k < a.size(); ++k) {
        // A const reference suits both kinds of list: it binds to a stored element, and it keeps a
        // view returned by value alive for this pass.
        const auto& x = a[k];
        const auto& y = b[k];
        if (x.area != y.area || x.perimeter != y.perimeter || x.overlapCount != y.overlapCount ||
            x.centreRow != y.centreRow || x.centreX != y.centreX || x.objectIndex != y.objectIndex)
            return ::testing::AssertionFailure()
                   << "object " << k << " values differ: area " << x.area << "/" << y.area << " perimeter "
                   << x.perimeter << "/" << y.perimeter << " centre " << x.centreRow << "," << x.centreX << "/"
                   << y.centreRow << "," << y.centreX << " index " << x.objectIndex << "/" << y.objectIndex;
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
