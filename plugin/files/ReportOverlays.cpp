// SPDX-License-Identifier: MIT
#include "files/ReportOverlays.h"

#include "common/ColorRef.h"
#include "common/QtConvert.h"
#include "view/ObjectOverlay.h"
#include "view/ObjectOverlayIndex.h"

// Qt
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

// Draws the additions to an exported picture, the numbered objects and a scale bar, at one painter
// pixel per image pixel. For the bar, finding the place is kept apart from painting: one function
// computes the bottom right position, another derives the other corners from it, and a third gives
// the box that bar and label cover. DrawScaleBar compares those boxes with the labels it is given.
// A caller can ask for the bottom right box beforehand and keep its labels out of it. Both drawing
// functions save and restore the painter's state.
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

// For a 1000 × 600 image, 200 pixels and a font height of 24, the margin is 600 / 50 = 12 and the
// thickness 24 / 6 = 4, so the bar starts at left 788 and top 584.
ScaleBarPlace PlaceScaleBar(int32_t width, int32_t height, double pixels, int32_t fontPixels)
{
    ScaleBarPlace place;
    const int32_t margin = std::max<int32_t>(8, std::min(width, height) / 50);
    // Clamping before rounding keeps the length at one pixel or more and within 32 bits.
    place.length = static_cast<int32_t>(std::lround(std::clamp(pixels, 1.0, 1e9)));
    place.thickness = std::max<int32_t>(2, fontPixels / 6);
    place.left = width - margin - place.length;
    place.top = height - margin - place.thickness;
    return place;
}

ScaleBarPlace PlaceScaleBarAt(int corner, int32_t width, int32_t height, double pixels, int32_t fontPixels,
                              int32_t labelHeight)
{
    ScaleBarPlace place = PlaceScaleBar(width, height, pixels, fontPixels);
    // Gets the margin back from the bottom right place, so its rule stands in one function only:
    // 600 - 584 - 4 = 12.
    const int32_t margin = height - place.top - place.thickness;
    if (corner == 1 || corner == 3) place.left = margin;
    // At the top the bar moves down to make room for its label: with a margin of 12 and a label
    // height of 24 it lies at 38, and the text starts at 12.
    if (corner == 2 || corner == 3) place.top = margin + labelHeight + 2;
    return place;
}

QRect ScaleBarBox(const ScaleBarPlace& place, int32_t labelWidth, int32_t labelHeight)
{
    const int32_t labelLeft = place.left + place.length / 2 - labelWidth / 2;
    const QRect bar(place.left - 1, place.top - 1, place.length + 2, place.thickness + 2);
    // The text ends two pixels above the bar, and both rectangles get one more pixel on each side
    // for the halo. The union also covers the gap between them.
    const QRect text(labelLeft - 1, place.top - 2 - labelHeight - 1, labelWidth + 2, labelHeight + 2);
    return bar | text;
}

namespace {

struct ScaleBarText {
    QString text;
    int32_t width = 0;
    int32_t height = 0;
};

ScaleBarText MeasureScaleBarText(const QFontMetrics& metrics, const std::string& label)
{
    ScaleBarText t;
    t.text = QString::fromStdString(label);
    t.width = metrics.horizontalAdvance(t.text);
    t.height = metrics.height();
    return t;
}

}  // namespace

QRect ScaleBarBoxBottomRight(int32_t width, int32_t height, double pixels, const std::string& label,
                             const DimensionStyle& style)
{
    const QFontMetrics metrics(LabelQFont(style.labelFont));
    const ScaleBarText t = MeasureScaleBarText(metrics, label);
    return ScaleBarBox(PlaceScaleBar(width, height, pixels, metrics.height()), t.width, t.height);
}

void DrawScaleBar(QPainter& painter, int32_t width, int32_t height, double pixels, const std::string& label,
                  const DimensionStyle& style, const std::vector<QRect>& labels)
{
    painter.save();
    const QFont font = LabelQFont(style.labelFont);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const ScaleBarText measured = MeasureScaleBarText(metrics, label);
    ScaleBarPlace place;
    // The first corner is accepted whatever it meets, so `place` is set even when every corner is
    // crowded.
    size_t fewest = SIZE_MAX;
    for (int corner = 0; corner < 4 && fewest > 0; ++corner) {
        const ScaleBarPlace here = PlaceScaleBarAt(corner, width, height, pixels, metrics.height(), measured.height);
        const QRect box = ScaleBarBox(here, measured.width, measured.height);
        const auto met = static_cast<size_t>(
            std::count_if(labels.begin(), labels.end(), [&](const QRect& r) { return r.intersects(box); }));
        // A strict comparison lets the earlier corner win a tie: with counts of 2, 1, 1 and 3 the
        // bar goes to corner 1.
        if (met < fewest) {
            fewest = met;
            place = here;
        }
    }
    const QColor bar = ToQColor(style.dimensionColour);
    // The halo is filled first and the bar over it, which leaves a rim one pixel wide.
    if (style.labelHalo) {  // the bar stands out as its label does
        painter.fillRect(place.left - 1, place.top - 1, place.length + 2, place.thickness + 2,
                         ToQColor(HaloColour(style.dimensionColour)));
    }
    painter.fillRect(place.left, place.top, place.length, place.thickness, bar);
    const QString text = QString::fromStdString(label);
    const int x = place.left + place.length / 2 - metrics.horizontalAdvance(text) / 2;
    // This is the baseline, so the descent is taken off to make the text end two pixels above the
    // bar, as ScaleBarBox assumes.
    const int y = place.top - 2 - metrics.descent();
    DrawLabelText(painter, QPoint(x, y), text, style, 1);
    painter.restore();
}
