// SPDX-License-Identifier: MIT
#include "segmentation/AutoGrayWindow.h"

#include "segmentation/GrayValue.h"

#include <cmath>

namespace {

// As the thresholding checks it: rows, and the colour entries read, inside the block.
bool ReadablePixels(const ImageDescriptor& image, uint32_t& entries)
{
    // Bits that start before the block are refused here, because the unsigned offset computed
    // below would otherwise wrap to a huge number.
    if (!image.HasPixels() || image.lpBits < image.lpDib || image.nWidth <= 0 || image.nHeight <= 0) return false;
    const int32_t bits = image.nBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    if (image.nStride != DibStride(bits, image.nWidth)) return false;
    const uint64_t offset = static_cast<uint64_t>(image.lpBits - image.lpDib);
    const uint64_t rows = static_cast<uint64_t>(image.nStride) * static_cast<uint64_t>(image.nHeight);
    // Subtracting the offset from the length, instead of adding offset and rows, can't overflow;
    // the first test keeps that subtraction from wrapping.
    if (offset > image.nLength || rows > image.nLength - offset) return false;
    entries = 0;
    if (bits <= 8) {
        const uint32_t table = DibColourEntries(static_cast<uint32_t>(bits), DibHeader::Read(image.lpDib).clrUsed);
        // A pixel of this depth can't index beyond 1 << bits entries, so a longer table is cut
        // there. That also keeps `entries` within the 256 counters of CountGrayValues.
        entries = table < (1u << bits) ? table : (1u << bits);
        if (DibHeader::kSize + 4ull * entries > image.nLength) return false;
    }
    return true;
}

}  // namespace

// From the whole number S = 30 R + 59 G + 11 B, 100 times the exact value: the double
// expression lies within 1e-12 of S / 100, so only an S that is a multiple of 100
// needs the expression itself (it may land just below or just above that whole number).
int32_t GrayBin(uint8_t red, uint8_t green, uint8_t blue)
{
    const int32_t s = 30 * red + 59 * green + 11 * blue;
    // Rounds up in whole numbers: red 10, green 20, blue 30 give S = 300 + 1180 + 330 = 1810, that
    // is 18.1, and the bin 19. An S below 25500 gives at most 255.
    if (s % 100 != 0) return s / 100 + 1;
    const int32_t g = static_cast<int32_t>(std::ceil(GrayValue(red, green, blue)));
    return g < 255 ? g : 255;  // white computes as exactly 255
}

bool CountGrayValues(const ImageDescriptor& image, GrayHistogram& histogram)
{
    // Cleared before the check, so a refused image leaves all counts zero and not those of an
    // earlier call.
    histogram.fill(0);
    uint32_t entries = 0;
    if (!ReadablePixels(image, entries)) return false;
    if (image.nBitCount == 24) {
        for (int32_t row = 0; row < image.nHeight; ++row) {
            const uint8_t* p = image.lpBits + static_cast<size_t>(row) * image.nStride;
            for (int32_t x = 0; x < image.nWidth; ++x, p += 3)
                ++histogram[static_cast<size_t>(GrayBin(p[2], p[1], p[0]))];
        }
        return true;
    }
    // Palette images: count the indices, then give each entry's count to its gray value.
    uint64_t perIndex[256] = {};
    const int32_t bits = image.nBitCount;
    for (int32_t row = 0; row < image.nHeight; ++row) {
        const uint8_t* in = image.lpBits + static_cast<size_t>(row) * image.nStride;
        for (int32_t x = 0; x < image.nWidth; ++x) {
            const int32_t perByte = 8 / bits;
            // The leftmost pixel sits in the highest bits of its byte. With 4 bits, x = 0 shifts
            // by 4 and x = 1 by 0; with 1 bit, x = 0 shifts by 7 and x = 7 by 0.
            const int32_t shift = 8 - bits * (x % perByte + 1);
            ++perIndex[(in[x / perByte] >> shift) & ((1 << bits) - 1)];
        }
    }
    const uint8_t* table = image.lpDib + DibHeader::kSize;
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* e = table + 4 * i;  // blue, green, red, unused
        // Added, not assigned, since several table entries can share one gray value. Counts of
        // indices from `entries` up are dropped.
        histogram[static_cast<size_t>(GrayBin(e[2], e[1], e[0]))] += perIndex[i];
    }
    return true;
}

