#pragma once
// UTF-16 paths and texts of the C calls against UTF-8 file names and messages, and messages
// made fit for one line.
#include <string>
#include <string_view>

namespace imagelib {

std::string Utf16ToUtf8(std::u16string_view text);   // unpaired surrogates become U+FFFD
std::u16string Utf8ToUtf16(std::string_view text);   // malformed bytes become U+FFFD

// The text on one line: line breaks and other control characters become single blanks.
std::string OneLine(std::string_view text);

// Copies a UTF-8 message into a caller's UTF-16 buffer of `capacity` units, zero-terminated.
void CopyMessage(std::string_view message, char16_t* out, size_t capacity);

}  // namespace imagelib
