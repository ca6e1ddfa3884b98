// SPDX-License-Identifier: MIT
#include "segmentation/GrayMask.h"

#include "segmentation/GrayValue.h"

#include <climits>
#include <cstring>
#include <new>

namespace {

// The colour-table entries that a pixel of this bit count can name, and that the
// header says exist; indices at or beyond it are background.
uint32_t ReadableColourEntries(const ImageDescriptor& image)
{
    const DibHeader header = DibHeader::Read(image.lpDib);
    const uint32_t entries = DibColourEntries(static_cast<uint32_t>(image.nBitCount), header.clrUsed);
    const uint32_t nameable = 1u << image.nBitCount;
    return entries < nameable ? entries : nameable;
}

// The descriptor's rows and the colour entries read lie inside its block.
bool PixelDataInside(const ImageDescriptor& image)
{
    if (!image.HasPixels() || image.lpBits < image.lpDib) return false;
    if (image.nStride != DibStride(image.nBitCount, image.nWidth)) return false;
    const uint64_t offset = static_cast<uint64_t>(image.lpBits - image.lpDib);
    const uint64_t rows = static_cast<uint64_t>(image.nStride) * static_cast<uint64_t>(image.nHeight);
    if (offset > image.nLength || rows > image.nLength - offset) return false;
    if (image.nBitCount <= 8 && DibHeader::kSize + 4ull * ReadableColourEntries(image) > image.nLength) return false;
    return true;
}

bool SupportedBitCount(int32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24; }

// Mask byte of each colour index: the decision is made once per table entry.
void ComputePaletteDecisions(const ImageDescriptor& image, int32_t grayMin, int32_t grayMax, uint8_t (&out)[256])
{
    const uint32_t entries = ReadableColourEntries(image);
    const uint8_t* table = image.lpDib + DibHeader::kSize;
    for (uint32_t i = 0; i < 256; ++i) {
        bool inside = false;
        if (i < entries) {
            const uint8_t* e = table + 4 * i;  // blue, green, red, unused
            inside = InGrayWindow(e[2], e[1], e[0], grayMin, grayMax);
        }
        out[i] = inside ? kObjectPixel : kBackgroundPixel;
    }
}

void ThresholdPaletteRow(const uint8_t* in, int32_t width, int32_t bits, const uint8_t (&decision)[256], uint8_t* out)
{
    int32_t x = 0;
    if (bits == 8) {
        for (; x < width; ++x) out[x] = decision[in[x]];
    } else if (bits == 4) {
        for (; x + 1 < width; x += 2) {
            const uint8_t byte = in[x / 2];
            out[x] = decision[byte >> 4];
            out[x + 1] = decision[byte & 0x0F];
        }
        if (x < width) out[x] = decision[in[x / 2] >> 4];
    } else {  // 1 bit: the most significant bit is the leftmost pixel
        for (; x < width; ++x) out[x] = decision[(in[x / 8] >> (7 - x % 8)) & 1];
    }
}

}  // namespace

ImageMaskRows::ImageMaskRows(const ImageDescriptor& image, int32_t grayMin, int32_t grayMax)
    : image_(image), window_(grayMin, grayMax)
{
    if (!PixelDataInside(image)) return;
    const int64_t pixels = static_cast<int64_t>(image.nWidth) * image.nHeight;
    if (image.nWidth <= 0 || image.nHeight <= 0 || pixels > INT32_MAX) return;
    if (!SupportedBitCount(image.nBitCount)) return;
    if (image.nBitCount != 24) ComputePaletteDecisions(image, grayMin, grayMax, decision_);
    usable_ = true;
}

const uint8_t* ImageMaskRows::Row(int32_t row, uint8_t* out) const
{
    const uint8_t* in = image_.lpBits + static_cast<size_t>(row) * image_.nStride;
    if (image_.nBitCount != 24) ThresholdPaletteRow(in, image_.nWidth, image_.nBitCount, decision_, out);
    else if (window_.empty) std::memset(out, kBackgroundPixel, static_cast<size_t>(image_.nWidth));
    else ThresholdColourRow(in, image_.nWidth, window_, out);
    return out;
}

GrayMask BuildGrayMask(const ImageDescriptor& image, int32_t grayMin, int32_t grayMax)
{
    GrayMask mask;
    const ImageMaskRows rows(image, grayMin, grayMax);
    if (!rows.Usable()) return mask;
    const size_t size = static_cast<size_t>(image.nWidth) * static_cast<size_t>(image.nHeight);
    try {
        mask.bytes = std::unique_ptr<uint8_t[], GrayMaskRelease>(LargeBlockAllocator<uint8_t>().allocate(size),
                                                                 GrayMaskRelease{size});
    } catch (const std::bad_alloc&) {
        return mask;
    }
    mask.width = image.nWidth;
    mask.height = image.nHeight;
    // Every mask byte is written by the row pass below, so no fill with 255 is needed.
    for (int32_t row = 0; row < image.nHeight; ++row)
        rows.Row(row, mask.bytes.get() + static_cast<size_t>(row) * image.nWidth);
    return mask;
}
