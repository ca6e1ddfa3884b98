// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "image/ImageBlock.h"

// The gray value shown in the status bar for image pixel (x, y), y counted from
// the top row: trunc(0.59 G + 0.30 R + 0.11 B + 0.5) in double precision, of the
// pixel's colour in a 24-bit block and of its colour-table entry in a 1-, 4- or
// 8-bit one (an index past the table reads 0, as it is drawn black). False for
// other bit counts, beside the image, or when the block is too short for its header.
bool GetPixelGray(const ImageBlock& viewBlock, int32_t x, int32_t y, int32_t& gray);
