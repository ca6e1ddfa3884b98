// SPDX-License-Identifier: MIT
#pragma once
// How labels and the objects' numbers are written over the image: the colours, font and halo
// that the dimensions, the object overlay, the export and the page share.
#include <QtCore/QPoint>

#include <cstdint>
#include <vector>

#include "common/ColorRef.h"
#include "common/LogFontW.h"

class QFont;
class QPainter;
class QPen;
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

// `font` as the labels and the objects' numbers over the image are drawn: without antialiasing.
QFont LabelQFont(const LogFontW& font);

// The halo's colour for labels in `numberColour`: black behind light text, white behind dark.
ColorRef HaloColour(ColorRef numberColour);

// Where the halo's copies of a label lie around it, for a halo `haloWidth` wide (none for 0).
std::vector<QPoint> HaloOffsets(int haloWidth);

// A label as the dimensions draw theirs, its baseline starting at `baseline`: in the
// number colour with the painter's font, over a halo `lineWidth` wide when the style
// asks for one. Leaves the painter's pen changed.
void DrawLabelText(QPainter& painter, QPoint baseline, const QString& text, const DimensionStyle& style, int lineWidth);

// A solid pen of `width` in the painter's units (not cosmetic: a preview that shows the printer's
// page scaled down shows its lines scaled with it).
QPen SolidPen(ColorRef colour, int width);