std::optional<int32_t> OtsuThreshold(const GrayHistogram& histogram)
{
    return OtsuThreshold(histogram.data(), histogram.size());
}

std::optional<int32_t> OtsuThreshold(const uint64_t* counts, size_t bins)
{
    long double total = 0, weighted = 0;
    for (size_t g = 0; g < bins; ++g) {
        total += static_cast<long double>(counts[g]);
        weighted += static_cast<long double>(counts[g]) * static_cast<long double>(g);
    }
    std::optional<int32_t> best;
    long double bestVariance = -1;
    long double below = 0, belowWeighted = 0;
    // The last bin is left out as a threshold because nothing would lie above it; the result is
    // therefore at most bins − 2.
    for (size_t t = 0; t + 1 < bins; ++t) {
        below += static_cast<long double>(counts[t]);
        belowWeighted += static_cast<long double>(counts[t]) * static_cast<long double>(t);
        const long double above = total - below;
        // An empty class has no mean, and dividing by its count would be a division by zero. With
        // fewer than two occupied bins every step ends here and the result stays empty.
        if (below == 0 || above == 0) continue;
        const long double difference = belowWeighted / below - (weighted - belowWeighted) / above;
        // Left undivided by the squared total, a constant that doesn't move the maximum. Three
        // counts at 10 and one at 50 give 3 × 1 × 40² = 4800 for each T from 10 to 49.
        const long double variance = below * above * difference * difference;
        // The strict comparison keeps the lowest T among equals, 10 in that example.
        if (variance > bestVariance) {
            bestVariance = variance;
            best = static_cast<int32_t>(t);
        }
    }
    return best;
}

std::vector<uint64_t> CountSampleValues16(const GraySamples16& image)
{
    // One counter for each 16-bit value, so a sample can index without a range check. Unusable
    // samples return the same full-size vector, all zero.
    std::vector<uint64_t> counts(static_cast<size_t>(kLargestSample16) + 1, 0);
    if (!image.Usable()) return counts;
    for (int32_t y = 0; y < image.height; ++y) {
        const uint16_t* row = image.Row(y);
        for (int32_t x = 0; x < image.width; ++x) ++counts[row[x]];
    }
    return counts;
}

std::optional<AutoWindow> ChooseSampleWindow16(const GraySamples16& image, ObjectBrightness objects)
{
    if (!image.Usable()) return std::nullopt;
    const std::vector<uint64_t> counts = CountSampleValues16(image);
    const std::optional<int32_t> t = OtsuThreshold(counts.data(), counts.size());
    if (!t) return std::nullopt;
    // T is at most 65534 here, so T + 1 never passes the upper end and the window holds at least
    // one value.
    if (objects == ObjectBrightness::Bright) return AutoWindow{*t, *t + 1, kLargestSample16};
    return AutoWindow{*t, 0, *t};
}

std::optional<AutoWindow> ChooseGrayWindow(const ImageDescriptor& image, ObjectBrightness objects)
{
    GrayHistogram histogram;
    if (!CountGrayValues(image, histogram)) return std::nullopt;
    return ChooseGrayWindow(histogram, objects);
}

std::optional<AutoWindow> ChooseGrayWindow(const GrayHistogram& histogram, ObjectBrightness objects)
{
    const std::optional<int32_t> t = OtsuThreshold(histogram);
    if (!t) return std::nullopt;
    // T is at most 254, so the bright window is never empty; with T = 100 it is 101 to 255, and
    // the dark one 0 to 100.
    if (objects == ObjectBrightness::Bright) return AutoWindow{*t, *t + 1, 255};
    return AutoWindow{*t, 0, *t};
}
