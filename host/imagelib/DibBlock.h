// SPDX-License-Identifier: MIT
#pragma once
// The loader's result: one calloc'd block holding a packed bitmap (40-byte header, colour
// table, bottom-up rows padded to 4 bytes), freed by its receiver with free().
#include <cstddef>
#include <cstdint>
#include <string>

#include "ImageLib.h"

namespace imagelib {

// A load's page and deep samples: what the caller asks for beyond the first page's
// bitmap, and what the decoder found.
struct PageRequest {
    uint32_t page = 0;            // the page of a multi-page TIFF, from 0; other files have page 0 alone
    bool wantSamples = false;     // a page of 16-bit samples also gives its gray values in `samples`
    uint32_t pageCount = 1;       // found: the file's pages
    uint32_t sampleBits = 8;      // found: bits per sample of the page as stored
    uint16_t* samples = nullptr;  // found: width × height gray values, top row first, malloc'd; the receiver frees it
};

// Untrusted files are refused before anything is allocated beyond these.
struct LoadLimits {
    uint64_t maxPixels = kImageLibDefaultMaxPixels;  // width × height; the user can raise it
    // Any single working buffer of a decoder beside the block: up to 8 bytes per pixel (16-bit
    // RGBA strips, CMYK coefficients of progressive JPEG) and some room for tables.
    uint64_t MaxBufferBytes() const { return maxPixels * 8 + (uint64_t(16) << 20); }
    // A malloc block that the image's block may be made in (see ImageLib_LoadReusing), or null.
    // DibBlock::Allocate takes it when the image fits; whoever set it frees it if still there.
    void** reuse = nullptr;
    // The page to read and the deep samples, or null for the first page's bitmap alone.
    PageRequest* request = nullptr;
};

// Why a load failed, in one line, and whether the pixel limit alone refused it.
struct LoadError {
    std::string text;
    bool overLimit = false;
};

// Allocates the gray values of a 16-bit page into `request.samples` (within the
// limits, nothing when they are not asked for); false with a reason.
bool AllocateSamples(PageRequest& request, uint32_t width, uint32_t height, const LoadLimits& limits, LoadError& error);

// The gray value 0.3 R + 0.59 G + 0.11 B of 16-bit samples, rounded to a whole number.
uint16_t WeightedGray16(uint32_t red, uint32_t green, uint32_t blue);

// Sides beyond this are refused whatever the limit: strides and coordinates stay in 32 bits.
constexpr uint32_t kMaxSide = 1000000;

class DibBlock {
public:
    DibBlock();
    DibBlock(const DibBlock&) = delete;
    DibBlock& operator=(const DibBlock&) = delete;
    ~DibBlock();

    // Allocates a zeroed block with a header for the geometry and `colours` table entries, in the
    // limits' block to reuse when it is large enough. Safe
    // between a setjmp and a longjmp: nothing it makes outlives the call, the reason goes to `error`.
    bool Allocate(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t colours, const LoadLimits& limits,
                  LoadError& error);

    void SetColour(uint32_t index, uint8_t r, uint8_t g, uint8_t b);
    void SetGrayTable();  // entry i = i × 255 / (entries − 1)
    void SetResolution(int32_t xPelsPerMeter, int32_t yPelsPerMeter);

    // Row y counted from the top image row.
    uint8_t* Row(uint32_t y) { return bits_ + size_t(height_ - 1 - y) * stride_; }
    uint8_t* Bits() { return bits_; }  // the bottom row, the first stored
    size_t stride() const { return stride_; }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    uint32_t colours() const { return colours_; }

    void* Release();  // hands the block over; the object is empty afterwards

private:
    uint8_t* block_ = nullptr;
    uint8_t* bits_ = nullptr;
    size_t stride_ = 0;
    uint32_t width_ = 0, height_ = 0, colours_ = 0;
};

// The DibBlocks alive in the process: the images being decoded right now.
int DecodersAtWork();

// The geometry check of Allocate without allocating: no pixels, sides beyond kMaxSide, or more
// pixels than the limit (then `overLimit` is set).
bool CheckDimensions(uint64_t width, uint64_t height, const LoadLimits& limits, LoadError& error);
// A decoder's working buffer of `bytesPerRow` × `rows` bytes against MaxBufferBytes().
bool CheckBufferSize(uint64_t bytesPerRow, uint64_t rows, const LoadLimits& limits, LoadError& error);

// The data that a file still holds must be able to expand to the pixels it declares:
// `rawBytes` of decoded data from `compressedBytes` at no more than `maxRatio` to 1.
bool CheckCompressionBound(uint64_t rawBytes, uint64_t compressedBytes, uint64_t maxRatio, LoadError& error);

// Scales a 16-bit sample to 8 bits, rounded to nearest: round(v × 255 / 65535).
inline uint8_t Scale16To8(uint32_t v) { return uint8_t((v * 255u + 32767u) / 65535u); }

}  // namespace imagelib
