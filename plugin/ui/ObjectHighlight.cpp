// SPDX-License-Identifier: MIT
#include "ui/ObjectHighlight.h"

#include "common/MulDiv.h"
#include "ui/DirectRaster.h"
#include "ui/ZoomSampling.h"

#include <algorithm>

// Paints an object's outline over the zoomed image, one filled cell for each outline pixel that
// lies inside the image.
void DrawOutlineCells(QPainter& painter, const CRally& object, int32_t imageW, int32_t imageH, int32_t n, int32_t d,
                      const QColor& colour, int32_t minCell)
{
    if (imageW <= 0 || imageH <= 0 || n <= 0 || d <= 0) return;
    const int64_t sw = MulDiv(n, imageW, d), sh = MulDiv(n, imageH, d);
    if (sw <= 0 || sh <= 0) return;
    CellPainter cells(painter, colour);
    for (const PixelPos p : object.outline.pixels) {
        // Outline rows count from the bottom: with imageH 100, row 0 becomes y 99.
        const int64_t y = int64_t{imageH} - 1 - p.row;
        if (p.x < 0 || p.x >= imageW || y < 0 || y >= imageH) continue;
        const DestinationSpan sx = DestinationOf(p.x, imageW, sw);
        const DestinationSpan sy = DestinationOf(y, imageH, sh);
        // Widens cells that shrink at low zoom: a span from 10 to 10 with minCell 2 is filled from
        // 10 to 12.
        cells.Fill(static_cast<int32_t>(sx.first), static_cast<int32_t>(sy.first),
                   static_cast<int32_t>(std::max(sx.end, sx.first + minCell)),
                   static_cast<int32_t>(std::max(sy.end, sy.first + minCell)));
    }
}
