// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "image/CBaseDib.h"
#include "segmentation/SampleImage.h"

#include <vector>

// How many pixels of the image have each gray value, with the thresholding's gray
// value 0.3 R + 0.59 G + 0.11 B (in double precision) rounded up to a whole number:
// a pixel counts under g exactly when the window [0, g] holds it, and a gray image's
// pixel under its own value. Palette images count their pixels through the colour
// table; an index beyond the table counts nowhere.
using GrayHistogram = std::array<uint64_t, 256>;

// The bin of one pixel.
int32_t GrayBin(uint8_t red, uint8_t green, uint8_t blue);

// False, with nothing counted, when the descriptor's rows or colour table don't lie
// inside its block or the bit count is not 1, 4, 8 or 24.
bool CountGrayValues(const ImageDescriptor& image, GrayHistogram& histogram);

// Otsu's threshold: the gray value T that splits the histogram into 0 … T and
// T + 1 … 255 with the largest variance between the two classes (of equal ones the
// lowest). None when fewer than two gray values occur.
std::optional<int32_t> OtsuThreshold(const GrayHistogram& histogram);
// The same over `bins` counts, the threshold splitting 0 … T from T + 1 … bins − 1.
std::optional<int32_t> OtsuThreshold(const uint64_t* counts, size_t bins);

// How many samples of a 16-bit image have each value: 65536 counts.
std::vector<uint64_t> CountSampleValues16(const GraySamples16& image);

// The gray window of the objects on either side of the threshold.
struct AutoWindow {
    int32_t threshold = 0;
    int32_t grayMin = 0;
    int32_t grayMax = 0;
};
enum class ObjectBrightness { Bright, Dark };
// Bright objects: T + 1 to 255; dark ones: 0 to T. None as for OtsuThreshold or for
// an image CountGrayValues refuses.
std::optional<AutoWindow> ChooseGrayWindow(const ImageDescriptor& image, ObjectBrightness objects);
// The same from the counts of an image's gray values.
std::optional<AutoWindow> ChooseGrayWindow(const GrayHistogram& histogram, ObjectBrightness objects);
// The same for 16-bit samples over their full histogram: bright objects T + 1 to
// 65535, dark ones 0 to T. None when fewer than two values occur or the samples are
// not usable.
std::optional<AutoWindow> ChooseSampleWindow16(const GraySamples16& image, ObjectBrightness objects);
