// SPDX-License-Identifier: MIT
#include "shared/U16Text.h"

#include <cstdint>

namespace {

// What becomes of a byte that starts no well-formed UTF-8 sequence.
enum class BadByte { Replace, Escape };

// Byte-preserving paths: a byte that can't be decoded travels as the unpaired
// surrogate U+DC00 + byte (only bytes 0x80 to 0xFF can be malformed).
constexpr char16_t kEscapeBase = 0xDC00;

// Walks the text one sequence at a time. A well-formed sequence is consumed whole, while a
// malformed one costs only its first byte, so decoding resumes at the very next byte.
std::u16string Decode(std::string_view text, BadByte bad)
{
    std::u16string out;
    // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Count of continuation bytes the lead byte announces; -1 for a stray continuation byte
        // (0x80 to 0xBF) or 0xF8 and above.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= text.size()) {
                ok = false;
                break;
            }
            const auto n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (n & 0x3F);
        }
        // Smallest code point per sequence length, to catch overlong forms: C0 80 gives 0, below
        // 0x80. The test below must check ok first, since extra may be -1 here.
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // Malformed, overlong, out-of-range and surrogate sequences each become one U+FFFD.
        if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            // One unit per byte: a truncated E2 82 at the end gives two. ASCII never gets here, so
            // b is at least 0x80.
            out += bad == BadByte::Replace ? u'\uFFFD' : char16_t(kEscapeBase + b);
            ++i;
            continue;
        }
        i += size_t(extra) + 1;
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600, giving D83D DE00.
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::string Encode(std::u16string_view text, BadByte bad)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Pairs go first, so that a low half from DC80 to DCFF isn't taken for an escaped byte.
        // Decode emits a high surrogate only with its low half, so its escapes never pair up by
        // accident.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (bad == BadByte::Escape && c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
            out += char(c - kEscapeBase);  // a byte that was no UTF-8
            continue;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;  // an unpaired surrogate
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::u16string U16FromUtf8(std::string_view utf8) { return Decode(utf8, BadByte::Replace); }
std::string Utf8FromU16(std::u16string_view u16) { return Encode(u16, BadByte::Replace); }
std::u16string U16FromPath(std::string_view path) { return Decode(path, BadByte::Escape); }
std::string PathFromU16(std::u16string_view path) { return Encode(path, BadByte::Escape); }

size_t U16Length(const char16_t* s)
{
    size_t n = 0;
    if (s)
        while (s[n]) ++n;
    return n;
}

std::u16string U16FromPointer(const char16_t* s) { return s ? std::u16string(s, U16Length(s)) : std::u16string(); }

// Surrogates aren't filtered here; Encode replaces them beforehand. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}
