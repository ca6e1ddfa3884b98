// SPDX-License-Identifier: MIT
#pragma once
#include <QtGui/QColor>

#include <cstdint>

#include "document/ObjectModel.h"

class QPainter;

// Fills the cells of `object`'s outline points in `colour`, at zoom n / d over an image
// imageW × imageH rows: each cell covers the screen pixels that show its image pixel, grown
// evenly about them to at least minCell × minCell, so that the outline stands out at any
// zoom. The painter's origin is the image's top-left corner as displayed.
void DrawOutlineCells(QPainter& painter, const CRally& object, int32_t imageW, int32_t imageH, int32_t n, int32_t d,
                      const QColor& colour, int32_t minCell);
