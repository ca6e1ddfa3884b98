// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The entry point of libImageLibDialogs.so, looked up by name with dlsym: runs the
// options dialog of `format` (one that has a dialog) over `value`, which it changes
// on OK; does nothing without a running QApplication.
#define IMAGELIB_DIALOGS_MODULE "libImageLibDialogs.so"
extern "C" {
using ImageLibOptionsDialog = void (*)(uint8_t* value, uint32_t format, void* owner);
}
