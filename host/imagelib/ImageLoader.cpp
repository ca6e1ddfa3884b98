// SPDX-License-Identifier: MIT
#include "ImageLoader.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <new>

#include "Codecs.h"
#include "Utf.h"

namespace imagelib {
namespace {

// Recognises an image by its first bytes, not its file name, and passes it to the matching
// decoder. The file and memory entries each wrap their input in an ImageSource and meet in
// LoadImage, which calls Decode and tidies up after a failure. ProbeImage examines the same
// signatures but reports only page count and sample depth.
bool Starts(const uint8_t* data, size_t size, const char* signature, size_t length)
{
    return size >= length && std::memcmp(data, signature, length) == 0;
}

void* Decode(ImageSource& source, const LoadLimits& limits, LoadError& error)
{
    uint8_t head[8] = {};
    // A file shorter than 8 bytes is read as far as it goes; Starts then rejects the signatures
    // that are longer than it.
    const size_t size = source.Size() < sizeof head ? size_t(source.Size()) : sizeof head;
    if (!source.ReadAt(0, head, size, error.text)) return nullptr;
    // The lengths are passed explicitly because these signatures contain a zero byte, at which
    // strlen would stop.
    const bool tiff = Starts(head, size, "II*\0", 4) || Starts(head, size, "MM\0*", 4) ||
                      Starts(head, size, "II+\0", 4) || Starts(head, size, "MM\0+", 4);
    // Pages count from 0 but are shown from 1: asking a PNG for page 1 reports that there is no
    // page 2.
    if (limits.request && limits.request->page > 0 && !tiff) {
        error.text = "The file has 1 page; there is no page " + std::to_string(limits.request->page + 1) + ".";
        return nullptr;
    }
    if (Starts(head, size, "\x89PNG\r\n\x1a\n", 8)) return DecodePng(source, limits, error);
    if (Starts(head, size, "\xFF\xD8\xFF", 3)) return DecodeJpeg(source, limits, error);
    if (tiff) return DecodeTiff(source, limits, error);
    if (Starts(head, size, "BM", 2)) return DecodeBmp(source, limits, error);
    error.text = "The file is not a BMP, PNG, JPEG or TIFF image.";
    return nullptr;
}

}  // namespace

void* LoadImage(ImageSource& source, const LoadLimits& limits, LoadError& error)
{
    // Clears what an earlier load left, `overLimit` included.
    error = LoadError{};
    void* block = nullptr;
    try {
        block = Decode(source, limits, error);
    } catch (const std::bad_alloc&) {
        error.text = "Not enough memory to load the image.";
    }
    error.text = OneLine(error.text);  // the libraries' own messages may span lines
    if (!block && error.text.empty()) error.text = "The image could not be read.";
    // A decoder may fail after it has allocated the samples; freeing and nulling them here keeps
    // the caller from freeing them twice.
    if (!block && limits.request) {
        std::free(limits.request->samples);
        limits.request->samples = nullptr;
    }
    return block;
}

void* LoadImageFromMemory(const uint8_t* data, size_t size, const LoadLimits& limits, LoadError& error)
{
    MemorySource source(data, size);
    return LoadImage(source, limits, error);
}

void* LoadImageFile(const std::string& path, const LoadLimits& limits, LoadError& error)
{
    FileImageSource source;
    if (!source.Open(path, error.text)) return nullptr;
    return LoadImage(source, limits, error);
}

bool ProbeImage(ImageSource& source, uint32_t& pageCount, uint32_t& sampleBits, LoadError& error)
{
    pageCount = 1;
    sampleBits = 8;
    uint8_t head[26] = {};
    const size_t size = source.Size() < sizeof head ? size_t(source.Size()) : sizeof head;
    if (!source.ReadAt(0, head, size, error.text)) return false;
    if (Starts(head, size, "\x89PNG\r\n\x1a\n", 8)) {
        // Offset 24 follows from the 8-byte signature, chunk length and type (4 + 4), then width
        // and height (4 + 4). A shorter file keeps the 8 set above.
        if (size >= 25) sampleBits = head[24];  // the bit depth of IHDR, the first chunk
        return true;
    }
    const bool tiff = Starts(head, size, "II*\0", 4) || Starts(head, size, "MM\0*", 4) ||
                      Starts(head, size, "II+\0", 4) || Starts(head, size, "MM\0+", 4);
    // Success here doesn't mean that the file can be loaded: data of an unknown format also counts
    // as one page of 8 bits.
    if (!tiff) return true;
    return ProbeTiff(source, pageCount, sampleBits, error);
}

}  // namespace imagelib
