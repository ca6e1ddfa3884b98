// SPDX-License-Identifier: MIT
#include "print/PrintTime.h"

#include <cwchar>

namespace {

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::wstring WideFromU16(const std::u16string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // The bounds test comes before the look at the next unit; a high surrogate at the very end
        // falls through to the replacement character.
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Joins the pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            out.push_back(L'\uFFFD');
        } else {
            out.push_back(static_cast<wchar_t>(u));
        }
    }
    return out;
}

std::u16string U16FromWide(const std::wstring& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        // Unsigned, so a negative wchar_t lands above 0x10FFFF and is replaced below.
        const auto c = static_cast<uint32_t>(w);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            // The reverse split, ten bits to each half: 0x1F600 − 0x10000 = 0xF600 gives 0x3D and
            // 0x200, so D83D DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::u16string FormatPrintTime(const std::u16string& format, std::time_t when)
{
    std::tm local{};
    // A time that can't be converted to local time gives an empty text.
    if (!localtime_r(&when, &local)) return {};
    // Every UTF-16 unit is at least one wchar_t, so this buffer bounds the UTF-16 length too
    // except for characters beyond the BMP, cut below.
    wchar_t buffer[kMaxPrintTimeUnits];
    const std::wstring wideFormat = WideFromU16(format);
    // Returns 0 when the result doesn't fit the buffer, so an overlong time comes out empty, not
    // cut.
    const size_t n = std::wcsftime(buffer, kMaxPrintTimeUnits, wideFormat.c_str(), &local);
    std::u16string out = U16FromWide(std::wstring(buffer, n));
    if (out.size() > kMaxPrintTimeUnits - 1) {
        out.resize(kMaxPrintTimeUnits - 1);
        // The cut may fall inside a pair; its lone first half goes too.
        if (IsHighSurrogate(out.back())) out.pop_back();
    }
    return out;
}
