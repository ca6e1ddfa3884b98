// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QRect>

#include <cstdint>
#include <optional>
#include <vector>

#include "document/DimensionModel.h"
#include "view/LabelText.h"

class QPainter;

// What the labels share the picture with, and where they went; in the painter's coordinates.
struct LabelRoom {
    std::vector<QRect> keepClear;     // placed labels keep off these boxes
    std::optional<QRect> layoutArea;  // the labels of this area are placed together; the painted area when none
    int32_t imageWidth = 0;           // moved labels stay on the image (its height is the drawing's)
    std::vector<QRect> drawn;         // out: the box of every label, with its halo
};

// Draws both dimension lists over the image: the painter's origin lies at the
// image's top-left corner and one image pixel spans numerator / denominator
// units. Leader offsets and the arc radius are not scaled. With `scaleFont`
// (for paper) the label font's height, the pen width and the halo's width are
// converted from screenDpiY to deviceDpiY, so that lines and labels keep the
// physical size they have on screen. With both lists empty the painter is not touched at all; otherwise
// its state is restored afterwards. Serves the screen, the export and the
// printed page alike.
void DrawDimensions(QPainter& painter, const DimensionModel& model, const DimensionStyle& style, int32_t imageHeight,
                    int32_t xPelsPerMeter, int32_t numerator, int32_t denominator, bool scaleFont, int deviceDpiY,
                    int screenDpiY, LabelRoom* room = nullptr);
