// SPDX-License-Identifier: MIT
#include "segmentation/ColourThreshold.h"

#include "segmentation/GrayValue.h"

#include "common/Simd.h"

namespace {

constexpr int32_t kMaxScaled = 100 * 255;  // S of white

int32_t ScaledLimit(int32_t limit)
{
    // Beyond [0, 255] the limit is never reached; -1 and 25501 keep it out of reach
    // of S while keeping the comparisons' sense.
    if (limit < 0) return -1;
    if (limit > 255) return kMaxScaled + 1;
    return 100 * limit;
}

// Byte positions of blue and red in a pixel of each order.
template <ChannelOrder order>
constexpr int kBlue = order == ChannelOrder::Bgr ? 0 : 2;
template <ChannelOrder order>
constexpr int kRed = 2 - kBlue<order>;

template <ChannelOrder order>
inline uint8_t Decide(const uint8_t* p, const ScaledGrayWindow& w)
{
    const uint8_t blue = p[kBlue<order>], green = p[1], red = p[kRed<order>];
    const int32_t s = 11 * blue + 59 * green + 30 * red;
    bool inside = s > w.low && s < w.high;
    if (s == w.low || s == w.high) inside = InGrayWindow(red, green, blue, w.grayMin, w.grayMax);
    return inside ? 0 : 255;
}

#if DIMEN_SSE2

// S of four pixels (12 bytes from `in`, 14 read) as four 32-bit lanes.
template <ChannelOrder order>
inline __m128i ScaledFour(const uint8_t* in)
{
    // Pixels 0, 1 from bytes 0..7 and pixels 2, 3 from bytes 6..13: then pixels 0 and 2
    // start their 64-bit half, and pixels 1 and 3 sit one byte below their lane.
    const __m128i halves = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + 6)));
    const __m128i lifted = _mm_slli_epi64(halves, 8);
    const __m128i evenLanes = _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF);
    const __m128i oddLanes = _mm_set_epi32(0x00FFFFFF, 0, 0x00FFFFFF, 0);
    // Each lane: the three bytes of a pixel, then 0.
    const __m128i pixel = _mm_or_si128(_mm_and_si128(halves, evenLanes), _mm_and_si128(lifted, oddLanes));
    const __m128i outer = _mm_and_si128(pixel, _mm_set1_epi32(0x00FF00FF));  // bytes 0 and 2
    const __m128i green = _mm_srli_epi16(pixel, 8);
    constexpr int32_t weights = order == ChannelOrder::Bgr ? (30 << 16 | 11) : (11 << 16 | 30);
    return _mm_add_epi32(_mm_madd_epi16(outer, _mm_set1_epi32(weights)), _mm_madd_epi16(green, _mm_set1_epi32(59)));
}

#endif

}  // namespace

ScaledGrayWindow::ScaledGrayWindow(int32_t min, int32_t max)
    : grayMin(min), grayMax(max), low(ScaledLimit(min)), high(ScaledLimit(max)),
      empty(max < min || min > 255 || max < 0)
{
}

namespace {

template <ChannelOrder order>
void ThresholdScalar(const uint8_t* in, int32_t width, const ScaledGrayWindow& window, uint8_t* out)
{
    for (int32_t x = 0; x < width; ++x, in += 3) out[x] = Decide<order>(in, window);
}

template <ChannelOrder order>
void Threshold(const uint8_t* in, int32_t width, const ScaledGrayWindow& window, uint8_t* out)
{
    int32_t x = 0;
#if DIMEN_SSE2
    // S fits a signed 16-bit number; so do the scaled limits.
    const __m128i low = _mm_set1_epi16(static_cast<int16_t>(window.low));
    const __m128i high = _mm_set1_epi16(static_cast<int16_t>(window.high));
    // Sixteen pixels at a time; the last load reads two bytes past them, so at least
    // one more pixel of the row must follow.
    for (; x + 17 <= width; x += 16) {
        const uint8_t* p = in + 3 * x;
        const __m128i s0 = _mm_packs_epi32(ScaledFour<order>(p), ScaledFour<order>(p + 12));
        const __m128i s1 = _mm_packs_epi32(ScaledFour<order>(p + 24), ScaledFour<order>(p + 36));
        const __m128i inside0 = _mm_and_si128(_mm_cmpgt_epi16(s0, low), _mm_cmplt_epi16(s0, high));
        const __m128i inside1 = _mm_and_si128(_mm_cmpgt_epi16(s1, low), _mm_cmplt_epi16(s1, high));
        const __m128i edge0 = _mm_or_si128(_mm_cmpeq_epi16(s0, low), _mm_cmpeq_epi16(s0, high));
        const __m128i edge1 = _mm_or_si128(_mm_cmpeq_epi16(s1, low), _mm_cmpeq_epi16(s1, high));
        // Inside lanes are all ones: 0 for an object pixel after the complement.
        const __m128i bytes = _mm_packs_epi16(_mm_andnot_si128(inside0, _mm_set1_epi16(-1)),
                                              _mm_andnot_si128(inside1, _mm_set1_epi16(-1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), bytes);
        int edges = _mm_movemask_epi8(_mm_packs_epi16(edge0, edge1));
        while (edges != 0) {
            const int i = __builtin_ctz(static_cast<unsigned>(edges));
            edges &= edges - 1;
            out[x + i] = Decide<order>(p + 3 * i, window);
        }
    }
#endif
    ThresholdScalar<order>(in + 3 * x, width - x, window, out + x);
}

}  // namespace

void ThresholdColourRowScalar(const uint8_t* in, int32_t width, const ScaledGrayWindow& window, uint8_t* out,
                              ChannelOrder order)
{
    if (order == ChannelOrder::Bgr) ThresholdScalar<ChannelOrder::Bgr>(in, width, window, out);
    else ThresholdScalar<ChannelOrder::Rgb>(in, width, window, out);
}

void ThresholdColourRow(const uint8_t* in, int32_t width, const ScaledGrayWindow& window, uint8_t* out,
                        ChannelOrder order)
{
    if (order == ChannelOrder::Bgr) Threshold<ChannelOrder::Bgr>(in, width, window, out);
    else Threshold<ChannelOrder::Rgb>(in, width, window, out);
}
