// SPDX-License-Identifier: MIT
#include "common/QtConvert.h"

#include <QtGui/QFontMetricsF>

#include <cmath>
#include <cstdlib>

// Translates colours and font records to Qt's types and back. ToQFont turns either kind of height
// into a pixel size, while FromQFont writes a negative character height, so a positive cell height
// does not survive a round trip.
QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

ColorRef FromQColor(const QColor& c)
{
    return MakeColorRef(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
}

QFont ToQFont(const LogFontW& lf)
{
    QFont font(ToQString(lf.FaceName()));
    const int32_t h = ClampedFontHeight(lf.height);
    if (h < 0) {
        font.setPixelSize(-h);
    } else if (h > 0) {
        // A cell height includes the internal leading: shrink until the line fits.
        font.setPixelSize(h);
        const qreal cell = QFontMetricsF(font).height();
        // With h = 20 and a measured line of 25 pixels the size becomes 400 / 25 = 16.
        if (cell > h) font.setPixelSize(std::max(1, static_cast<int>(std::lround(h * h / cell))));
    } else {
        font.setPixelSize(12);
    }
    const int weight = lf.weight <= 0 ? 400 : std::clamp(lf.weight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(lf.italic != 0);
    font.setUnderline(lf.underline != 0);
    font.setStrikeOut(lf.strikeOut != 0);
    return font;
}

LogFontW FromQFont(const QFont& font, int dpiY, uint8_t charSet)
{
    LogFontW lf;
    // Qt reports a pixel size of -1 for a font set in points, so those are converted: 12 points at
    // 96 dpi give -16.
    if (font.pixelSize() > 0) lf.height = -font.pixelSize();
    else lf.height = -static_cast<int32_t>(std::lround(font.pointSizeF() * dpiY / 72.0));
    lf.weight = static_cast<int32_t>(font.weight());
    lf.italic = font.italic() ? 1 : 0;
    lf.underline = font.underline() ? 1 : 0;
    lf.strikeOut = font.strikeOut() ? 1 : 0;
    lf.charSet = charSet;
    lf.SetFaceName(ToU16(font.family()));
    return lf;
}
