// SPDX-License-Identifier: MIT
#include "common/MulDiv.h"

#include <cstdlib>
#include <limits>

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0) return -1;
    const int64_t product = static_cast<int64_t>(a) * static_cast<int64_t>(b);
    const bool negative = (product < 0) != (c < 0);
    // |product| < 2^62 and |c| <= 2^31, so the magnitudes fit in unsigned 64 bits.
    const uint64_t num = product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
    const uint64_t den = c < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(c)) : static_cast<uint64_t>(c);
    // Adding half the divisor rounds halves up on the magnitudes, and so away from zero once the
    // sign is back: 7 × 1 / 2 gives (7 + 1) / 2 = 4, and -7 × 1 / 2 gives -4.
    const uint64_t q = (num + den / 2) / den;
    // A negative result may reach 2^31, one more than a positive one, since INT32_MIN fits.
    if (q > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + (negative ? 1u : 0u)) return -1;
    return negative ? static_cast<int32_t>(0 - static_cast<int64_t>(q)) : static_cast<int32_t>(q);
}
