// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

// UTF-8 ↔ UTF-16, shared by the plug-in and the host libraries. Malformed UTF-8
// and unpaired surrogates become U+FFFD, so both directions always give valid text.
std::u16string U16FromUtf8(std::string_view utf8);
std::string Utf8FromU16(std::u16string_view u16);
// File names are bytes: a name passes through UTF-16 (the host calls' and Qt's
// strings) unchanged. Valid UTF-8 decodes as text; each byte that is not
// UTF-8 (a Latin-1 name, say) travels as the unpaired surrogate U+DC80 to
// U+DCFF and comes back as that byte. PathFromU16(U16FromPath(b)) == b for any b.
std::u16string U16FromPath(std::string_view path);
std::string PathFromU16(std::u16string_view path);
// Appends the UTF-8 form of code point `c`; nothing for one beyond U+10FFFF.
void AppendUtf8(std::string& out, char32_t c);
// Length of a NUL-terminated UTF-16 text; 0 for null.
size_t U16Length(const char16_t* s);
std::u16string U16FromPointer(const char16_t* s);
