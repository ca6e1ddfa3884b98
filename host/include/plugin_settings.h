// SPDX-License-Identifier: MIT
#pragma once
// The settings store. Key paths are "Dimension" or "Dimension\\<sub-key>"; values
// are unsigned 32-bit numbers or UTF-16 texts. The store lives in an INI file
// (DIMEN_SETTINGS_FILE, else $XDG_CONFIG_HOME/dimen/settings.ini, else
// ~/.config/dimen/settings.ini), one group per key path. The file is read once
// per process and again only when another process has replaced it; every write
// re-reads it under a lock shared by all processes, changes its one value, keeps
// every other line (also lines it can't parse) and replaces the file atomically.
// A path that is no regular file reads as empty and is never replaced. Safe to
// call from several threads and processes. Qt-free.
// Each call returns 1 on success, and 0 when a pointer is null or the capacity is
// 0 (then nothing is written). A write also returns 0 when the file can't be
// written or a name can't be stored (empty, or holding '[', ']', '=' or a control
// character); a read of such a name gives the default.
#include <cstdint>

extern "C" {
// Sets *value to the stored value, or to `defaultValue` when none is stored or
// the stored one is no unsigned 32-bit decimal.
int plugin_getregdword(const char16_t* keyPath, const char16_t* name, uint32_t* value, uint32_t defaultValue);
// Fills `buffer` (capacity in UTF-16 units, terminator included) with the stored
// text or `defaultText` (null reads as empty), cut to fit and always
// NUL-terminated; nothing is written past `capacity` units.
int plugin_getregstring(const char16_t* keyPath, const char16_t* name, char16_t* buffer, uint32_t capacity,
                        const char16_t* defaultText);
int plugin_setregdword(const char16_t* keyPath, const char16_t* name, uint32_t value);
int plugin_setregstring(const char16_t* keyPath, const char16_t* name, const char16_t* text);
}
