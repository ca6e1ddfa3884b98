// SPDX-License-Identifier: MIT
// The C calls of the codec library, apart from the options dialogs.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "Codecs.h"
#include "FailureText.h"
#include "FileIO.h"
#include "Formats.h"
#include "ImageLib.h"
#include "ImageLoader.h"
#include "ImageSource.h"
#include "LocalFormatInfo.h"
#include "SaveRecord.h"
#include "SourceDib.h"
#include "Utf.h"
#include "shared/U16Text.h"
#include "i18n.h"

// Offers saving, loading, probing and format queries as C functions over the C++ codecs. A save
// runs from ImageLib_Save through Save, which checks path, format and bitmap, to Encode, which
// builds the whole file in memory before WriteFileReplacing touches the disk. The loads hand their
// limits and a block to reuse to LoadImageFile, then report through a result code and a message
// buffer. Running out of memory in a codec becomes a message as well. Apart from these, one
// mutex-guarded slot passes notes about a block from one caller to another.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace imagelib {
namespace {

// A null path becomes an empty view, which Save refuses with its own message.
std::u16string_view PathView(const char16_t* path) { return path ? std::u16string_view(path) : std::u16string_view(); }

// Fills `out` only; `path` is needed just for a TIFF append, which must read the pages already
// there.
bool Encode(uint32_t format, const SourceDib& dib, const OptionsValue& value, const std::string& path,
            std::vector<uint8_t>& out, std::string& error)
{
    switch (format) {
    case kImageLibPng: return EncodePng(dib, ReadPngOptions(value), out, error);
    case kImageLibJpeg: return EncodeJpeg(dib, ReadJpegOptions(value), out, error);
    case kImageLibBmp: return EncodeBmp(dib, out, error);
    case kImageLibTiff: {
        TiffOptions options = ReadTiffOptions(value);
        std::vector<uint8_t> existing;
        if (options.append) {
            ReadResult read = ReadWholeFile(path, uint64_t(1) << 31, existing, error);
            // A missing file is no failure: `existing` stays empty and the encoder still gets a
            // pointer to it. The text the read left in `error` does no harm, as ImageLib_Save
            // drops it on success.
            if (read == ReadResult::Failed) return false;
        }
        return EncodeTiff(dib, options, options.append ? &existing : nullptr, out, error);
    }
    default: error = FailureText(u"ids_imagelib_fail_format", {std::to_string(format)}); return false;
    }
}

// The checks run from cheap to costly, and the target file is written last, so a refused or failed
// encoding leaves it untouched.
bool Save(std::u16string_view path16, const void* bitmap, uint32_t format, const OptionsValue& value,
          std::string& error)
{
    if (path16.empty()) {
        error = FailureText(u"ids_imagelib_fail_noname");
        return false;
    }
    const ImageLibFmtInfo* info = LocalFormatInfo(format);
    if (!info) {
        error = FailureText(u"ids_imagelib_fail_format", {std::to_string(format)});
        return false;
    }
    SourceDib dib;
    if (!ReadSourceDib(bitmap, dib, error)) return false;
    if (!CanStoreBitCount(format, dib.bitCount)) {
        error =
            FailureText(u"ids_imagelib_fail_bitcount", {Utf8FromU16(info->displayName), std::to_string(dib.bitCount)});
        return false;
    }
    const std::string path = PathFromU16(path16);
    std::vector<uint8_t> bytes;
    return Encode(format, dib, value, path, bytes, error) && WriteFileReplacing(path, bytes, error);
}

}  // namespace
}  // namespace imagelib

using namespace imagelib;

EXPORT const ImageLibExtEntry* ImageLib_ExtFmt(void) { return ExtensionTable(); }

EXPORT const void* ImageLib_GetFmtInfo(uint32_t format) { return LocalFormatInfo(format); }

