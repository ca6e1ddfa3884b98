// SPDX-License-Identifier: MIT
#include "dimension/CentreDistance.h"

#include "dimension/TangentSearch.h"

#include <cstddef>
#include <limits>

namespace {

// The position of the first object holding the pixel (row, x), or -1.
int64_t FindObjectPosition(const CNum& objects, int32_t row, int32_t x) { return objects.objects.FindObjectAt(row, x); }

// Row of an image point counted from the bottom, or false when it can't be one.
bool RowOfImageY(int32_t imageHeight, int32_t y, int32_t& row)
{
    const int64_t r = static_cast<int64_t>(imageHeight) - 1 - y;
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return false;
    row = static_cast<int32_t>(r);
    return true;
}

}  // namespace

bool FindObjectCentreAt(const CNum& objects, int32_t row, int32_t x, int32_t& centreRow, int32_t& centreX)
{
    const int64_t k = FindObjectPosition(objects, row, x);
    if (k < 0) return false;
    centreRow = objects.objects[static_cast<size_t>(k)].centreRow;
    centreX = objects.objects[static_cast<size_t>(k)].centreX;
    return true;
}

bool FindObjectNumberAt(const CNum& objects, int32_t row, int32_t x, int32_t& number)
{
    const int64_t k = FindObjectPosition(objects, row, x);
    if (k < 0 || k >= std::numeric_limits<int32_t>::max()) return false;
    number = static_cast<int32_t>(k + 1);
    return true;
}

bool AppendChainElement(const CNum& objects, DimensionModel& model, int32_t imageHeight, int32_t pickedX,
                        int32_t pickedY)
{
    // Callers start a chain first; without one there is nothing to extend.
    if (model.chains.empty()) return false;
    int32_t row = 0;
    if (!RowOfImageY(imageHeight, pickedY, row)) return false;
    int32_t centreRow = 0;
    int32_t centreX = 0;
    if (!FindObjectCentreAt(objects, row, pickedX, centreRow, centreX)) return false;

    ChainElement element;
    element.centreX = centreX;
    element.centreY = static_cast<int32_t>(static_cast<int64_t>(imageHeight) - 1 - centreRow);
    element.pickedX = pickedX;
    element.pickedY = pickedY;

    Chain& chain = model.chains.back();
    if (!chain.empty() && chain.back().centreX == element.centreX && chain.back().centreY == element.centreY)
        return false;
    chain.push_back(element);
    return true;
}

void RebuildDimensions(const CNum& objects, DimensionModel& model, int32_t imageHeight,
                       const std::vector<TangentPair>& pairs, const std::vector<StoredChain>& chains)
{
    // A file keeps one entry per record, so a pair with k records stands k
    // times in a row. Each call covers k entries of such a group; a pair that
    // yields nothing covers its whole group.
    size_t groupStart = 0;
    while (groupStart < pairs.size()) {
        size_t groupEnd = groupStart + 1;
        while (groupEnd < pairs.size() && pairs[groupEnd] == pairs[groupStart]) ++groupEnd;
        const TangentPair pair = pairs[groupStart];
        size_t covered = 0;
        while (covered < groupEnd - groupStart) {
            const size_t before = model.tangents.size();
            AddTangents(objects, pair.first, pair.second, model.tangents);
            const size_t appended = model.tangents.size() - before;
            if (appended == 0) break;
            covered += appended;
        }
        groupStart = groupEnd;
    }

    for (const StoredChain& stored : chains) {
        model.chains.emplace_back();
        for (const PickedPoint& point : stored) AppendChainElement(objects, model, imageHeight, point.x, point.y);
    }
}
