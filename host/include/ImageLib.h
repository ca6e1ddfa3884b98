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
    kImageLibOptionsSize = 12,     // options value of a format
    kImageLibRecordSize = 540,     // save-options record
    kImageLibFailureOffset = 28,   // failure text, 256 UTF-16 units
    kImageLibFailureUnits = 256,
    kImageLibInfoNameOffset = 20,  // information record: pointer to the display name
};

const ImageLibExtEntry* ImageLib_ExtFmt(void);
// The format's information record, or null. Byte 20 holds a pointer to its UTF-16 display name.
const void* ImageLib_GetFmtInfo(uint32_t format);
// Non-zero when the format in record bytes 0-3 can store the bitmap.
int ImageLib_CanSave(const void* bitmap, const uint8_t* record);
int iopt_bDlg(uint32_t format);
uint8_t* iopt_get_default(uint8_t* value, uint32_t format);
// Shows the format's options dialog (owner is a QWidget*); returns the value to keep.
uint8_t* iopt_Dlg(uint8_t* value, uint32_t format, void* owner, int zero);
// Saves the bitmap. With a null record the format follows the path's extension
// with default options. On failure the record (when given) holds a failure text.
int ImageLib_Save(const char16_t* path, const void* bitmap, uint8_t* record);

// Host half. Reads BMP, PNG, JPEG or TIFF into one malloc block holding a packed
// bitmap (8-bit gray, 24-bit colour or 1-bit bilevel) with the file's resolution
// in its header. Returns null on failure, with a one-line reason in `error`
// (capacity in UTF-16 units).
void* ImageLib_Load(const char16_t* path, char16_t* error, size_t errorCapacity);
}
