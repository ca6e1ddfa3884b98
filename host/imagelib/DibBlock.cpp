// SPDX-License-Identifier: MIT
#include "DibBlock.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

namespace imagelib {
namespace {

constexpr size_t kKeptSlack = 64 * 1024;  // a reused block larger than needed by this is cut

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Megapixels to one decimal, without the locale's decimal mark.
std::string Megapixels(uint64_t pixels)
{
    const uint64_t tenths = (pixels + 50000) / 100000;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : std::string());
}

// The limits' block to reuse when it holds `bytes`, cut down to them (so that a much smaller image
// doesn't keep a large block, and its receiver has little slack to clear), else null; the limits
// hold none afterwards.
void* TakeReusable(const LoadLimits& limits, size_t bytes)
{
    if (!limits.reuse || !*limits.reuse) return nullptr;
    void* block = *limits.reuse;
    *limits.reuse = nullptr;
    const size_t usable = malloc_usable_size(block);
    if (usable < bytes) {
        std::free(block);
        return nullptr;
    }
    if (usable - bytes >= kKeptSlack)
        if (void* cut = std::realloc(block, bytes)) block = cut;
    return block;
}

}  // namespace

bool CheckDimensions(uint64_t width, uint64_t height, const LoadLimits& limits, LoadError& error)
{
    if (width == 0 || height == 0) {
        error.text = "The image has no pixels.";
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        error.text = "The image is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels).";
        return false;
    }
    if (width * height > limits.maxPixels) {
        error.text = "The image has " + Megapixels(width * height) + " megapixels (" + std::to_string(width) + " x " +
                     std::to_string(height) + "), more than the limit of " + Megapixels(limits.maxPixels) +
                     " megapixels.";
        error.overLimit = true;
        return false;
    }
    return true;
}

bool CheckBufferSize(uint64_t bytesPerRow, uint64_t rows, const LoadLimits& limits, LoadError& error)
{
    // Both factors are below 2^32 here, so the product cannot overflow 64 bits.
    if (bytesPerRow > UINT32_MAX || rows > UINT32_MAX || bytesPerRow * rows > limits.MaxBufferBytes()) {
        error.text = "The image is too large to load.";
        return false;
    }
    return true;
}

bool CheckCompressionBound(uint64_t rawBytes, uint64_t compressedBytes, uint64_t maxRatio, LoadError& error)
{
    if (maxRatio == 0 || compressedBytes >= rawBytes / maxRatio) return true;
    error.text = "The file is too short for the image size it declares.";
    return false;
}

namespace {

// Decoders at work in the process: one DibBlock each.
std::atomic<int> decoders{0};

// Every page of a fresh block is written by the decoder: asking for them all at once
// costs less than taking their page faults one at a time (about a fifth less, measured
// on 36 MB). Kernels before 5.14 refuse the request, and the faults then come as before.
// Only a decoder at work alone asks: the request holds the process's map of its memory
// while it runs, and the page faults and allocations of images decoded side by side
// would wait for it (measured: 15 threads loading their first images ran as one for a
// tenth of a second), where their own faults go on in parallel.
void PrefaultPages(uint8_t* block, size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr size_t kPage = 4096;
    constexpr size_t kWorthIt = size_t{1} << 20;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + kPage - 1) / kPage * kPage;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) / kPage * kPage;
    if (end > first && end - first >= kWorthIt && decoders.load(std::memory_order_relaxed) == 1)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace

int DecodersAtWork() { return decoders.load(std::memory_order_relaxed); }

DibBlock::DibBlock() { decoders.fetch_add(1, std::memory_order_relaxed); }

DibBlock::~DibBlock()
{
    std::free(block_);
    decoders.fetch_sub(1, std::memory_order_relaxed);
}

bool DibBlock::Allocate(uint32_t width, uint32_t height, uint32_t bitCount, uint32_t colours, const LoadLimits& limits,
                        LoadError& error)
{
    if (!CheckDimensions(width, height, limits, error)) return false;
    const uint64_t stride = (uint64_t(bitCount) * width + 31) / 32 * 4;
    const size_t offset = 40 + 4 * size_t(colours);
    const uint64_t image = stride * height;
    const size_t bytes = offset + size_t(image);
    auto* block = static_cast<uint8_t*>(TakeReusable(limits, bytes));
    if (block) std::memset(block, 0, bytes);
    // calloc: large blocks come fresh from the kernel, already zero, so this costs no pass of its own.
    else if ((block = static_cast<uint8_t*>(std::calloc(1, bytes)))) PrefaultPages(block, bytes);
    if (!block) {
        error.text = "Not enough memory to load the image.";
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
    Put32(block + 20, image <= UINT32_MAX ? uint32_t(image) : 0);  // biSizeImage; 0 is allowed uncompressed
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

namespace imagelib {

bool AllocateSamples(PageRequest& request, uint32_t width, uint32_t height, const LoadLimits& limits, LoadError& error)
{
    if (!request.wantSamples) return true;
    if (!CheckDimensions(width, height, limits, error) || !CheckBufferSize(uint64_t(width) * 2, height, limits, error))
        return false;
    std::free(request.samples);
    request.samples = static_cast<uint16_t*>(std::malloc(size_t(width) * height * 2));
    if (!request.samples) {
        error.text = "Not enough memory to load the image.";
        return false;
    }
    return true;
}

uint16_t WeightedGray16(uint32_t red, uint32_t green, uint32_t blue)
{
    const double gray = (0.3 * red + 0.59 * green) + 0.11 * blue;
    return gray >= 65535 ? uint16_t(65535) : uint16_t(gray + 0.5);
}

}  // namespace imagelib
