// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the codec library's loader; a decoded bitmap is then written back as
// BMP and PNG, so the encoders see whatever the decoders let through. The same bytes go through
// the page count and the load of a later page with its 16-bit gray values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Codecs.h"
#include "ImageLoader.h"
#include "SourceDib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Smaller limits than a real load, so that each input stays quick; the checks are the same.
    const imagelib::LoadLimits limits{uint64_t(16) << 20};
    imagelib::LoadError failure;
    void* block = imagelib::LoadImageFromMemory(data, size, limits, failure);
    if (!block) {
        if (failure.text.empty() || failure.text.find('\n') != std::string::npos) std::abort();  // one line of reason
        return 0;
    }
    std::string error;
    imagelib::SourceDib dib;
    if (imagelib::ReadSourceDib(block, dib, error) && uint64_t(dib.width) * uint64_t(dib.height) <= 256 * 256) {
        std::vector<uint8_t> out;
        imagelib::EncodeBmp(dib, out, error);
        imagelib::EncodePng(dib, {1}, out, error);
    }
    std::free(block);

    imagelib::MemorySource source(data, size);
    uint32_t pages = 0, bits = 0;
    imagelib::ProbeImage(source, pages, bits, failure);
    imagelib::PageRequest request;
    request.page = size % 3;
    request.wantSamples = true;
    imagelib::LoadLimits deep = limits;
    deep.request = &request;
    void* page = imagelib::LoadImageFromMemory(data, size, deep, failure);
    if (!page && request.samples) std::abort();  // a failed load keeps no gray values
    std::free(page);
    std::free(request.samples);
    return 0;
}
