// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// a × b / c with a 64-bit intermediate product, rounded to the nearest whole
// number, halves away from zero. Returns -1 when c is 0 or the result does not
// fit in 32 bits, as the platform call did.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
