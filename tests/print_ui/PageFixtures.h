// SPDX-License-Identifier: MIT
#pragma once
// Small pages for the print tests: a one-colour 24-bit image block and a white
// device image whose resolution is chosen through its dots per metre.
#include <QtGui/QImage>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/LogFontW.h"
#include "shared/DibHeader.h"
#include "image/ImageBlock.h"
#include "support/TestBitmap.h"
#include "document/ViewSettings.h"

// A malloc'd bottom-up 24-bit block, every pixel (r, g, b).
inline ImageBlock SolidBlock(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b, int32_t xPelsPerMeter = 0)
{
    return TestBitmap(width, height)
        .SetResolution(xPelsPerMeter, xPelsPerMeter)
        .Fill(uint32_t{r} << 16 | uint32_t{g} << 8 | b)
        .Release();
}

// A white device of `width` × `height` pixels at `dpiX` × `dpiY` logical pixels per inch.
inline QImage Device(int width, int height, int dpiX, int dpiY)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
    image.fill(Qt::white);
    return image;
}

inline LogFontW Font(int32_t height, const char16_t* face = u"DejaVu Sans")
{
    LogFontW f;
    f.height = height;
    f.weight = 400;
    f.SetFaceName(face);
    return f;
}

inline ViewSettings PageSettings()
{
    ViewSettings s;
    s.headerFont = Font(-16);
    s.bodyFont = Font(-12);
    s.footerFont = Font(-10);
    s.labelFont = Font(-12);
    return s;
}

// Whether any pixel of rows [top, bottom) and columns [left, right) is not white.
inline bool HasInk(const QImage& image, int left, int top, int right, int bottom)
{
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = std::max(0, left); x < std::min(right, image.width()); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}
