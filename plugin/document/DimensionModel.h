// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

// Chain elements count y from the top image row; tangent records count rows
// from the bottom row, as the object model does (y = H − 1 − row).
struct ChainElement {
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t pickedX = 0;
    int32_t pickedY = 0;
    bool operator==(const ChainElement& o) const
    {
        return centreX == o.centreX && centreY == o.centreY && pickedX == o.pickedX && pickedY == o.pickedY;
    }
};
using Chain = std::vector<ChainElement>;

struct TangentRecord {
    int32_t firstCentreX = 0;
    int32_t firstCentreRow = 0;
    int32_t secondCentreX = 0;
    int32_t secondCentreRow = 0;
    int32_t firstTouchX = 0;
    int32_t firstTouchRow = 0;
    int32_t secondTouchX = 0;
    int32_t secondTouchRow = 0;
    int32_t outer = 1;  // 1 both objects on one side of the line, 0 on opposite sides
    int32_t firstIndex = 0;
    int32_t secondIndex = 0;
    bool operator==(const TangentRecord& o) const
    {
        return firstCentreX == o.firstCentreX && firstCentreRow == o.firstCentreRow &&
               secondCentreX == o.secondCentreX && secondCentreRow == o.secondCentreRow &&
               firstTouchX == o.firstTouchX && firstTouchRow == o.firstTouchRow && secondTouchX == o.secondTouchX &&
               secondTouchRow == o.secondTouchRow && outer == o.outer && firstIndex == o.firstIndex &&
               secondIndex == o.secondIndex;
    }
};

// What a measurement file keeps of the dimensions: the object indices of each
// tangent record, and the picked points of each chain (y from the top row).
struct TangentPair {
    int32_t first = 0;
    int32_t second = 0;
    bool operator==(const TangentPair& o) const { return first == o.first && second == o.second; }
};
struct PickedPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PickedPoint& o) const { return x == o.x && y == o.y; }
};
using StoredChain = std::vector<PickedPoint>;

// The two dimension lists and the pending tangent pick.
struct DimensionModel {
    std::vector<Chain> chains;            // the centre-distance list
    std::vector<TangentRecord> tangents;  // the tangent list
    int32_t pendingFirst = -1;            // object numbers (index + 1), −1 when none
    int32_t pendingSecond = -1;

    void Clear()
    {
        chains.clear();
        tangents.clear();
    }
    void StartChain()
    {
        chains.clear();
        chains.emplace_back();
    }
    bool HasDimensions(bool imageShown) const { return imageShown && (!chains.empty() || !tangents.empty()); }
};
