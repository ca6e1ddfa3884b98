// SPDX-License-Identifier: MIT
#include "RoundColumn.h"

#include "measures/MeasureColumns.h"
#include "common/Simd.h"

void RoundColumnAsWritten(double* values, size_t count, int decimals)
{
    size_t i = 0;
#if DIMEN_SSE2
    if (decimals >= 0 && decimals <= 6) {
        // FixedValue's common case, on two values at once: rounding the scaled value by
        // adding and taking away 1.5 × 2^52, unless it lies within 2^-20 of a half or
        // beyond 2^31 (which also catches NaN).
        static const double kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
        const __m128d scale = _mm_set1_pd(kScales[decimals]);
        const __m128d rounder = _mm_set1_pd(6755399441055744.0);
        const __m128d nearHalf = _mm_set1_pd(0.5 - 1.0 / (1 << 20));
        const __m128d limit = _mm_set1_pd(2147483648.0);
        const __m128d sign = _mm_set1_pd(-0.0);
        const __m128d zero = _mm_setzero_pd();
        for (; i + 2 <= count; i += 2) {
            const __m128d v = _mm_loadu_pd(values + i);
            const __m128d scaled = _mm_mul_pd(v, scale);
            const __m128d whole = _mm_sub_pd(_mm_add_pd(scaled, rounder), rounder);
            const __m128d off = _mm_andnot_pd(sign, _mm_sub_pd(scaled, whole));
            const __m128d fine =
                _mm_and_pd(_mm_cmplt_pd(off, nearHalf), _mm_cmplt_pd(_mm_andnot_pd(sign, scaled), limit));
            // A whole number of 0 keeps the value's sign, as "-0.000" reads as -0.
            const __m128d isZero = _mm_cmpeq_pd(whole, zero);
            const __m128d quotient = _mm_div_pd(whole, scale);
            const __m128d result = _mm_or_pd(_mm_andnot_pd(isZero, quotient), _mm_and_pd(isZero, _mm_and_pd(v, sign)));
            const int fineLanes = _mm_movemask_pd(fine);
            if (fineLanes == 3) {
                _mm_storeu_pd(values + i, result);
                continue;
            }
            double lanes[2];
            _mm_storeu_pd(lanes, result);
            for (int k = 0; k < 2; ++k)
                values[i + static_cast<size_t>(k)] =
                    fineLanes >> k & 1 ? lanes[k] : FixedValueExactly(values[i + static_cast<size_t>(k)], decimals);
        }
    }
#endif
    for (; i < count; ++i) values[i] = FixedValue(values[i], decimals);
}
