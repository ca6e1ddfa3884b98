#pragma once
// The settings store. Key paths are "Dimension" or "Dimension\\<sub-key>"; values
// are unsigned 32-bit numbers or UTF-16 texts. The store lives in an INI file
// (DIMEN_SETTINGS_FILE, or $XDG_CONFIG_HOME/dimen/settings.ini), read on first
// use and written atomically after every change. Qt-free.
#include <cstdint>

extern "C" {
// Sets *value to the stored value, or to `defaultValue` when none is stored.
int plugin_getregdword(const char16_t* keyPath, const char16_t* name, uint32_t* value, uint32_t defaultValue);
// Fills `buffer` (capacity in UTF-16 units, terminator included) with the stored
// text or `defaultText`, cut to fit and always NUL-terminated.
int plugin_getregstring(const char16_t* keyPath, const char16_t* name, char16_t* buffer, uint32_t capacity,
                        const char16_t* defaultText);
int plugin_setregdword(const char16_t* keyPath, const char16_t* name, uint32_t value);
int plugin_setregstring(const char16_t* keyPath, const char16_t* name, const char16_t* text);
}
