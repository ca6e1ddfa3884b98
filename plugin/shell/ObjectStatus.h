// SPDX-License-Identifier: MIT
#pragma once
// The status bar's texts about the found objects, from the catalogues.
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

#include "document/LeftOutObjects.h"
#include "document/ObjectModel.h"

// "75 objects" after a segmentation; "0 objects (1 larger than the area maximum)"
// when its limits left objects out.
QString ObjectCountText(size_t count, const LeftOutObjects& leftOut = {});
// The objects left out, limit by limit and joined by commas ("1 larger than the area
// maximum, 3 smaller than the area minimum"); empty for none.
QString LeftOutText(const LeftOutObjects& leftOut);
// Object `index`'s number (index + 1), area, perimeter and centre (x, y from the
// top row): areas in µm² and lengths in µm when the image has a horizontal
// resolution (one pixel = 1e6 / xPelsPerMeter µm both ways), in pixels otherwise.
QString ObjectInfoText(const CRally& object, int32_t index, int32_t imageHeight, int32_t xPelsPerMeter);
// A press that met no object.
QString NoObjectText();
