// SPDX-License-Identifier: MIT
#pragma once
// The tools that move about the image: the hand and the magnifier.
#include <memory>

#include "document/ViewTool.h"

// A press on the image starts moving it with the hand, where it scrolls.
std::shared_ptr<ViewTool> MakeHandTool();
// The left button zooms in about the window's centre, the right one out.
std::shared_ptr<ViewTool> MakeZoomTool();