EXPORT int ImageLib_CanSave(const void* bitmap, const uint8_t* record)
{
    if (!record) return 0;
    // A bit count of 0 stands for a bitmap that can't be stored, so the format is not even asked.
    uint32_t bits = StorableBitCount(bitmap);
    return bits && CanStoreBitCount(RecordFormat(record), bits) ? 1 : 0;
}

EXPORT int iopt_bDlg(uint32_t format) { return FormatInfo(format) && FormatInfo(format)->hasOptionsDialog ? 1 : 0; }

// `value` must have room for kImageLibOptionsSize bytes; the same pointer comes back.
EXPORT uint8_t* iopt_get_default(uint8_t* value, uint32_t format)
{
    if (!value) return nullptr;
    OptionsValue defaults = DefaultOptions(format);
    std::memcpy(value, defaults.data(), defaults.size());
    return value;
}

// With a record, the format and options come from it and the reason for a failure goes back into
// it. Without one, the path's extension picks the format with default options, and the caller
// learns only 0 or 1.
EXPORT int ImageLib_Save(const char16_t* path, const void* bitmap, uint8_t* record)
{
    std::u16string_view path16 = PathView(path);
    uint32_t format = 0;
    OptionsValue value{};
    std::string error;
    bool ok = false;
    // The reasons in the user's language: this call comes from the window or the command line.
    CatalogueScope catalogues(&i18n_stringW);
    try {
        if (record) {
            format = RecordFormat(record);
            value = RecordOptions(record);
            ok = Save(path16, bitmap, format, value, error);
        } else if (FormatFromPath(path16, format)) {
            ok = Save(path16, bitmap, format, DefaultOptions(format), error);
        }
    } catch (const std::bad_alloc&) {
        error = FailureText(u"ids_imagelib_fail_memory");
        ok = false;
    }
    // Written after success too, with an empty text, so that no reason from an earlier save stays
    // in the record.
    if (record) {
        try {
            SetFailureText(record, ok ? std::string() : OneLine(error));
        } catch (...) {
            // If storing the text throws, the field is zeroed: two bytes for each UTF-16 unit.
            std::memset(record + kImageLibFailureOffset, 0, kImageLibFailureUnits * 2);
        }
    }
    return ok ? 1 : 0;
}

// Takes over `reuse` whatever the outcome: it either becomes the image's block or is freed here.
// The returned block, and the samples in `info`, belong to the caller and are released with
// free().
EXPORT void* ImageLib_LoadPage(const char16_t* path, uint64_t maxPixels, uint32_t page, uint32_t flags, void* reuse,
                               ImageLibPageInfo* info, int* result, char16_t* error, size_t errorCapacity)
{
    LoadError failure;
    void* block = nullptr;
    PageRequest request;
    request.page = page;
    request.wantSamples = (flags & kImageLibLoadSamples) != 0;
    try {
        LoadLimits limits;
        limits.reuse = &reuse;
        limits.request = &request;
        // 0 keeps the default limit, and a value above the ceiling is lowered to it without an
        // error.
        if (maxPixels) limits.maxPixels = maxPixels < kImageLibMaxPixelsCeiling ? maxPixels : kImageLibMaxPixelsCeiling;
        if (!path || !*path) failure.text = "No file name was given.";
        else block = LoadImageFile(PathFromU16(path), limits, failure);
    } catch (const std::bad_alloc&) {
        failure.text = "Not enough memory to load the image.";
    }
    std::free(reuse);  // null when the image took its place
    // Samples are handed out only together with a block, so a failed load leaves `info->samples`
    // null.
    if (!block) {
        std::free(request.samples);
        request.samples = nullptr;
    }
    if (info) {
        info->pageCount = request.pageCount;
        info->sampleBits = request.sampleBits;
        info->samples = request.samples;
    } else {
        // Without `info` nobody could receive the samples, so they are freed even after a
        // successful load.
        std::free(request.samples);
    }
    if (result) *result = block ? kImageLibLoadOk : failure.overLimit ? kImageLibLoadOverLimit : kImageLibLoadFailed;
    CopyMessage(block ? std::string_view() : std::string_view(failure.text), error, errorCapacity);
    return block;
}

