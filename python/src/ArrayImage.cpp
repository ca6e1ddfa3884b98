// SPDX-License-Identifier: MIT
#include "ArrayImage.h"

#include "segmentation/ColourThreshold.h"
#include "segmentation/GrayMask.h"
#include "segmentation/GrayValue.h"

#include <climits>
#include <cstring>

// Lets the segmentation work on an array whose rows, pixels and channels lie any number of bytes
// apart. The shape check comes first, because the rest counts rows and pixels in int32_t. An 8-bit
// image is then served either as mask rows, made one at a time on request, or as a histogram of
// its gray values; a 16-bit image is handed on as samples. Pixels are read through the steps of
// the array, and only what the core can't read in that layout is copied.
std::string CheckArrayShape(int64_t height, int64_t width)
{
    if (height <= 0 || width <= 0) return "the image has no pixels";
    // Each side is tested before the product, so the 64-bit multiplication can't overflow. 46340 x
    // 46340 = 2147395600 passes, 65536 x 32768 = 2^31 doesn't.
    if (height > INT32_MAX || width > INT32_MAX || height * width > INT32_MAX)
        return "the image has more than 2^31 - 1 pixels";
    return {};
}

ArrayMaskRows::ArrayMaskRows(const ArrayImage& image, int32_t grayMin, int32_t grayMax)
    : image_(image), window_(grayMin, grayMax)
{
    for (int v = 0; v < 256; ++v) {
        const auto g = static_cast<uint8_t>(v);
        // The window test runs once for each of the 256 values here, so that a gray row needs just
        // one look-up per pixel.
        decision_[v] = InGrayWindow(g, g, g, grayMin, grayMax) ? kObjectPixel : kBackgroundPixel;
    }
}

namespace {

constexpr int32_t kRowsAhead = 1;

// Room of a thread for a row of colour pixels gathered from wherever they lie.
thread_local std::vector<uint8_t> gathered;

}  // namespace

const uint8_t* ArrayMaskRows::Row(int32_t row, uint8_t* out) const
{
    // Mask rows count from the bottom: with 480 rows, mask row 0 reads array row 479 and mask row
    // 479 reads array row 0.
    const uint8_t* in = image_.Row(image_.height - 1 - row);
    const int32_t width = image_.width;
    const ptrdiff_t step = image_.pixelStep;
    // The rows are asked for from the bottom up, so an array whose rows run from the top
    // is read backwards from row to row, which the processor doesn't foresee: the row
    // asked for next is fetched ahead.
    if (row + kRowsAhead < image_.height && step > 0 && image_.rowStep > 0) {
        const uint8_t* ahead = image_.Row(image_.height - 1 - row - kRowsAhead);
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(step);
        for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(ahead + at);
    }
    if (image_.pixels == ArrayPixels::Gray8) {
        if (step == 1)
            for (int32_t x = 0; x < width; ++x) out[x] = decision_[in[x]];
        else
            for (int32_t x = 0; x < width; ++x) out[x] = decision_[in[x * step]];
        return out;
    }
    if (window_.empty) {
        std::memset(out, kBackgroundPixel, static_cast<size_t>(width));
        return out;
    }
    if (step != 3 || image_.channelStep != 1) {
        // The threshold takes red, green and blue as adjacent bytes, so any other layout is packed
        // first. In a view with its channels reversed, channelStep is -1 and the three reads go to
        // p[0], p[-1] and p[-2].
        gathered.resize(3 * static_cast<size_t>(width));
        uint8_t* g = gathered.data();
        const ptrdiff_t c = image_.channelStep;
        for (int32_t x = 0; x < width; ++x, g += 3) {
            const uint8_t* p = in + x * step;
            g[0] = p[0];
            g[1] = p[c];
            g[2] = p[2 * c];
        }
        in = gathered.data();
    }
    ThresholdColourRow(in, width, window_, out, ChannelOrder::Rgb);
    return out;
}

GrayHistogram CountArrayGrayValues(const ArrayImage& image)
{
    GrayHistogram histogram{};
    if (image.pixels == ArrayPixels::Gray8) {
        // Counting by byte value first leaves 256 calls of GrayBin instead of one per pixel. The
        // counts are added to the bin, so values that share one would add up.
        uint64_t perValue[256] = {};
        for (int32_t y = 0; y < image.height; ++y) {
            const uint8_t* in = image.Row(y);
            for (int32_t x = 0; x < image.width; ++x) ++perValue[in[x * image.pixelStep]];
        }
        for (int v = 0; v < 256; ++v) {
            const auto g = static_cast<uint8_t>(v);
            histogram[static_cast<size_t>(GrayBin(g, g, g))] += perValue[v];
        }
        return histogram;
    }
    const ptrdiff_t c = image.channelStep;
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t* in = image.Row(y);
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = in + x * image.pixelStep;
            ++histogram[static_cast<size_t>(GrayBin(p[0], p[c], p[2 * c]))];
        }
    }
    return histogram;
}

GraySamples16 SamplesOf(const ArrayImage& image, std::vector<uint16_t>& copy)
{
    GraySamples16 samples;
    samples.width = image.width;
    samples.height = image.height;
    const auto aligned = [](const void* p) { return reinterpret_cast<uintptr_t>(p) % alignof(uint16_t) == 0; };
    // Reading in place needs an aligned start and a row step of whole samples: 1280 bytes become a
    // rowStride of 640. The result then points into the array, otherwise into `copy`, and that
    // memory must outlive it.
    if (image.pixelStep == 2 && image.rowStep > 0 && image.rowStep % 2 == 0 && aligned(image.data)) {
        samples.samples = reinterpret_cast<const uint16_t*>(image.data);
        samples.rowStride = static_cast<size_t>(image.rowStep / 2);
        return samples;
    }
    copy.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    uint16_t* to = copy.data();
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t* in = image.Row(y);
        // memcpy, because a sample may lie at an odd address here, where a uint16_t must not be
        // read directly.
        for (int32_t x = 0; x < image.width; ++x, ++to) std::memcpy(to, in + x * image.pixelStep, sizeof *to);
    }
    samples.samples = copy.data();
    samples.rowStride = static_cast<size_t>(image.width);
    return samples;
}
