// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QColor>

#include <cstdint>

class QImage;
class QPainter;

// The raster image under the painter when its pixels can be written directly: 32-bit, a
// whole-pixel translation, plain opaque drawing and at most one clip rectangle. `offset` gets
// the translation, `deviceClip` the part of the image that may be written.
QImage* DirectTarget(QPainter& p, QPoint& offset, QRect& deviceClip);

// Fills rectangles of whole pixels in one opaque colour: straight into the raster under the
// painter where DirectTarget allows it, through the painter otherwise. Made for the many small
// cells of outlines, where a painter call per cell would cost more than the cell.
class CellPainter {
public:
    CellPainter(QPainter& painter, const QColor& colour);

    // The logical rectangle that may be written: the rest is cut off.
    const QRect& Writable() const { return writable_; }
    // Fills [x0, x1) × [y0, y1), in the painter's logical coordinates.
    void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

private:
    QPainter& painter_;
    QColor colour_;
    QImage* image_ = nullptr;
    QPoint offset_;
    QRect writable_;
    uint32_t pixel_ = 0;
};
