// Placeholder: no formats yet.
#include "ImageLib.h"

// Answers the library's C calls as if no format existed: lookups, saves and loads report nothing
// or failure, and option values come back unchanged.
#define EXPORT __attribute__((visibility("default")))

extern "C" {
static const ImageLibExtEntry kEmpty[] = {{nullptr, 0}};
EXPORT const ImageLibExtEntry* ImageLib_ExtFmt(void) { return kEmpty; }
EXPORT const void* ImageLib_GetFmtInfo(uint32_t) { return nullptr; }
EXPORT int ImageLib_CanSave(const void*, const uint8_t*) { return 0; }
EXPORT int iopt_bDlg(uint32_t) { return 0; }
EXPORT uint8_t* iopt_get_default(uint8_t* value, uint32_t) { return value; }
EXPORT uint8_t* iopt_Dlg(uint8_t* value, uint32_t, void*, int) { return value; }
EXPORT int ImageLib_Save(const char16_t*, const void*, uint8_t*) { return 0; }
EXPORT void* ImageLib_Load(const char16_t*, char16_t* error, size_t cap)
{
    // A null buffer or zero capacity is left alone.
    if (error && cap) error[0] = 0;
    return nullptr;
}
}
