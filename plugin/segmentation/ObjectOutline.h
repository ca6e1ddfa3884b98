#pragma once
#include <cstdint>

#include "segmentation/ObjectModel.h"

// Appends to `outline` the pixels of the run that lie inside the image's outermost
// ring and have at least one of their four neighbours in the mask at 255.
void AppendRunOutline(const uint8_t* mask, int32_t width, int32_t height, const CLine& run, CLine& outline);
