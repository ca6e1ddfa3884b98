// SPDX-License-Identifier: MIT
#include "dimension/TangentSearch.h"

#include "dimension/HullTangentSearch.h"
#include "dimension/TangentSides.h"

bool AddTangents(const CNum& objects, int32_t i, int32_t j, std::vector<TangentRecord>& tangents)
{
    const int64_t count = static_cast<int64_t>(objects.objects.size());
    // Rejects an object paired with itself and indices outside the current list. Every false
    // return leaves the tangent list as it was.
    if (i == j || i < 0 || j < 0 || i >= count || j >= count) return false;
    const CRally& first = objects.objects[static_cast<size_t>(i)];
    const CRally& second = objects.objects[static_cast<size_t>(j)];
    const std::vector<PixelPos> a = first.outline.pixels.ToVector();
    const std::vector<PixelPos> b = second.outline.pixels.ToVector();
    if (a.empty() || b.empty()) return false;

    std::vector<TouchPair> found;
    // Only a refusal leads to the slower search over all point pairs. True with nothing found is a
    // final answer that there are no tangents.
    if (!HullTangentSearch(a, b, found)) found = ExhaustiveTangentSearch(a, b);

    for (const TouchPair& pair : found) {
        // The pair holds positions in a and b as listed in the outlines, so neither list may be
        // reordered after the search.
        const PixelPos p = a[static_cast<size_t>(pair.p)];
        const PixelPos q = b[static_cast<size_t>(pair.q)];
        TangentRecord record;
        record.firstCentreX = first.centreX;
        record.firstCentreRow = first.centreRow;
        record.secondCentreX = second.centreX;
        record.secondCentreRow = second.centreRow;
        record.firstTouchX = p.x;
        record.firstTouchRow = p.row;
        record.secondTouchX = q.x;
        record.secondTouchRow = q.row;
        record.outer = pair.outer;
        // Zero-based list positions, one less than the object numbers held in the pending pick.
        record.firstIndex = i;
        record.secondIndex = j;
        tangents.push_back(record);
    }
    return !found.empty();
}
