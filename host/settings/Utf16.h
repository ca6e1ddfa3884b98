#pragma once
#include <string>

// UTF-16 across the settings API, UTF-8 in the file. An unpaired surrogate
// becomes U+FFFD, so the file always holds valid UTF-8.
std::string Utf8FromUtf16(const char16_t* text);
// `utf8` must be valid UTF-8 (GKeyFile checks the texts it returns).
std::u16string Utf16FromUtf8(const char* utf8);
