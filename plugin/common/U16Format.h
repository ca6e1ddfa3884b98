// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// printf-style formatting of localised formats, where %s is a UTF-16 string as
// in wide formatting. The format's conversions are checked against the
// arguments; when they differ (a bad catalogue), the built-in English format is
// used instead, so a translation can never read a wrong argument.
// Numbers are always formatted in the C locale.
using FormatArg = std::variant<int64_t, double, std::u16string>;

// Formats `format` with `args`, or `fallback` when `format` doesn't match them.
// When neither matches, returns `format` unexpanded. Real numbers show
// `decimalPoint` (a window's language may want ',') in place of the C locale's '.'.
std::u16string FormatU16(const std::u16string& format, const std::u16string& fallback,
                         const std::vector<FormatArg>& args, char16_t decimalPoint = u'.');

// True when the conversions of `format` take exactly the kinds of `args`.
bool FormatMatches(const std::u16string& format, const std::vector<FormatArg>& args);

// printf in the C locale, for labels, status texts and files.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
