// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <ctime>
#include <string>

// The time line of the printed page: `format` is a wide strftime format
// (UTF-16 here, converted to the platform's 32-bit wchar_t and back), filled
// with the local time of `when` in the user's LC_TIME. The result holds at most
// kMaxPrintTimeUnits − 1 UTF-16 units; a result that doesn't fit gives an empty text.
constexpr size_t kMaxPrintTimeUnits = 512;
std::u16string FormatPrintTime(const std::u16string& format, std::time_t when);

// UTF-16 ↔ wchar_t (UTF-32 on Linux); unpaired surrogates become U+FFFD.
std::wstring WideFromU16(const std::u16string& text);
std::u16string U16FromWide(const std::wstring& text);
