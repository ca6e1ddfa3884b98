// SPDX-License-Identifier: MIT
#include "view/DirectRaster.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

// Fills rectangles by writing straight into a QImage's memory where that gives the same result as
// the painter, and through the painter otherwise. DirectTarget decides: it returns null unless the
// device is a 32-bit image with a whole-pixel shift, full opacity, a plain mode and at most one
// clip rectangle. CellPainter asks once, when constructed, so the painter's state must not change
// while it is in use.
QImage* DirectTarget(QPainter& p, QPoint& offset, QRect& deviceClip)
{
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return nullptr;
    if (p.opacity() != 1.0) return nullptr;
    const QPainter::CompositionMode mode = p.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source) return nullptr;
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    deviceClip = image->rect();
    if (p.hasClipping()) {
        const QRegion clip = t.map(p.clipRegion());
        if (clip.rectCount() > 1) return nullptr;
        deviceClip &= clip.boundingRect();
    }
    return image;
}

CellPainter::CellPainter(QPainter& painter, const QColor& colour) : painter_(painter), colour_(colour)
{
    QRect deviceClip;
    image_ = DirectTarget(painter, offset_, deviceClip);
    if (image_) {
        // Moves the clip into painter coordinates: with offset 10, device column 0 is x -10.
        writable_ = deviceClip.translated(-offset_);
        // Full alpha makes the same value valid in all three accepted formats, premultiplied
        // included.
        pixel_ = 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
    } else {
        // Through the painter everything may be drawn; its own clip cuts.
        constexpr int kFar = std::numeric_limits<int>::max() / 4;
        // A quarter of the range keeps the rectangle's width and right() + 1 from overflowing.
        writable_ = QRect(QPoint(-kFar, -kFar), QPoint(kFar, kFar));
    }
}

void CellPainter::Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    x0 = std::max(x0, writable_.left());
    y0 = std::max(y0, writable_.top());
    // QRect::right() is the last column inside, while x1 is exclusive.
    x1 = std::min(x1, writable_.right() + 1);
    y1 = std::min(y1, writable_.bottom() + 1);
    if (x0 >= x1 || y0 >= y1) return;
    if (!image_) {
        painter_.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), colour_);
        return;
    }
    // The painter already detached the image; constBits doesn't detach again.
    uchar* bits = const_cast<uchar*>(image_->constBits());
    const qsizetype stride = image_->bytesPerLine();
    for (int32_t y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + (y + offset_.y()) * stride) + offset_.x();
        std::fill(row + x0, row + x1, pixel_);
    }
}
