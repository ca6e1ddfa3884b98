/*
 * Converts NUL-terminated text between UTF-16 and UTF-8, one code point at a time. Towards UTF-8,
 * surrogate pairs are joined first and the size of the code point then picks one to four bytes.
 * The other way, the lead byte tells how many bytes follow, and code points from 0x10000 are split
 * into a pair again. A null pointer gives an empty string in both directions.
 */
#include "Utf16.h"

#include <cstdint>

namespace {

// The lead byte carries the length and the top bits, each further byte six bits: 0x20AC becomes E2
// 82 AC. Surrogates are not filtered here; the caller replaces them.
void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string Utf8FromUtf16(const char16_t* text)
{
    std::string out;
    for (size_t i = 0; text && text[i]; ++i) {
        const char16_t u = text[i];
        // Reading one unit ahead stays inside the text: after a non-zero unit comes at worst the
        // terminator, which is no low surrogate.
        if (IsHigh(u) && IsLow(text[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((uint32_t(u) - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHigh(u) || IsLow(u)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::u16string Utf16FromUtf8(const char* utf8)
{
    std::u16string out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (s && *s) {
        uint32_t cp;
        int extra;
        if (*s < 0x80) { cp = *s; extra = 0; }
        else if ((*s >> 5) == 0x6) { cp = *s & 0x1F; extra = 1; }
        else if ((*s >> 4) == 0xE) { cp = *s & 0x0F; extra = 2; }
        else { cp = *s & 0x07; extra = 3; }
        ++s;
        // Stops at a byte that continues nothing, the terminator included, so a sequence cut short
        // can't run past the end.
        for (int k = 0; k < extra && (*s & 0xC0) == 0x80; ++k) cp = (cp << 6) | (*s++ & 0x3F);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}
