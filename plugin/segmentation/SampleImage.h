// SPDX-License-Identifier: MIT
#pragma once
// Gray images deeper than 8 bits: 16-bit samples (a 12-bit camera fills 0 … 4095 of
// them), thresholded in their own values. The command line and the Python module
// segment such images with the same rules as the 8-bit ones.
#include <cstddef>
#include <cstdint>

#include "segmentation/MaskRows.h"
#include "document/ObjectModel.h"
#include "segmentation/Segment.h"

// The largest value a 16-bit sample holds: the end of a 16-bit image's gray range.
constexpr int32_t kLargestSample16 = 65535;

// A view of 16-bit gray samples, row 0 the top image row, `rowStride` samples from
// one row to the next.
struct GraySamples16 {
    const uint16_t* samples = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    size_t rowStride = 0;

    const uint16_t* Row(int32_t y) const { return samples + static_cast<size_t>(y) * rowStride; }
    // Pixels present, at most 2^31 - 1 of them, rows no shorter than the width.
    bool Usable() const;
};

// The gray-window mask of 16-bit samples: mask row 0 is the bottom image row, as for
// bitmaps, so the objects come in the same order as those of the same picture in 8 bits.
class SampleMaskRows final : public MaskRowSource {
public:
    SampleMaskRows(const GraySamples16& image, int32_t grayMin, int32_t grayMax);
    const uint8_t* Row(int32_t row, uint8_t* scratch) const override;

private:
    GraySamples16 image_;
    uint16_t low_ = 0, high_ = 0;
    bool empty_ = false;  // the window holds no 16-bit value
};

// Mask bytes of one row: 0 where grayMin ≤ sample ≤ grayMax, 255 elsewhere.
void ThresholdSampleRow(const uint16_t* in, int32_t width, uint16_t low, uint16_t high, uint8_t* out);

// Segment for 16-bit samples: the set's gray window is in sample values (0 … 65535).
// The same results as Segment: limits inverted, unusable samples (the list is
// emptied), out of memory (the previous objects stay).
SegmentOutcome SegmentSamples16(CNum& set, const GraySamples16& image);
