// SPDX-License-Identifier: MIT
#include "ImageLoader.h"

#include <cstring>
#include <vector>

#include "Codecs.h"
#include "FileIO.h"
#include "Utf.h"

namespace imagelib {
namespace {

bool Starts(const uint8_t* data, size_t size, const char* signature, size_t length)
{
    return size >= length && std::memcmp(data, signature, length) == 0;
}

}  // namespace

void* LoadImageFromMemory(const uint8_t* data, size_t size, const LoadLimits& limits, std::string& error)
{
    error.clear();
    void* block = nullptr;
    try {
        if (Starts(data, size, "\x89PNG\r\n\x1a\n", 8)) block = DecodePng(data, size, limits, error);
        else if (Starts(data, size, "\xFF\xD8\xFF", 3)) block = DecodeJpeg(data, size, limits, error);
        else if (Starts(data, size, "II*\0", 4) || Starts(data, size, "MM\0*", 4) || Starts(data, size, "II+\0", 4) ||
                 Starts(data, size, "MM\0+", 4))
            block = DecodeTiff(data, size, limits, error);
        else if (Starts(data, size, "BM", 2)) block = DecodeBmp(data, size, limits, error);
        else error = "The file is not a BMP, PNG, JPEG or TIFF image.";
    } catch (const std::bad_alloc&) {
        error = "Not enough memory to load the image.";
    }
    error = OneLine(error);  // the libraries' own messages may span lines
    if (!block && error.empty()) error = "The image could not be read.";
    return block;
}

void* LoadImageFile(const std::string& path, const LoadLimits& limits, std::string& error)
{
    std::vector<uint8_t> bytes;
    // No image within the pixel limit needs a file of more than twice its bytes, even uncompressed.
    if (ReadWholeFile(path, limits.maxBytes * 2, bytes, error) != ReadResult::Ok) return nullptr;
    return LoadImageFromMemory(bytes.data(), bytes.size(), limits, error);
}

}  // namespace imagelib
