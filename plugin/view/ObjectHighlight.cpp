// SPDX-License-Identifier: MIT
#include "view/ObjectHighlight.h"

#include "common/MulDiv.h"
#include "view/DirectRaster.h"
#include "view/ZoomSampling.h"

#include <algorithm>

namespace {

// A span at least `size` long, grown evenly about its middle.
DestinationSpan Widened(DestinationSpan s, int64_t size)
{
    // The odd pixel goes to the end: [10, 11) widened to 4 grows by 3 and becomes [9, 13).
    const int64_t grow = size - (s.end - s.first);
    if (grow <= 0) return s;
    return {s.first - grow / 2, s.end + (grow - grow / 2)};
}

}  // namespace

void DrawOutlineCells(QPainter& painter, const CRally& object, int32_t imageW, int32_t imageH, int32_t n, int32_t d,
                      const QColor& colour, int32_t minCell)
{
    if (imageW <= 0 || imageH <= 0 || n <= 0 || d <= 0) return;
    // A strong reduction can leave a side with no screen pixels, and then there is nothing to map
    // the cells onto.
    const int64_t sw = MulDiv(n, imageW, d), sh = MulDiv(n, imageH, d);
    if (sw <= 0 || sh <= 0) return;
    CellPainter cells(painter, colour);
    for (const PixelPos p : object.outline.pixels) {
        // Rows count from the bottom, so they are flipped here, in 64 bits so that an extreme row
        // can't overflow before the range check below.
        const int64_t y = int64_t{imageH} - 1 - p.row;
        if (p.x < 0 || p.x >= imageW || y < 0 || y >= imageH) continue;
        // Widened cells may overlap their neighbours or start before the image's edge; the colour
        // is opaque and Fill cuts off what can't be written.
        const DestinationSpan sx = Widened(DestinationOf(p.x, imageW, sw), minCell);
        const DestinationSpan sy = Widened(DestinationOf(y, imageH, sh), minCell);
        cells.Fill(static_cast<int32_t>(sx.first), static_cast<int32_t>(sy.first), static_cast<int32_t>(sx.end),
                   static_cast<int32_t>(sy.end));
    }
}
