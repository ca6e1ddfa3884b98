// SPDX-License-Identifier: MIT
#include "view/LabelText.h"

#include "common/QtConvert.h"

// Qt
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cmath>

// Widths are in the painter's units, which every caller keeps at the device's
// pixels (it only moves the origin).
QPen SolidPen(ColorRef colour, int width)
{
    QPen pen(ToQColor(colour));
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(width);
    pen.setCosmetic(false);
    return pen;
}

std::vector<QPoint> HaloOffsets(int haloWidth)
{
    std::vector<QPoint> offsets;
    if (haloWidth <= 0) return offsets;
    // Eight neighbours close the ring one pixel wide; wider rings take
    // sixteen directions, so no gap opens between them.
    const int directions = haloWidth == 1 ? 8 : 16;
    for (int k = 0; k < directions; ++k) {
        const double angle = 2.0 * M_PI * k / directions;
        const double r = haloWidth * (directions == 8 && k % 2 ? M_SQRT2 : 1.0);
        offsets.emplace_back(static_cast<int>(std::lround(r * std::cos(angle))),
                             static_cast<int>(std::lround(r * std::sin(angle))));
    }
    return offsets;
}

// The halo is the same text drawn around the label's place in the halo colour (the
// same glyphs as the label's, on every device), then the label on top.
void DrawLabelText(QPainter& painter, QPoint baseline, const QString& text, const DimensionStyle& style, int haloWidth)
{
    if (style.labelHalo && haloWidth > 0) {
        painter.setPen(SolidPen(HaloColour(style.numberColour), haloWidth));
        for (const QPoint& offset : HaloOffsets(haloWidth)) painter.drawText(baseline + offset, text);
    }
    painter.setPen(SolidPen(style.numberColour, haloWidth > 0 ? haloWidth : 1));
    painter.drawText(baseline, text);
}

QFont LabelQFont(const LogFontW& font)
{
    QFont q = ToQFont(font);
    q.setStyleStrategy(QFont::NoAntialias);
    return q;
}

ColorRef HaloColour(ColorRef numberColour)
{
    const QColor c = ToQColor(numberColour);
    // Rec. 601 luma, in whole numbers: 299 R + 587 G + 114 B over 1000.
    const int luma = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
    return luma >= 128 ? MakeColorRef(0, 0, 0) : MakeColorRef(255, 255, 255);
}
