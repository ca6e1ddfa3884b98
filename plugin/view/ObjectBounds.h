// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "document/ObjectModel.h"
#include "view/Viewport.h"

// The smallest rectangle of image pixels (x from the left, y from the top row,
// right and bottom edges outside) that holds every pixel of `object`; empty for
// an object without runs. Rows of the object count from the bottom of an image
// `imageHeight` rows high.
ViewRect ObjectBounds(const CRally& object, int32_t imageHeight);
