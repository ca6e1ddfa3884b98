// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "image/ImageBlock.h"

// The gray value shown in the status bar for image pixel (x, y), y counted from
// the top row: trunc(0.59 G + 0.30 R + 0.11 B + 0.5) in double precision. Only
// 24-bit blocks have one; false beside the image or when the block is too short
// for its header.
bool GetPixelGray(const ImageBlock& viewBlock, int32_t x, int32_t y, int32_t& gray);
