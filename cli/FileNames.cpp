// SPDX-License-Identifier: MIT
#include "FileNames.h"

#include "common/SafeFileWriter.h"
#include "common/U16Text.h"

#include <cstdio>

namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, 0 when there is none.
size_t Utf8SequenceAt(const std::string& s, size_t i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is
    // 14, so three. A continuation byte such as 0x82 matches no case and gives 0.
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the name is refused here, which also keeps the loop below
    // inside the string.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and values past U+10FFFF are no UTF-8 either.
    const std::u16string decoded = U16FromPath(s.substr(i, n));
    for (char16_t c : decoded)
        if (c >= 0xDC80 && c <= 0xDCFF) return 0;
    return n;
}

}  // namespace

std::string ShownName(const std::string& path)
{
    std::string out;
    for (size_t i = 0; i < path.size();) {
        const auto b = static_cast<unsigned char>(path[i]);
        const size_t n = Utf8SequenceAt(path, i);
        // Doubling keeps a real backslash followed by 'n' apart from an escaped line break.
        if (b == '\\') {
            out += "\\\\";
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\t') {
            out += "\\t";
        } else if (n == 0 || b < 0x20 || b == 0x7F) {
            // Just one byte is escaped before the scan goes on, so a cut-off E2 82 comes out as
            // \xE2\x82.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        } else {
            out.append(path, i, n);
            i += n;
            continue;
        }
        ++i;
    }
    return out;
}

// Escaping comes first, so the conversion never meets the name's raw undecodable bytes.
std::u16string ShownNameU16(const std::string& path) { return U16FromUtf8(ShownName(path)); }

bool OutputIsNoInput(const std::string& output, const std::vector<std::string>& inputs, std::string& error)
{
    for (const std::string& input : inputs)
        if (IsSameFile(output, input)) {
            error = "the output " + ShownName(output) + " is the input " + ShownName(input) + "; it is not replaced";
            return false;
        }
    return true;
}
