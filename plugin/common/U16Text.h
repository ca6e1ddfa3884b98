// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

// UTF-8 ↔ UTF-16, shared by the plug-in and the host libraries. Malformed UTF-8
// and unpaired surrogates become U+FFFD, so both directions always give valid text.
std::u16string U16FromUtf8(std::string_view utf8);
std::string Utf8FromU16(std::u16string_view u16);
// Length of a NUL-terminated UTF-16 text; 0 for null.
size_t U16Length(const char16_t* s);
std::u16string U16FromPointer(const char16_t* s);
