// SPDX-License-Identifier: MIT
#include "segmentation/SampleImage.h"

#include "segmentation/GrayMask.h"
#include "segmentation/ObjectExtraction.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

bool GraySamples16::Usable() const
{
    if (!samples || width <= 0 || height <= 0 || rowStride < static_cast<size_t>(width)) return false;
    // Widened before multiplying, as 65536 x 32768 is 2^31, one more than INT32_MAX, and would
    // overflow in 32 bits.
    return static_cast<int64_t>(width) * height <= INT32_MAX;
}

// Needs low <= high: with low 5 and high 3 the span wraps to 65534 and nearly every sample passes.
// With 100 and 200 the span is 100: 99 wraps to 65535 and 201 gives 101, both background.
void ThresholdSampleRow(const uint16_t* in, int32_t width, uint16_t low, uint16_t high, uint8_t* out)
{
    // One subtraction and one comparison per sample, which the compiler turns into
    // vector code: v − low wraps above high − low for v below low.
    const uint16_t span = static_cast<uint16_t>(high - low);
    for (int32_t x = 0; x < width; ++x)
        out[x] = static_cast<uint16_t>(in[x] - low) <= span ? kObjectPixel : kBackgroundPixel;
}

SampleMaskRows::SampleMaskRows(const GraySamples16& image, int32_t grayMin, int32_t grayMax) : image_(image)
{
    // Clamped before narrowing, since -5 cast to uint16_t would become 65531. A grayMax of -1
    // leaves low 0 above high -1, so no sample can match.
    const int32_t low = std::max(grayMin, 0), high = std::min(grayMax, kLargestSample16);
    empty_ = low > high;
    if (!empty_) {
        low_ = static_cast<uint16_t>(low);
        high_ = static_cast<uint16_t>(high);
    }
}

const uint8_t* SampleMaskRows::Row(int32_t row, uint8_t* out) const
{
    // Rows are flipped: with height 10, mask row 0 reads image row 9.
    if (empty_) std::memset(out, kBackgroundPixel, static_cast<size_t>(image_.width));
    else ThresholdSampleRow(image_.Row(image_.height - 1 - row), image_.width, low_, high_, out);
    return out;
}

SegmentOutcome SegmentSamples16(CNum& set, const GraySamples16& image)
{
    // Inverted limits return before ClearObjects is reached; an unusable image does clear the
    // set's objects.
    if (LimitsInverted(set.Params())) return {SegmentResult::LimitsInverted, {}};
    if (!image.Usable()) {
        set.ClearObjects();
        return {SegmentResult::Unusable, {}};
    }
    return ExtractInto(set, SampleMaskRows(image, set.params.grayMin, set.params.grayMax), image.width, image.height);
}
