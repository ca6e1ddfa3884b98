// SPDX-License-Identifier: MIT
#pragma once
// The image codec library: writing packed device-independent bitmaps to image
// files, and (for the host) reading image files into such bitmaps.
#include <cstddef>
#include <cstdint>

extern "C" {

// 12 bytes, packed: extension without dot, format number. The table ends with a null extension.
struct __attribute__((packed)) ImageLibExtEntry {
    const char16_t* extension;
    uint32_t format;
};
static_assert(sizeof(ImageLibExtEntry) == 12, "extension entries are 12 bytes");

enum : size_t {
    kImageLibOptionsSize = 12,    // options value of a format
    kImageLibRecordSize = 540,    // save-options record
    kImageLibFailureOffset = 28,  // failure text, 256 UTF-16 units
    kImageLibFailureUnits = 256,
    kImageLibInfoNameOffset = 20,  // information record: pointer to the display name
};

// Information record of a format, 28 bytes, packed. Callers of the plug-in read only the
// display name at byte 20; the other fields serve the host and the tests.
struct __attribute__((packed)) ImageLibFmtInfo {
    uint32_t format;
    uint32_t saveBitCounts;            // bit n set: n-bit bitmaps can be stored
    const char16_t* defaultExtension;  // without dot
    uint32_t hasOptionsDialog;
    const char16_t* displayName;  // byte 20
};
static_assert(sizeof(ImageLibFmtInfo) == 28, "information records are 28 bytes");
static_assert(__builtin_offsetof(ImageLibFmtInfo, displayName) == kImageLibInfoNameOffset, "name at byte 20");

// Format numbers of this library.
enum : uint32_t { kImageLibPng = 0, kImageLibTiff = 1, kImageLibBmp = 2, kImageLibJpeg = 3 };

// Options values (12 bytes; byte 4 non-zero = add to the existing file instead of replacing it;
// bytes 10-11 never reach ImageLib_Save, so nothing lives there):
//   PNG:  bytes 0-3 compression level 0-9 (little-endian), default 1 (the fast one).
//   TIFF: bytes 0-3 compression 0 none, 1 LZW, 2 Deflate, default 1; byte 4 append a page.
//   JPEG: bytes 0-3 quality 1-100, default 90.
//   BMP:  no options.

const ImageLibExtEntry* ImageLib_ExtFmt(void);
// The format's information record, or null. Byte 20 holds a pointer to its UTF-16 display name.
const void* ImageLib_GetFmtInfo(uint32_t format);
// Non-zero when the format in record bytes 0-3 can store the bitmap.
int ImageLib_CanSave(const void* bitmap, const uint8_t* record);
int iopt_bDlg(uint32_t format);
uint8_t* iopt_get_default(uint8_t* value, uint32_t format);
// Shows the format's options dialog (owner is a QWidget*); returns the value to keep.
uint8_t* iopt_Dlg(uint8_t* value, uint32_t format, void* owner, int zero);
// Saves an uncompressed 1-, 4-, 8- or 24-bit bitmap (as ImageLib_CanSave allows per format) with
// its resolution. With a null record the format follows the path's extension with default
// options. The file is written beside the target and renamed over it, so a failed save leaves an
// existing file intact. On failure the record (when given) holds a one-line failure text; on
// success its failure text is empty.
int ImageLib_Save(const char16_t* path, const void* bitmap, uint8_t* record);

// Host half (no Qt: the host calls it on a thread of its own). Reads a BMP, PNG, JPEG or TIFF
// file (its first page) into one malloc block holding a packed bitmap: 40-byte header, colour
// table (biClrUsed entries), bottom-up rows padded to 4 bytes. Gray sources become 8-bit with a
// gray table (16-bit samples rounded to v × 255 / 65535), bilevel and other 1-bit sources 1-bit,
// palette sources 8-bit indexed with their palette padded to the 2^depth entries of their depth
// (1-bit palettes stay 1-bit), colour sources 24-bit. Alpha is dropped: colour samples are kept as
// stored, not blended. The file's resolution goes into biXPelsPerMeter / biYPelsPerMeter (0 when
// it has none or only an aspect ratio; a JPEG without a JFIF density gives its EXIF resolution).
// Only regular files are read (a pipe or device is refused without blocking). Damaged data is
// refused, never padded; nothing large is allocated before the file shows that it can hold the
// pixels it declares. Images of more than kImageLibDefaultMaxPixels pixels or wider or higher
// than 1,000,000 pixels are refused. Returns null on failure, with a one-line reason in `error`
// (capacity in UTF-16 units, always terminated); the block is released with free().
enum : uint64_t {
    kImageLibDefaultMaxPixels = 300000000,   // 300 megapixels
    kImageLibMaxPixelsCeiling = 2000000000,  // the most a caller may allow: pixel counts stay in 31 bits
};
void* ImageLib_Load(const char16_t* path, char16_t* error, size_t errorCapacity);

// Results of ImageLib_LoadWithLimit.
enum : int { kImageLibLoadOk = 0, kImageLibLoadFailed = 1, kImageLibLoadOverLimit = 2 };
// ImageLib_Load with a limit of `maxPixels` (0 for the default; at most kImageLibMaxPixelsCeiling).
// `result` (when given) tells a refusal by the limit alone from any other failure, so that the
// caller can name its own way of raising the limit.
void* ImageLib_LoadWithLimit(const char16_t* path, uint64_t maxPixels, int* result, char16_t* error,
                             size_t errorCapacity);
// ImageLib_LoadWithLimit for a caller that loads image after image: `reuse` is a block that an
// earlier load returned (or null), which this call takes over whatever happens. When the new
// image fits in its memory, the new block is made there (zeroed first, as a fresh one is), else
// it is freed. Memory used again costs none of the page faults of fresh memory, which loads on
// many threads of one process would take side by side.
void* ImageLib_LoadReusing(const char16_t* path, uint64_t maxPixels, void* reuse, int* result, char16_t* error,
                           size_t errorCapacity);

// What ImageLib_LoadPage finds beside the bitmap.
struct ImageLibPageInfo {
    uint32_t pageCount;   // the file's pages: those of a multi-page TIFF, else 1
    uint32_t sampleBits;  // bits per sample of the page as stored (16 for a 12-bit camera's samples)
    // With kImageLibLoadSamples, for a page of 16-bit gray samples or 16-bit RGB (48 bits a pixel):
    // its gray values, width × height of them, top row first, the gray value of RGB being
    // 0.3 R + 0.59 G + 0.11 B of its 16-bit samples rounded to a whole number. A malloc block
    // that the caller frees; null for every other page (and for 16-bit TIFFs that are stored
    // bottom-up or in separate planes, which give their bitmap alone).
    uint16_t* samples;
};
enum : uint32_t { kImageLibLoadSamples = 1 };

// ImageLib_LoadReusing for page `page` (from 0) of a multi-page TIFF; every other file has page
// 0 alone, and a page beyond the last is refused with the number of pages. `flags`:
// kImageLibLoadSamples. `info` (when given) is filled on success. The bitmap is the one
// ImageLib_Load gives for the page.
void* ImageLib_LoadPage(const char16_t* path, uint64_t maxPixels, uint32_t page, uint32_t flags, void* reuse,
                        ImageLibPageInfo* info, int* result, char16_t* error, size_t errorCapacity);

// The number of pages of an image file and the bits per sample of its first page, from its
// headers alone (no pixels are read); non-zero on success, else a one-line reason in `error`.
int ImageLib_ProbePages(const char16_t* path, uint32_t* pageCount, uint32_t* sampleBits, char16_t* error,
                        size_t errorCapacity);

// What a host says of an image beside its block travels through here, not through the
// invoke entry (whose second argument a plug-in never reads): the host leaves a pointer
// to its notes for the block it is about to hand over (null for a measurement file named
// in the notes), and the plug-in takes them during the invoke for exactly that block.
// One place: leaving replaces what was left; taking empties it.
void ImageLib_LeaveImageNotes(const void* block, void* notes);
void* ImageLib_TakeImageNotes(const void* block);
}
