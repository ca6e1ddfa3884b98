// SPDX-License-Identifier: MIT
#pragma once
// What dimen-cli render can add to the exported picture: the objects with their
// numbers, and a scale bar. Both draw at 1 / 1 on the image's own pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "document/DimensionModel.h"
#include "dimension/DrawDimensions.h"
#include "document/ObjectModel.h"
#include "document/ViewSettings.h"

class QPainter;

// The objects as the window's overlay shows them at 1 / 1: every outline point in the
// object colour and each number (index + 1) where it fits, with the label halo, but
// for the objects at whose centre one of `dimensions` is drawn.
void DrawObjectsWithNumbers(QPainter& painter, const CNum& objects, int32_t width, int32_t height,
                            const ViewSettings& settings, const DimensionModel& dimensions);

// Where the bar goes: `pixels` long, at the bottom right of a width × height image with a
// margin of a fiftieth of the smaller side (at least 8 pixels), as thick as a sixth of the
// label font's height (at least 2 pixels); the label centred above it.
struct ScaleBarPlace {
    int32_t left = 0, top = 0, length = 0, thickness = 0;
};
ScaleBarPlace PlaceScaleBar(int32_t width, int32_t height, double pixels, int32_t fontPixels);

// The same bar in another corner: 0 bottom right, 1 bottom left, 2 top right, 3 top left;
// the label stays above the bar, `labelHeight` high.
ScaleBarPlace PlaceScaleBarAt(int corner, int32_t width, int32_t height, double pixels, int32_t fontPixels,
                              int32_t labelHeight);

// What the bar covers, its label (`labelWidth` wide, centred above it) and halo included.
QRect ScaleBarBox(const ScaleBarPlace& place, int32_t labelWidth, int32_t labelHeight);

// The bar's box at the bottom right, where it goes unless labels lie there: for the labels
// to keep clear of.
QRect ScaleBarBoxBottomRight(int32_t width, int32_t height, double pixels, const std::string& label,
                             const DimensionStyle& style);

// Draws the bar in the first corner, from the bottom right on, whose box meets none of
// `labels`; where every corner meets some, in the one that meets fewest.
void DrawScaleBar(QPainter& painter, int32_t width, int32_t height, double pixels, const std::string& label,
                  const DimensionStyle& style, const std::vector<QRect>& labels = {});
