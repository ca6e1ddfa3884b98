// SPDX-License-Identifier: MIT
#include "NumberFormat.h"

#include <charconv>

// Formats with std::to_chars, which takes no notice of the locale: 2.5 with 2 decimals gives
// "2.50".
std::string FormatFixed(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "nan";
    return std::string(buffer, result.ptr);
}
