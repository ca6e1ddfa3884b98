// SPDX-License-Identifier: MIT
#pragma once
// The loader's result: one calloc'd block holding a packed bitmap (40-byte header, colour
// table, bottom-up rows padded to 4 bytes), freed by its receiver with free().
#include <cstddef>
#include <cstdint>
#include <string>

namespace imagelib {

// Untrusted files are refused before anything is allocated beyond these.
struct LoadLimits {
    uint32_t maxSide = 30000;               // pixels, width and height each
    uint64_t maxBytes = uint64_t(1) << 30;  // bytes of pixel data, in the block and in any buffer
};

class DibBlock {
public:
    DibBlock() = default;
    DibBlock(const DibBlock&) = delete;
    DibBlock& operator=(const DibBlock&) = delete;
    ~DibBlock();

    // Allocates a zeroed block with a header for the geometry and `colours` table entries.
    bool Allocate(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t colours, const LoadLimits& limits,
                  std::string& error);

    void SetColour(uint32_t index, uint8_t r, uint8_t g, uint8_t b);
    void SetGrayTable();  // entry i = i × 255 / (entries − 1)
    void SetResolution(int32_t xPelsPerMeter, int32_t yPelsPerMeter);

    // Row y counted from the top image row.
    uint8_t* Row(uint32_t y) { return bits_ + size_t(height_ - 1 - y) * stride_; }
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

// The geometry check of Allocate without allocating: dimensions and the bytes of pixel data
// of a buffer with `bytesPerRow` bytes in each of `rows` rows.
bool CheckDimensions(uint32_t width, uint32_t height, const LoadLimits& limits, std::string& error);
bool CheckBufferSize(uint64_t bytesPerRow, uint64_t rows, const LoadLimits& limits, std::string& error);

// The same for decoders that run between a setjmp and a longjmp: no object with a destructor
// outlives the call, and the reason lands in a plain buffer.
bool AllocateUnderSetjmp(DibBlock& block, uint32_t width, uint32_t height, uint32_t bitCount, uint32_t colours,
                         const LoadLimits& limits, char* error, size_t capacity);
bool FitsUnderSetjmp(uint64_t bytesPerRow, uint64_t rows, const LoadLimits& limits);

// Scales a 16-bit sample to 8 bits, rounded to nearest: round(v × 255 / 65535).
inline uint8_t Scale16To8(uint32_t v) { return uint8_t((v * 255u + 32767u) / 65535u); }

}  // namespace imagelib
