// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>

// Replaces each of the `count` values by FixedValue(value, decimals), the number that
// dimen-cli's text of it stands for: two at a time where a vector unit is used, the
// few values near a tie (and NaN, infinities, values of 2^31 and more) one by one.
void RoundColumnAsWritten(double* values, size_t count, int decimals);
