// SPDX-License-Identifier: MIT
#include "files/ReportOverlays.h"

#include "common/ColorRef.h"
#include "common/QtConvert.h"
#include "ui/ObjectOverlay.h"
#include "ui/ObjectOverlayIndex.h"

// Qt
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

// Draws report additions onto a painter the caller has already opened: object outlines with their
// numbers, and a labelled scale bar. Both drawing functions save the painter's state and restore
// it, so a font or colour set by one doesn't reach what is drawn next. PlaceScaleBar is arithmetic
// alone; DrawScaleBar measures the label font first, because the bar's thickness follows from its
// height.
void DrawObjectsWithNumbers(QPainter& painter, const CNum& objects, int32_t width, int32_t height,
                            const ViewSettings& settings, const DimensionModel& dimensions)
{
    const ObjectOverlayIndex index(objects, width, height);
    const OverlayLook look = OverlayLookOf(settings);
    const NumberStamps numbers(look.font, look.colour, look.halo);
    painter.save();
    DrawObjectOverlay(painter, index, 1, 1, look.colour, numbers, DimensionedCentres(dimensions, height));
    painter.restore();
}

// For a 1000 × 600 image, 200 pixels and a font height of 18, the margin is 12 and the thickness
// 3, so the bar starts at left 788, top 585.
ScaleBarPlace PlaceScaleBar(int32_t width, int32_t height, double pixels, int32_t fontPixels)
{
    ScaleBarPlace place;
    const int32_t margin = std::max<int32_t>(8, std::min(width, height) / 50);
    // Clamping before rounding keeps the length at 1 or more and within int32_t.
    place.length = static_cast<int32_t>(std::lround(std::clamp(pixels, 1.0, 1e9)));
    place.thickness = std::max<int32_t>(2, fontPixels / 6);
    place.left = width - margin - place.length;
    place.top = height - margin - place.thickness;
    return place;
}

void DrawScaleBar(QPainter& painter, int32_t width, int32_t height, double pixels, const std::string& label,
                  const DimensionStyle& style)
{
    painter.save();
    const QFont font = LabelQFont(style.labelFont);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const ScaleBarPlace place = PlaceScaleBar(width, height, pixels, metrics.height());
    const QColor bar = ToQColor(style.dimensionColour);
    if (style.labelHalo) {  // the bar stands out as its label does
        // One pixel larger on each side and painted first, so only a rim of it shows round the
        // bar.
        painter.fillRect(place.left - 1, place.top - 1, place.length + 2, place.thickness + 2,
                         ToQColor(HaloColour(style.dimensionColour)));
    }
    painter.fillRect(place.left, place.top, place.length, place.thickness, bar);
    const QString text = QString::fromStdString(label);
    const int x = place.left + place.length / 2 - metrics.horizontalAdvance(text) / 2;
    // The text's baseline: its descenders end 2 pixels above the bar.
    const int y = place.top - 2 - metrics.descent();
    DrawLabelText(painter, QPoint(x, y), text, style, 1);
    painter.restore();
}
