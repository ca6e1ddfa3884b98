// SPDX-License-Identifier: MIT
#include "view/ViewPainter.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "view/PaintDib.h"

// Composes one repaint of the view. PaintView takes the image's place from ImageRectInClient, has
// EraseViewBackground fill the surroundings, then draws bitmap and measurements off-screen and
// copies the result to the window. All steps work from the same client-coordinate rectangle, so
// scroll position and centring enter only once.
QRect ImageRectInClient(const Viewport& viewport)
{
    const ViewRect r = viewport.GetImageRect();
    if (r.IsEmpty()) return {};
    const ViewPoint s = viewport.ScrollPosition();
    return QRect(QPoint(r.left - s.x, r.top - s.y), QSize(r.Width(), r.Height()));
}

void EraseViewBackground(QPainter& window, const QRect& clip, const QRect& imageRect, const QColor& buttonFace)
{
    if (clip.isEmpty()) return;
    if (imageRect.isEmpty()) {
        window.fillRect(clip, buttonFace);
        return;
    }
    // Edges as exclusive coordinates; each band only where it is not empty.
    const int cl = clip.left(), ct = clip.top(), cr = clip.left() + clip.width(), cb = clip.top() + clip.height();
    const int il = imageRect.left(), it = imageRect.top();
    const int ir = il + imageRect.width(), ib = it + imageRect.height();
    // QRect's corner constructor takes an inclusive bottom right, hence the - 1. With a clip 100
    // wide from 0 and an image from 20 to 70, the left band covers columns 0 to 19 and the right
    // one 70 to 99.
    const QRect bands[] = {
        QRect(QPoint(cl, ct), QPoint(il - 1, cb - 1)),  // left
        QRect(QPoint(cl, ct), QPoint(cr - 1, it - 1)),  // above
        QRect(QPoint(ir, ct), QPoint(cr - 1, cb - 1)),  // right
        QRect(QPoint(cl, ib), QPoint(cr - 1, cb - 1)),  // below
    };
    for (const QRect& band : bands) {
        const QRect part = band & clip;
        if (!part.isEmpty()) window.fillRect(part, buttonFace);
    }
}

QSize PaintView(QPainter& window, const QRect& clientRect, const Viewport& viewport, const ImageBlock& viewBlock,
                const QColor& buttonFace, const DrawDimensionsFn& drawDimensions)
{
    // A null block gives an empty rectangle, so the whole client area is erased and the check
    // below returns.
    const QRect image = viewBlock ? ImageRectInClient(viewport) : QRect();
    EraseViewBackground(window, clientRect, image, buttonFace);

    const QRect visible = clientRect & image;
    if (visible.isEmpty()) return {};
    // RGB32 with a whole-pixel translation lets PaintDib sample directly into this image.
    QImage offscreen(visible.size(), QImage::Format_RGB32);
    if (offscreen.isNull()) return {};

    {
        // The inner block ends the painter before the window reads the image.
        QPainter p(&offscreen);
        // The scaled image's top-left corner in the off-screen image.
        p.translate(image.topLeft() - visible.topLeft());
        const QRect dest(0, 0, image.width(), image.height());
        const QRect src(0, 0, viewport.ImageWidth(), viewport.ImageHeight());
        if (PaintDib(viewBlock, p, dest, src) == 0)
            p.fillRect(dest, buttonFace);  // an unusable block: show no stale memory
        if (drawDimensions) {
            p.save();
            drawDimensions(p, viewport.ZoomNum(), viewport.ZoomDen());
            p.restore();
        }
    }
    window.drawImage(visible.topLeft(), offscreen);
    return offscreen.size();
}
