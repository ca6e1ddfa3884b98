// SPDX-License-Identifier: MIT
#include "Utf.h"

#include "shared/U16Text.h"

namespace imagelib {
// Folds each run of control characters in a message into one blank, without blanks at the end, and
// copies UTF-8 text into fixed UTF-16 buffers.
std::string OneLine(std::string_view text)
{
    std::string out;
    for (char c : text) {
        bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        if (!control) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void CopyMessage(std::string_view message, char16_t* out, size_t capacity)
{
    if (!out || capacity == 0) return;
    std::u16string units = U16FromUtf8(message);
    // One unit stays free for the terminating zero: a capacity of 4 takes at most 3.
    size_t n = units.size() < capacity - 1 ? units.size() : capacity - 1;
    units.copy(out, n);
    out[n] = 0;
}

}  // namespace imagelib
