// SPDX-License-Identifier: MIT
#pragma once
// Messages made fit for one line, and copied into the C calls' UTF-16 buffers.
#include <string>
#include <string_view>

namespace imagelib {

// The text on one line: line breaks and other control characters become single blanks.
std::string OneLine(std::string_view text);

// Copies a UTF-8 message into a caller's UTF-16 buffer of `capacity` units, zero-terminated.
void CopyMessage(std::string_view message, char16_t* out, size_t capacity);

}  // namespace imagelib
