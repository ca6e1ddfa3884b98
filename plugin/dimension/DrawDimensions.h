// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QRect>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/ColorRef.h"
#include "common/LogFontW.h"
#include "document/DimensionModel.h"

class QFont;
class QPainter;
class QString;

// The view settings the drawing reads.
struct DimensionStyle {
    ColorRef dimensionColour = 0;  // circles, segments, arcs, angle leaders
    ColorRef numberColour = 0;     // tangent leaders and all label text
    LogFontW labelFont;
    int32_t unitChoice = 0;      // 0 um, 1 mm, 2 cm, 3 m
    int32_t tangentDisplay = 0;  // 0 outer, 1 inner, other both
    // Each label gets a thin outline in black or white, whichever stands out
    // more from the number colour, so it reads over bright and dark objects alike.
    bool labelHalo = false;
    // Labels that would overlap one placed before them move along their line or off it
    // (with a leader) to the first free place nearby; off, each sits where it is described.
    bool placeLabels = false;
};

// What the labels share the picture with, and where they went; in the painter's coordinates.
struct LabelRoom {
    std::vector<QRect> keepClear;     // placed labels keep off these boxes
    std::optional<QRect> layoutArea;  // the labels of this area are placed together; the painted area when none
    int32_t imageWidth = 0;           // moved labels stay on the image (its height is the drawing's)
    std::vector<QRect> drawn;         // out: the box of every label, with its halo
};

// `font` as the labels and the objects' numbers over the image are drawn: without antialiasing.
QFont LabelQFont(const LogFontW& font);

// The halo's colour for labels in `numberColour`: black behind light text, white behind dark.
ColorRef HaloColour(ColorRef numberColour);

// A label as the dimensions draw theirs, its baseline starting at `baseline`: in the
// number colour with the painter's font, over a halo `lineWidth` wide when the style
// asks for one. Leaves the painter's pen changed.
// Where the halo's copies of a label lie around it, for a halo `haloWidth` wide (none for 0).
std::vector<QPoint> HaloOffsets(int haloWidth);

void DrawLabelText(QPainter& painter, QPoint baseline, const QString& text, const DimensionStyle& style, int lineWidth);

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
