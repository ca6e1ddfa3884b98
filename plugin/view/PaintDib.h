// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QRect>

#include "image/ImageBlock.h"

class QPainter;

// Stretches the bitmap of an image block onto a painter, nearest neighbour:
// a reduction drops rows and columns, it never blends them. `src` is in the
// bitmap's own pixels, x from the left and y from the top row of the image,
// and is cut to the bitmap; `dest` is in the painter's logical coordinates.
// Returns the number of source rows drawn, 0 for a block that is null, too
// short for its header, or of a bit count other than 1, 4, 8, 16, 24 and 32.
//
// The rows are drawn from where they lie in the block, never copied as a
// whole. On an RGB32/ARGB32 image under a whole-pixel translation the pixels
// are sampled straight into the image, so the cost follows the visible part
// of `dest`; any other painter (printer, PDF, scaled) gets the block's rows
// wrapped in a QImage and a flipping transform. Colour indices beyond the
// block's colour table are drawn black.
int PaintDib(const ImageBlock& block, QPainter& painter, const QRect& dest, const QRect& src);