// Sets no page request, so it reads the first page's bitmap alone. `reuse` is given up by the
// caller here too, even when the path is empty.
EXPORT void* ImageLib_LoadReusing(const char16_t* path, uint64_t maxPixels, void* reuse, int* result, char16_t* error,
                                  size_t errorCapacity)
{
    LoadError failure;
    void* block = nullptr;
    try {
        LoadLimits limits;
        limits.reuse = &reuse;
        if (maxPixels) limits.maxPixels = maxPixels < kImageLibMaxPixelsCeiling ? maxPixels : kImageLibMaxPixelsCeiling;
        if (!path || !*path) failure.text = "No file name was given.";
        else block = LoadImageFile(PathFromU16(path), limits, failure);
    } catch (const std::bad_alloc&) {
        failure.text = "Not enough memory to load the image.";
    }
    std::free(reuse);  // null when the image took its place
    if (result) *result = block ? kImageLibLoadOk : failure.overLimit ? kImageLibLoadOverLimit : kImageLibLoadFailed;
    CopyMessage(block ? std::string_view() : std::string_view(failure.text), error, errorCapacity);
    return block;
}

// Reads the page count and sample depth without decoding to a bitmap. The two outputs are written
// only on success, and either may be null.
EXPORT int ImageLib_ProbePages(const char16_t* path, uint32_t* pageCount, uint32_t* sampleBits, char16_t* error,
                               size_t errorCapacity)
{
    LoadError failure;
    uint32_t pages = 1, bits = 8;
    bool ok = false;
    try {
        FileImageSource source;
        if (!path || !*path) failure.text = "No file name was given.";
        else if (source.Open(PathFromU16(path), failure.text)) ok = ProbeImage(source, pages, bits, failure);
    } catch (const std::bad_alloc&) {
        failure.text = "Not enough memory to read the image.";
    }
    if (ok) {
        if (pageCount) *pageCount = pages;
        if (sampleBits) *sampleBits = bits;
    }
    // ProbeImage does not flatten its messages as LoadImage does, so it is done here. The
    // temporary string lives until CopyMessage returns, which keeps the view valid.
    CopyMessage(ok ? std::string_view() : std::string_view(OneLine(failure.text)), error, errorCapacity);
    return ok ? 1 : 0;
}

EXPORT void* ImageLib_LoadWithLimit(const char16_t* path, uint64_t maxPixels, int* result, char16_t* error,
                                    size_t errorCapacity)
{
    return ImageLib_LoadReusing(path, maxPixels, nullptr, result, error, errorCapacity);
}

// Passes 0 for the default limit and no result pointer, so a refusal for size differs from other
// failures only in its message.
EXPORT void* ImageLib_Load(const char16_t* path, char16_t* error, size_t errorCapacity)
{
    return ImageLib_LoadWithLimit(path, 0, nullptr, error, errorCapacity);
}

namespace {
// Guards the pair below, so that a block and its notes are set and read together.
std::mutex g_notesLock;
const void* g_notesBlock = nullptr;
void* g_notes = nullptr;
}  // namespace

// There is one slot for the process: a second call replaces the first pair. Only the pointers are
// stored, and nothing is freed.
EXPORT void ImageLib_LeaveImageNotes(const void* block, void* notes)
{
    const std::lock_guard<std::mutex> hold(g_notesLock);
    g_notesBlock = block;
    g_notes = notes;
}

// The block serves as a key and is compared by address, never read. The slot is emptied even when
// the block doesn't match, so notes can be taken once at most.
EXPORT void* ImageLib_TakeImageNotes(const void* block)
{
    const std::lock_guard<std::mutex> hold(g_notesLock);
    void* notes = block == g_notesBlock ? g_notes : nullptr;
    g_notesBlock = nullptr;
    g_notes = nullptr;
    return notes;
}
