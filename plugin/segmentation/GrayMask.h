// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "image/CBaseDib.h"
#include "segmentation/ColourThreshold.h"
#include "common/LargeBlockAllocator.h"
#include "segmentation/MaskRows.h"

// Mask bytes: one per pixel, mask row 0 = stored row 0 (the bottom image row).
constexpr uint8_t kObjectPixel = 0;
constexpr uint8_t kBackgroundPixel = 255;

// The gray-window mask of an image: W × H bytes, row × W + x.
struct GrayMaskRelease {
    size_t size = 0;
    void operator()(uint8_t* p) const noexcept { LargeBlockAllocator<uint8_t>().deallocate(p, size); }
};
struct GrayMask {
    std::unique_ptr<uint8_t[], GrayMaskRelease> bytes;
    int32_t width = 0;
    int32_t height = 0;

    explicit operator bool() const { return bytes != nullptr; }
};

// Builds the mask of an image for the gray window [grayMin, grayMax]. Returns an
// empty mask when the descriptor's pixel rows or colour table don't lie inside its
// block, when W × H is not a positive 32-bit number, when the mask can't be
// allocated, or when the bit count is not 1, 4, 8 or 24.
//
// Colour indices at or beyond the colour table's entry count (biClrUsed, or 2^bits
// when that is 0) read no table entry: such a pixel is background.
GrayMask BuildGrayMask(const ImageDescriptor& image, int32_t grayMin, int32_t grayMax);

// The rows of an image's gray-window mask, thresholded when they are asked for: the
// segmentation reads these and never holds the whole mask.
class ImageMaskRows final : public MaskRowSource {
public:
    // Usable() is false where BuildGrayMask gives an empty mask.
    ImageMaskRows(const ImageDescriptor& image, int32_t grayMin, int32_t grayMax);
    bool Usable() const { return usable_; }
    const uint8_t* Row(int32_t row, uint8_t* scratch) const override;

private:
    ImageDescriptor image_;
    ScaledGrayWindow window_;
    uint8_t decision_[256];  // mask byte of each colour index (1, 4 and 8 bits)
    bool usable_ = false;
};
