// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// What a mouse press in the view does; the toolbar and the dimension commands choose it.
enum ToolMode : int32_t { kTrackMode = 0, kZoomMode = 1, kCountMode = 2, kCentreDistanceMode = 3, kTangentMode = 4 };
