// SPDX-License-Identifier: MIT
#include "DibBlock.h"

#include <cstdio>
#include <cstdlib>

namespace imagelib {
namespace {

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

bool CheckDimensions(uint32_t width, uint32_t height, const LoadLimits& limits, std::string& error)
{
    if (width == 0 || height == 0) {
        error = "The image has no pixels.";
        return false;
    }
    if (width > limits.maxSide || height > limits.maxSide) {
        error = "The image is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels).";
        return false;
    }
    return true;
}

bool CheckBufferSize(uint64_t bytesPerRow, uint64_t rows, const LoadLimits& limits, std::string& error)
{
    // Both factors are below 2^32 here, so the product cannot overflow 64 bits.
    if (bytesPerRow > UINT32_MAX || rows > UINT32_MAX || bytesPerRow * rows > limits.maxBytes) {
        error = "The image is too large to load.";
        return false;
    }
    return true;
}

bool AllocateUnderSetjmp(DibBlock& block, uint32_t width, uint32_t height, uint32_t bitCount, uint32_t colours,
                         const LoadLimits& limits, char* error, size_t capacity)
{
    std::string reason;
    if (block.Allocate(width, height, bitCount, colours, limits, reason)) return true;
    std::snprintf(error, capacity, "%s", reason.c_str());
    return false;
}

bool FitsUnderSetjmp(uint64_t bytesPerRow, uint64_t rows, const LoadLimits& limits)
{
    std::string reason;
    return CheckBufferSize(bytesPerRow, rows, limits, reason);
}

DibBlock::~DibBlock() { std::free(block_); }

bool DibBlock::Allocate(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t colours, const LoadLimits& limits,
                        std::string& error)
{
    if (!CheckDimensions(width, height, limits, error)) return false;
    uint64_t stride = (uint64_t(bitCount) * width + 31) / 32 * 4;
    if (!CheckBufferSize(stride, height, limits, error)) return false;
    size_t offset = 40 + 4 * size_t(colours);
    size_t length = offset + size_t(stride * height);
    auto* block = static_cast<uint8_t*>(std::calloc(1, length));
    if (!block) {
        error = "Not enough memory to load the image.";
        return false;
    }
    std::free(block_);
    block_ = block;
    bits_ = block + offset;
    stride_ = size_t(stride);
    width_ = width;
    height_ = height;
    colours_ = colours;
    Put32(block, 40);
    Put32(block + 4, width);
    Put32(block + 8, height);
    block[12] = 1;  // planes
    block[14] = uint8_t(bitCount);
    Put32(block + 20, uint32_t(stride * height));  // biSizeImage
    Put32(block + 32, colours);
    return true;
}

void DibBlock::SetColour(uint32_t index, uint8_t r, uint8_t g, uint8_t b)
{
    if (index >= colours_) return;
    uint8_t* e = block_ + 40 + 4 * size_t(index);
    e[0] = b;
    e[1] = g;
    e[2] = r;
    e[3] = 0;
}

void DibBlock::SetGrayTable()
{
    for (uint32_t i = 0; i < colours_; ++i) {
        auto v = uint8_t(colours_ > 1 ? i * 255 / (colours_ - 1) : 0);
        SetColour(i, v, v, v);
    }
}

void DibBlock::SetResolution(int32_t xPelsPerMeter, int32_t yPelsPerMeter)
{
    Put32(block_ + 24, uint32_t(xPelsPerMeter > 0 ? xPelsPerMeter : 0));
    Put32(block_ + 28, uint32_t(yPelsPerMeter > 0 ? yPelsPerMeter : 0));
}

void* DibBlock::Release()
{
    void* block = block_;
    block_ = bits_ = nullptr;
    return block;
}

}  // namespace imagelib
