// SPDX-License-Identifier: MIT
// Decodes each input as PNG twice, through the plain reader and through libpng alone, and stops
// on any difference: a file the plain reader takes that libpng refuses, or other bytes in the
// block (header, colour table, pixels, resolution) or in the reported sample depth.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "DibBlock.h"
#include "ImageSource.h"
#include "PngPlainReader.h"

namespace {

uint32_t Little32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The bytes of a loader block: header, colour table, rows.
size_t BlockBytes(const void* block)
{
    const auto* h = static_cast<const uint8_t*>(block);
    const uint64_t width = Little32(h + 4), height = Little32(h + 8), bits = uint32_t(h[14]) | uint32_t(h[15]) << 8;
    const uint64_t colours = Little32(h + 32);
    return size_t(40 + 4 * colours + (bits * width + 31) / 32 * 4 * height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace imagelib;
    // Smaller limits than a real load, so that each input stays quick; the checks are the same.
    PageRequest plainRequest, referenceRequest;
    LoadLimits plainLimits{uint64_t(16) << 20}, referenceLimits{uint64_t(16) << 20};
    plainLimits.request = &plainRequest;
    referenceLimits.request = &referenceRequest;
    MemorySource plainSource(data, size), referenceSource(data, size);
    void* plain = ReadPlainPng(plainSource, plainLimits);
    if (!plain) return 0;  // libpng reads the file then, and decides
    LoadError error;
    void* reference = DecodePngWithLibpng(referenceSource, referenceLimits, error);
    if (!reference) std::abort();  // taken here, refused by libpng
    const size_t bytes = BlockBytes(plain);
    if (bytes != BlockBytes(reference) || std::memcmp(plain, reference, bytes) != 0) std::abort();
    if (plainRequest.sampleBits != referenceRequest.sampleBits) std::abort();
    std::free(plain);
    std::free(reference);
    std::free(referenceRequest.samples);
    return 0;
}
