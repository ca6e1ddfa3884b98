// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QColor>

#include <cstdint>
#include <functional>

#include "image/ImageBlock.h"
#include "view/Viewport.h"

class QPainter;

// Draws the measurements onto the off-screen image at zoom n / d; the painter's origin is the
// image's top-left corner as displayed (negative offsets when the image is scrolled).
using DrawDimensionsFn = std::function<void(QPainter& painter, int32_t n, int32_t d)>;

// The image rectangle in client coordinates: the viewport's rectangle less the scroll position.
QRect ImageRectInClient(const Viewport& viewport);

// Fills the bands of `clip` left of, above, right of and below `imageRect` with the button-face
// colour, the whole of `clip` when `imageRect` is empty; the image area itself is left alone.
void EraseViewBackground(QPainter& window, const QRect& clip, const QRect& imageRect, const QColor& buttonFace);

// The view's paint, for its paintEvent: the background around the image, then the visible part
// of the scaled image and the measurements over it, drawn into one off-screen image of the size
// of (client rect ∩ image rect) and copied to the window in one step. The image is stretched
// straight from the block; nothing survives the paint. `clientRect` may also be just the part of
// the client area to repaint: the off-screen image then shrinks to it. Returns the off-screen
// image's size (empty when there was nothing to draw).
QSize PaintView(QPainter& window, const QRect& clientRect, const Viewport& viewport, const ImageBlock& viewBlock,
                const QColor& buttonFace, const DrawDimensionsFn& drawDimensions);
