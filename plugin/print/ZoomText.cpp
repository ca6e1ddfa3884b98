// SPDX-License-Identifier: MIT
#include "print/ZoomText.h"

#include <algorithm>
#include <limits>

namespace {

// Scans the text once from left to right with a single index and writes the result only after the
// whole text is accepted, which is why a rejected text leaves the caller's number alone.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

size_t SkipBlanks(const std::u16string& text, size_t i)
{
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

}  // namespace

bool ParseZoomText(const std::u16string& text, int32_t& percent)
{
    size_t i = SkipBlanks(text, 0);
    if (i == text.size()) return false;

    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') negative = text[i++] == u'-';
    // The magnitude stops growing one past INT32_MAX, which is enough to saturate either way.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    // Capping after each digit keeps the next product far inside 64 bits, however long the digit
    // string is.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - u'0'));

    i = SkipBlanks(text, i);
    if (i < text.size()) {
        if (text[i] != u'%') return false;
        if (SkipBlanks(text, i + 1) != text.size()) return false;
    }
    // The cap is 2^31, so "-9999999999" gives exactly INT32_MIN, while "9999999999" is clamped to
    // 2147483647.
    const int64_t value = negative ? -magnitude : magnitude;
    percent = static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return true;
}
