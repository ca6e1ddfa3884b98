// SPDX-License-Identifier: MIT
#pragma once
// The pixels of a bitmap as an array holds them: rows from the top, gray values for
// an image whose colour table is gray, red, green and blue bytes otherwise.
#include "image/CBaseDib.h"

#include <cstdint>
#include <vector>

struct DibPixels {
    bool gray = true;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> bytes;  // width (× 3 for colour) bytes a row
};

// False when the descriptor holds no readable pixels of 1, 4, 8 or 24 bits.
// A colour index beyond the colour table reads as black.
bool ReadDibPixels(const ImageDescriptor& image, DibPixels& out);
