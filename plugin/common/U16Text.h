#pragma once
#include <string>

// UTF-8 ↔ UTF-16 for the core, which keeps its texts as std::u16string.
std::u16string U16FromUtf8(const std::string& utf8);
std::string Utf8FromU16(const std::u16string& u16);
// Length of a NUL-terminated UTF-16 text; 0 for null.
size_t U16Length(const char16_t* s);
std::u16string U16FromPointer(const char16_t* s);
