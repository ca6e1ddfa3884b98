// SPDX-License-Identifier: MIT
#pragma once
// The count tool: a press on an object highlights it and tells its number and values in the
// status bar; a press beside every object clears the highlight and says so.
#include <memory>

#include "document/ViewTool.h"

std::shared_ptr<ViewTool> MakeCountTool();
