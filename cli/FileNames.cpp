// SPDX-License-Identifier: MIT
#include "FileNames.h"

#include "shared/SafeFileWriter.h"
#include "shared/U16Text.h"

#include <cstdio>

// Checks and escapes byte strings so that names and messages can be printed on one line.
// Utf8SequenceAt is the base: it measures one sequence, and IsUtf8 and EscapedText step through a
// text by its result. ShownName and OneLineMessage are both EscapedText with a different choice of
// special bytes. A name goes through ShownName first and then, inside the finished message,
// through OneLineMessage, which must not change it again. Callers of Utf8SequenceAt pass an index
// below the text's size.
size_t Utf8SequenceAt(const std::string& s, size_t i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so three bytes. A continuation
    // byte such as 0x80 matches no case and gives 0.
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // Also keeps the loop below from reading past the end when the text stops inside a sequence.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and values past U+10FFFF are no UTF-8 either.
    const std::u16string decoded = U16FromPath(s.substr(i, n));
    for (char16_t c : decoded)
        if (c >= 0xDC80 && c <= 0xDCFF) return 0;
    return n;
}

bool IsUtf8(const std::string& s)
{
    // An empty text passes, as no step fails.
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

namespace {

// Valid UTF-8 as it is, each other byte (a control character, a byte of no UTF-8
// sequence) as `special` gives it, or as \xHH when that gives nothing.
template <class Special>
std::string EscapedText(const std::string& text, Special special)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t n = Utf8SequenceAt(text, i);
        // Asked before the other cases, so `special` can also replace a printable character such
        // as the backslash.
        if (const char* named = special(b)) {
            out += named;
        } else if (n == 0 || b < 0x20 || b == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // Only one byte is passed after an escape, so the rest of a broken sequence is examined
        // and escaped byte by byte.
        ++i;
    }
    return out;
}

}  // namespace

std::string ShownName(const std::string& path)
{
    // Doubling the backslash keeps names apart: a real line break shows as \n, a name holding a
    // backslash and an n as \\n.
    return EscapedText(path, [](unsigned char b) -> const char* {
        return b == '\\' ? "\\\\" : b == '\n' ? "\\n" : b == '\t' ? "\\t" : nullptr;
    });
}

std::u16string ShownNameU16(const std::string& path) { return U16FromUtf8(ShownName(path)); }

std::string OneLineMessage(const std::string& message)
{
    // Backslashes are not special here; otherwise those written by ShownName would be doubled a
    // second time.
    return EscapedText(message, [](unsigned char b) { return b == '\n' || b == '\r' ? " " : nullptr; });
}

bool OutputIsNoInput(const std::string& output, const std::vector<std::string>& inputs, std::string& error)
{
    // The first match decides; `error` is left untouched when there is none.
    for (const std::string& input : inputs)
        if (IsSameFile(output, input)) {
            error = "the output " + ShownName(output) + " is the input " + ShownName(input) + "; it is not replaced";
            return false;
        }
    return true;
}
