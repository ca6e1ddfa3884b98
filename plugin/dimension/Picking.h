// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "document/DimensionModel.h"
#include "document/ObjectModel.h"

// The object number (list position + 1) under image point (x, y), y from the
// top row; false beside every object.
bool ObjectNumberAtImagePoint(const CNum& objects, int32_t imageHeight, int32_t x, int32_t y, int32_t& number);

// A left press at image point (x, y), y from the top row, in the
// centre-distance mode. Nothing happens while the list holds no chain.
// True when an element was appended: the view then marks the measurements
// changed and repaints.
bool PickCentreDistance(const CNum& objects, DimensionModel& model, int32_t imageHeight, int32_t x, int32_t y);

struct TangentPickOutcome {
    bool repaint = false;   // a pair was completed
    bool appended = false;  // it added at least one tangent record
};

// A left press in the tangent mode: the first press on an object holds it in
// the pending pick; a later press on an object completes the pair, adds its
// tangents and releases the pick. A press beside every object keeps the pick.
TangentPickOutcome PickTangent(const CNum& objects, DimensionModel& model, int32_t imageHeight, int32_t x, int32_t y);
