// SPDX-License-Identifier: MIT
#include "TiffMemory.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace imagelib {

// Connects libtiff to either an image source or a growable byte vector through static callbacks,
// which get the object back as the client handle and share one position, at_. Open installs the
// callbacks and message handlers; Close or the destructor ends the handle. The first error and the
// first warning that affects the layout are kept as text, so a caller can judge the result after
// libtiff's own calls return.
TiffMemory::TiffMemory(ImageSource& source, uint64_t maxAlloc) : source_(&source), maxAlloc_(maxAlloc) {}

TiffMemory::TiffMemory(std::vector<uint8_t>& file, uint64_t maxAlloc) : file_(&file), maxAlloc_(maxAlloc) {}

TiffMemory::~TiffMemory()
{
    // TIFFClose can still call Read, Write and Seek on this object, so it runs here, before the
    // members are destroyed.
    if (tiff_) TIFFClose(tiff_);
}

TIFF* TiffMemory::Open(const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, this);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(maxAlloc_));
    // "m": no memory mapping; strips are read from the source as they are needed.
    std::string fullMode = std::string(mode) + "m";
    tiff_ = TIFFClientOpenExt("image", fullMode.c_str(), this, Read, Write, Seek, CloseProc, Size, Map, Unmap, options);
    TIFFOpenOptionsFree(options);
    return tiff_;
}

bool TiffMemory::UseReadBuffer(tmsize_t size)
{
    if (!tiff_ || size <= 0) return false;
    // libtiff uses this memory without owning it, so it lives in a member that outlasts the
    // handle.
    readBuffer_.assign(size_t(size), 0);
    return TIFFReadBufferSetup(tiff_, readBuffer_.data(), size) != 0;
}

bool TiffMemory::Close()
{
    // Closing can flush pending data and report an error through OnError, so failed_ is read only
    // afterwards.
    if (tiff_) TIFFClose(tiff_);
    tiff_ = nullptr;
    return !failed_;
}

namespace {
uint64_t Length(const std::vector<uint8_t>* file, const ImageSource* source)
{
    return file ? file->size() : source->Size();
}

// Tags whose loss changes how the pixels are laid out or coloured.
const char* const kLayoutTags[] = {
    "ImageWidth",   "ImageLength",     "BitsPerSample", "Compression",     "PhotometricInterpretation",
    "StripOffsets", "SamplesPerPixel", "RowsPerStrip",  "StripByteCounts", "PlanarConfiguration",
    "ColorMap",     "TileWidth",       "TileLength",    "TileOffsets",     "TileByteCounts",
    "ExtraSamples", "SampleFormat",    "Orientation",   "Predictor",       "YCbCrSubsampling",
};

bool IsFallback(const std::string& text)
{
    if (text.find("assuming") != std::string::npos || text.find("calculating from") != std::string::npos) return true;
    // An "ignored" message counts only when it names a layout tag in quotes; the loss of another
    // tag leaves the pixels readable.
    if (text.find("ignored") == std::string::npos) return false;
    for (const char* tag : kLayoutTags)
        if (text.find(std::string("\"") + tag + "\"") != std::string::npos) return true;
    return false;
}
}  // namespace

tmsize_t TiffMemory::Read(thandle_t h, void* buffer, tmsize_t n)
{
    auto* m = static_cast<TiffMemory*>(h);
    uint64_t size = Length(m->file_, m->source_);
    if (n <= 0 || m->at_ >= size) return 0;
    uint64_t count = std::min<uint64_t>(uint64_t(n), size - m->at_);
    if (m->file_) {
        std::memcpy(buffer, m->file_->data() + m->at_, size_t(count));
    } else {
        std::string ignored;  // libtiff reports the short read itself
        if (!m->source_->ReadAt(m->at_, buffer, size_t(count), ignored)) return -1;
    }
    m->at_ += count;
    return tmsize_t(count);
}

tmsize_t TiffMemory::Write(thandle_t h, void* buffer, tmsize_t n)
{
    auto* m = static_cast<TiffMemory*>(h);
    if (!m->file_ || n < 0) return -1;
    // An exception from resize must not cross libtiff's C frames, so it becomes a failed write.
    try {
        uint64_t end = m->at_ + uint64_t(n);
        // After a seek past the end, resize fills the gap with zeros; a write inside the file
        // leaves its length alone.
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
    uint64_t size = Length(m->file_, m->source_);
    uint64_t base = whence == SEEK_CUR ? m->at_ : whence == SEEK_END ? size : 0;
    // Offsets are unsigned here; libtiff passes negative relative offsets as large values.
    uint64_t target = base + offset;
    // With at_ at 100, an offset of -20 wraps the sum to 80; a target below zero wraps to a huge
    // value and is refused here, with at_ unchanged.
    if (target > (uint64_t(1) << 62)) return toff_t(-1);
    m->at_ = target;
    return target;
}

toff_t TiffMemory::Size(thandle_t h)
{
    auto* m = static_cast<TiffMemory*>(h);
    return Length(m->file_, m->source_);
}

int TiffMemory::Map(thandle_t, void**, toff_t*) { return 0; }

int TiffMemory::OnError(TIFF*, void* user, const char*, const char* format, va_list args)
{
    auto* m = static_cast<TiffMemory*>(user);
    if (!m->failed_) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        m->error_ = text;
    }
    // Nothing resets this flag, so a single error makes Close return false even when later calls
    // succeed.
    m->failed_ = true;
    return 1;  // handled: libtiff's process-wide handlers stay silent
}

int TiffMemory::OnWarning(TIFF*, void* user, const char*, const char* format, va_list args)
{
    auto* m = static_cast<TiffMemory*>(user);
    if (m->fallback_.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        if (IsFallback(text)) m->fallback_ = text;
    }
    return 1;
}

}  // namespace imagelib
