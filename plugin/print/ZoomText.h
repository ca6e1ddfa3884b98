// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>

// Reads the print percentage typed or chosen in the preview's zoom box:
// blanks and tabs, an optional sign and decimal digits (none read as 0),
// blanks and tabs, then the end or a "%" followed only by blanks and tabs.
// Returns false and leaves `percent` alone for an empty text or any other
// text. The number has no bounds, except that a digit string beyond 32 bits
// saturates at INT32_MIN or INT32_MAX, as the platform's wide-string conversion does.
bool ParseZoomText(const std::u16string& text, int32_t& percent);
