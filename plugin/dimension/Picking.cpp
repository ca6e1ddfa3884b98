// SPDX-License-Identifier: MIT
#include "dimension/Picking.h"

#include "dimension/CentreDistance.h"
#include "dimension/TangentSearch.h"

#include <limits>

bool ObjectNumberAtImagePoint(const CNum& objects, int32_t imageHeight, int32_t x, int32_t y, int32_t& number)
{
    // In an image 100 rows high, y = 0 is row 99. The 64-bit result lets the range check refuse a
    // row that narrowing would change.
    const int64_t row = static_cast<int64_t>(imageHeight) - 1 - y;
    if (row < std::numeric_limits<int32_t>::min() || row > std::numeric_limits<int32_t>::max()) return false;
    return FindObjectNumberAt(objects, static_cast<int32_t>(row), x, number);
}

bool PickCentreDistance(const CNum& objects, DimensionModel& model, int32_t imageHeight, int32_t x, int32_t y)
{
    if (model.chains.empty()) return false;
    return AppendChainElement(objects, model, imageHeight, x, y);
}

TangentPickOutcome PickTangent(const CNum& objects, DimensionModel& model, int32_t imageHeight, int32_t x, int32_t y)
{
    TangentPickOutcome outcome;
    if (model.pendingFirst < 0) {
        int32_t number = -1;
        // Looked up into a local, so a press beside every object leaves the pending pick negative.
        if (ObjectNumberAtImagePoint(objects, imageHeight, x, y, number)) model.pendingFirst = number;
        return outcome;
    }
    if (!ObjectNumberAtImagePoint(objects, imageHeight, x, y, model.pendingSecond)) return outcome;
    // A first pick held across a new segmentation may no longer name an
    // object; AddTangents then refuses the pair.
    outcome.appended = AddTangents(objects, model.pendingFirst - 1, model.pendingSecond - 1, model.tangents);
    // Set even when nothing was appended, as when the same object is picked twice: the pair is
    // used up either way, and the next press starts a new one.
    outcome.repaint = true;
    model.pendingFirst = -1;
    model.pendingSecond = -1;
    return outcome;
}
