// SPDX-License-Identifier: MIT
#pragma once
// libtiff over an image source (reading) or bytes in memory (writing), with the library's
// messages kept per handle instead of printed.
#include <cstdint>
#include <string>
#include <vector>

#include <tiffio.h>

#include "ImageSource.h"

namespace imagelib {

class TiffMemory {
public:
    // Reading: the source stays the caller's and must outlive the handle.
    TiffMemory(ImageSource& source, uint64_t maxAlloc);
    // Writing ("w") or adding pages ("a") to the bytes already in `file`.
    TiffMemory(std::vector<uint8_t>& file, uint64_t maxAlloc);
    ~TiffMemory();
    TiffMemory(const TiffMemory&) = delete;
    TiffMemory& operator=(const TiffMemory&) = delete;

    TIFF* Open(const char* mode);
    // Closes the handle; false when libtiff reported an error since opening.
    bool Close();
    // Gives libtiff a buffer of exactly `size` bytes for the raw data of what it reads next,
    // kept as long as the handle; false when libtiff refuses it. Its own buffer is rounded up to
    // whole kilobytes, which the RGBA conversion refuses for an uncompressed tile.
    bool UseReadBuffer(tmsize_t size);
    // The first error that libtiff reported, without its module name.
    const std::string& error() const { return error_; }
    // The first warning of a fallback: a tag that the image's layout depends on ignored, or a value
    // assumed or calculated in place of a damaged one (a palette image without its colour map is
    // read as gray, say). Empty when there was none.
    const std::string& fallback() const { return fallback_; }

private:
    static tmsize_t Read(thandle_t h, void* buffer, tmsize_t n);
    static tmsize_t Write(thandle_t h, void* buffer, tmsize_t n);
    static toff_t Seek(thandle_t h, toff_t offset, int whence);
    static int CloseProc(thandle_t) { return 0; }
    static toff_t Size(thandle_t h);
    static int Map(thandle_t h, void** base, toff_t* size);
    static void Unmap(thandle_t, void*, toff_t) {}
    static int OnError(TIFF*, void* user, const char* module, const char* format, va_list args);
    static int OnWarning(TIFF*, void* user, const char* module, const char* format, va_list args);

    ImageSource* source_ = nullptr;
    std::vector<uint8_t>* file_ = nullptr;
    uint64_t at_ = 0;
    uint64_t maxAlloc_;
    std::vector<uint8_t> readBuffer_;
    TIFF* tiff_ = nullptr;
    std::string error_;
    std::string fallback_;
    bool failed_ = false;
};

}  // namespace imagelib
