// SPDX-License-Identifier: MIT
#pragma once
// An image handed in as an array of another library: rows from the top, any steps
// between rows, pixels and channels (numpy's strides), read where it lies.
#include "segmentation/AutoGrayWindow.h"
#include "segmentation/ColourThreshold.h"
#include "segmentation/MaskRows.h"
#include "segmentation/SampleImage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ArrayPixels { Gray8, Gray16, Rgb8 };

struct ArrayImage {
    const uint8_t* data = nullptr;  // the top left pixel
    ArrayPixels pixels = ArrayPixels::Gray8;
    int32_t width = 0, height = 0;
    // Bytes from one row, pixel and channel to the next; any sign.
    ptrdiff_t rowStep = 0, pixelStep = 0, channelStep = 0;

    const uint8_t* Row(int32_t y) const { return data + y * rowStep; }
};

// Empty when the shape fits (positive sides, at most 2^31 - 1 pixels); else why not.
std::string CheckArrayShape(int64_t height, int64_t width);

// The gray-window mask of an 8-bit image, by the rules of a bitmap of the same pixels:
// a gray value v as the colour (v, v, v), a colour by 0.3 R + 0.59 G + 0.11 B. Mask row
// 0 is the bottom image row.
class ArrayMaskRows final : public MaskRowSource {
public:
    ArrayMaskRows(const ArrayImage& image, int32_t grayMin, int32_t grayMax);
    const uint8_t* Row(int32_t row, uint8_t* scratch) const override;

private:
    ArrayImage image_;
    ScaledGrayWindow window_;
    uint8_t decision_[256];  // mask byte of each gray value
};

// The counts of the gray values, as for a bitmap of the same pixels.
GrayHistogram CountArrayGrayValues(const ArrayImage& image);

// A 16-bit image as the core reads it: in place when its samples follow each other
// within a row and rows go downwards by whole samples, else copied once into `copy`.
GraySamples16 SamplesOf(const ArrayImage& image, std::vector<uint16_t>& copy);
