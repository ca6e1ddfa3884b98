// SPDX-License-Identifier: MIT
#pragma once
#include "common/U16Format.h"

#include <string>
#include <vector>

// The plug-in's texts come from the host's localisation library by key.

// The text of `key`; never null (an empty text when the library has none).
const char16_t* LocalText(const char16_t* key);

// The localised format of `key` filled with `args`. When the catalogue's format
// doesn't take exactly these arguments, the built-in English format of the key
// is used, so a faulty translation can't read a wrong argument.
std::u16string LocalFormat(const char16_t* key, const std::vector<FormatArg>& args);

struct EnglishFormat {
    const char16_t* key;
    const char16_t* format;
};
// The built-in English copy of every printf-style format key.
const std::vector<EnglishFormat>& BuiltInEnglishFormats();
// The built-in English format of `key`, or null when it is no format key.
const char16_t* BuiltInEnglishFormat(const char16_t* key);
