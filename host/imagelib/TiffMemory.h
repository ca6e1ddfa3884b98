// SPDX-License-Identifier: MIT
#pragma once
// libtiff over bytes in memory, with the library's messages kept per handle instead of printed.
#include <cstdint>
#include <string>
#include <vector>

#include <tiffio.h>

namespace imagelib {

class TiffMemory {
public:
    // Reading: the bytes stay the caller's and must outlive the handle.
    TiffMemory(const uint8_t* data, size_t size, uint64_t maxAlloc);
    // Writing ("w") or adding pages ("a") to the bytes already in `file`.
    TiffMemory(std::vector<uint8_t>& file, uint64_t maxAlloc);
    ~TiffMemory();
    TiffMemory(const TiffMemory&) = delete;
    TiffMemory& operator=(const TiffMemory&) = delete;

    TIFF* Open(const char* mode);
    // Closes the handle; false when libtiff reported an error since opening.
    bool Close();
    // The first error that libtiff reported, without its module name.
    const std::string& error() const { return error_; }

private:
    static tmsize_t Read(thandle_t h, void* buffer, tmsize_t n);
    static tmsize_t Write(thandle_t h, void* buffer, tmsize_t n);
    static toff_t Seek(thandle_t h, toff_t offset, int whence);
    static int CloseProc(thandle_t) { return 0; }
    static toff_t Size(thandle_t h);
    static int Map(thandle_t h, void** base, toff_t* size);
    static void Unmap(thandle_t, void*, toff_t) {}
    static int OnError(TIFF*, void* user, const char* module, const char* format, va_list args);
    static int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

    const uint8_t* readData_ = nullptr;
    size_t readSize_ = 0;
    std::vector<uint8_t>* file_ = nullptr;
    uint64_t at_ = 0;
    uint64_t maxAlloc_;
    TIFF* tiff_ = nullptr;
    std::string error_;
    bool failed_ = false;
};

}  // namespace imagelib
