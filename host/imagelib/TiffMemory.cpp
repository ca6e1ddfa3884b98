// SPDX-License-Identifier: MIT
#include "TiffMemory.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace imagelib {

TiffMemory::TiffMemory(const uint8_t* data, size_t size, uint64_t maxAlloc)
    : readData_(data), readSize_(size), maxAlloc_(maxAlloc)
{
}

TiffMemory::TiffMemory(std::vector<uint8_t>& file, uint64_t maxAlloc) : file_(&file), maxAlloc_(maxAlloc) {}

TiffMemory::~TiffMemory()
{
    if (tiff_) TIFFClose(tiff_);
}

TIFF* TiffMemory::Open(const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, this);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(maxAlloc_));
    // "m": no memory mapping for writing; reading maps the caller's bytes.
    std::string fullMode = std::string(mode) + (file_ ? "m" : "");
    tiff_ = TIFFClientOpenExt("image", fullMode.c_str(), this, Read, Write, Seek, CloseProc, Size, Map, Unmap, options);
    TIFFOpenOptionsFree(options);
    return tiff_;
}

bool TiffMemory::Close()
{
    if (tiff_) TIFFClose(tiff_);
    tiff_ = nullptr;
    return !failed_;
}

namespace {
size_t Length(const std::vector<uint8_t>* file, size_t readSize) { return file ? file->size() : readSize; }
}  // namespace

tmsize_t TiffMemory::Read(thandle_t h, void* buffer, tmsize_t n)
{
    auto* m = static_cast<TiffMemory*>(h);
    const uint8_t* data = m->file_ ? m->file_->data() : m->readData_;
    uint64_t size = Length(m->file_, m->readSize_);
    if (n <= 0 || m->at_ >= size) return 0;
    uint64_t count = std::min<uint64_t>(uint64_t(n), size - m->at_);
    std::memcpy(buffer, data + m->at_, size_t(count));
    m->at_ += count;
    return tmsize_t(count);
}

tmsize_t TiffMemory::Write(thandle_t h, void* buffer, tmsize_t n)
{
    auto* m = static_cast<TiffMemory*>(h);
    if (!m->file_ || n < 0) return -1;
    try {
        uint64_t end = m->at_ + uint64_t(n);
        if (end > m->file_->size()) m->file_->resize(size_t(end));
        std::memcpy(m->file_->data() + m->at_, buffer, size_t(n));
        m->at_ = end;
        return n;
    } catch (...) {
        return -1;
    }
}

toff_t TiffMemory::Seek(thandle_t h, toff_t offset, int whence)
{
    auto* m = static_cast<TiffMemory*>(h);
    uint64_t size = Length(m->file_, m->readSize_);
    uint64_t base = whence == SEEK_CUR ? m->at_ : whence == SEEK_END ? size : 0;
    // Offsets are unsigned here; libtiff passes negative relative offsets as large values.
    uint64_t target = base + offset;
    if (target > (uint64_t(1) << 62)) return toff_t(-1);
    m->at_ = target;
    return target;
}

toff_t TiffMemory::Size(thandle_t h)
{
    auto* m = static_cast<TiffMemory*>(h);
    return Length(m->file_, m->readSize_);
}

int TiffMemory::Map(thandle_t h, void** base, toff_t* size)
{
    auto* m = static_cast<TiffMemory*>(h);
    if (m->file_) return 0;
    *base = const_cast<uint8_t*>(m->readData_);
    *size = m->readSize_;
    return 1;
}

int TiffMemory::OnError(TIFF*, void* user, const char*, const char* format, va_list args)
{
    auto* m = static_cast<TiffMemory*>(user);
    if (!m->failed_) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        m->error_ = text;
    }
    m->failed_ = true;
    return 1;  // handled: libtiff's process-wide handlers stay silent
}

}  // namespace imagelib
