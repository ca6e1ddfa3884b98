// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

// Makes every background pixel (255) that 4-connected background doesn't join to the
// image's border an object pixel (0): the holes of 8-connected objects. The mask is
// width × height bytes. `filled`, when given, gets one byte a pixel, 1 where a hole
// was filled. Returns how many pixels were filled.
int64_t FillHoles(uint8_t* mask, int32_t width, int32_t height, std::vector<uint8_t>* filled = nullptr);
