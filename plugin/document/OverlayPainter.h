// SPDX-License-Identifier: MIT
#pragma once
// What a feature draws over the image in the window, after the object overlay and the highlight,
// registered by the entry beside the commands; the view widget calls each in turn and knows none.
#include <cstdint>
#include <functional>

class MeasurementView;
class QPainter;

// Where the painter draws: its origin lies at the image's top-left corner in the window, one
// image pixel spans numerator / denominator units; the part of the window shown, in the
// painter's coordinates, is the area within which labels are placed together.
struct OverlayArea {
    int32_t numerator = 1, denominator = 1;
    int32_t imageWidth = 0;
    int32_t shownX = 0, shownY = 0, shownWidth = 0, shownHeight = 0;
};

using OverlayPainter = std::function<void(QPainter& painter, MeasurementView& view, const OverlayArea& area)>;
