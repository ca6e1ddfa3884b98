// SPDX-License-Identifier: MIT
#pragma once
// The tools that measure between objects, and the dimensions they leave drawn over the image.
#include <memory>

#include "document/OverlayPainter.h"
#include "document/ViewTool.h"

// A press on an object appends the distance to the last one picked (once two are picked).
std::shared_ptr<ViewTool> MakeCentreDistanceTool();
// Two presses on two objects append their tangents; the first one is held, highlighted, until then.
std::shared_ptr<ViewTool> MakeTangentTool();

// Draws both dimension lists over the window's image, placing the labels among all those shown.
void PaintDimensionOverlay(QPainter& painter, MeasurementView& view, const OverlayArea& area);
