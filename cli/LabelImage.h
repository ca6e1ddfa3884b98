// SPDX-License-Identifier: MIT
#pragma once
// The objects as a label image: each pixel the index + 1 of its object, 0 the
// background, as an uncompressed gray TIFF that image-analysis programs read as it is.
#include <cstdint>
#include <string>
#include <vector>

#include "document/ObjectModel.h"

struct LabelImageGeometry {
    int32_t width = 0, height = 0;
    int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;  // written as pixels per centimetre when both are positive
};

// The bits of the labels: 16 when the largest label (index + 1) fits, else 32.
uint16_t LabelBits(const ObjectList& objects, const std::vector<size_t>* kept);

// Writes the label image of the objects named by `kept` (every object when null) to
// `path` by the file write rule; false with a one-line reason.
bool WriteLabelImage(const std::string& path, const ObjectList& objects, const std::vector<size_t>* kept,
                     const LabelImageGeometry& geometry, std::string& error);
