// SPDX-License-Identifier: MIT
// Otsu's threshold against a plain version that works on the pixels themselves:
// classes and gray values decided by the thresholding's own window test.
#include "segmentation/MaskPicture.h"

#include "ImageLib.h"
#include "shared/U16Text.h"
#include "image/ImageBlock.h"
#include "segmentation/AutoGrayWindow.h"
#include "segmentation/GrayValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

// Channels in r, g, b order, as InGrayWindow and SetRgb take them; bitmap bytes run b, g, r and
// are swapped when the photographs are read.
struct Colour {
    uint8_t r, g, b;
};

// For every T, the pixels the window [0, T] holds against the others, each pixel
// valued at the smallest window end that holds it; the T of the largest
// w0 w1 (m0 − m1)², the lowest of equal ones.
std::optional<int32_t> PlainOtsu(const std::vector<Colour>& pixels)
{
    std::vector<int32_t> value;
    for (const Colour& c : pixels) {
        // Tries window ends upwards from 0, so k stops at the first one that holds the colour. The
        // loop has no other bound: it relies on [0, 255] holding every colour.
        int32_t k = 0;
        while (!InGrayWindow(c.r, c.g, c.b, 0, k)) ++k;
        value.push_back(k);
    }
    std::optional<int32_t> best;
    // Scores are never negative, so -1 lets the first T with two filled classes in, even at score
    // 0.
    double bestScore = -1;
    // T stops at 254, since a window up to 255 would leave no pixel for the other class.
    for (int32_t t = 0; t < 255; ++t) {
        double n0 = 0, n1 = 0, s0 = 0, s1 = 0;
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (InGrayWindow(pixels[i].r, pixels[i].g, pixels[i].b, 0, t)) {
                ++n0;
                s0 += value[i];
            } else {
                ++n1;
                s1 += value[i];
            }
        }
        // An empty class has no mean and would divide by zero. When all pixels share one value
        // this skips every T, and the result stays empty.
        if (n0 == 0 || n1 == 0) continue;
        const double d = s0 / n0 - s1 / n1;
        const double score = n0 * n1 * d * d;
        // A later T must win by more than one part in 10^12. Every T in a gap between gray values
        // splits the pixels alike, so rounding must not move the choice off the lowest.
        if (score > bestScore * (1 + 1e-12)) {
            bestScore = score;
            best = t;
        }
    }
    return best;
}

// Two populations of colours around two gray levels, with colour noise, in 24 bits.
TEST(AutoGrayWindow, TwoPopulationsOfColoursAgreeWithThePlainVersion)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 12; ++round) {
        std::uniform_int_distribution<int> level(20, 235), spread(3, 40), noise(-30, 30);
        // light lies 20 to 119 above dark before the cap. As dark is at most 235, the cap at 255
        // still leaves them at least 20 apart.
        const int dark = level(rng), light = std::min(255, dark + 20 + level(rng) % 100);
        // Runs from 0.1 in the first round to 0.98 in the last, so either population can be the
        // rare one.
        const double brightShare = 0.1 + 0.08 * round;
        TestImage image(40, 30, 24);
        std::vector<Colour> pixels;
        std::uniform_real_distribution<double> chance(0, 1);
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x) {
                const int base = chance(rng) < brightShare ? light : dark;
                const int s = spread(rng);
                auto channel = [&](int extra) {
                    // One s per pixel scales the noise of its three channels: at s = 3 a draw of
                    // 30 adds 30 * 3 / 40 = 2, at s = 40 the full 30. The clamp comes before the
                    // cast, which would otherwise wrap 260 to 4.
                    return static_cast<uint8_t>(std::clamp(base + extra + noise(rng) * s / 40, 0, 255));
                };
                // Braces evaluate left to right, which fixes the order of the random draws. Blue
                // gets a further shift of up to 10 either way.
                const Colour c{channel(0), channel(0), channel(noise(rng) / 3)};
                image.SetRgb(x, y, c.r, c.g, c.b);
                pixels.push_back(c);
            }
        SCOPED_TRACE("round " + std::to_string(round));
        GrayHistogram histogram;
        ASSERT_TRUE(CountGrayValues(image.Descriptor(), histogram));
        EXPECT_EQ(OtsuThreshold(histogram), PlainOtsu(pixels));
        const auto bright = ChooseGrayWindow(image.Descriptor(), ObjectBrightness::Bright);
        const auto darkWindow = ChooseGrayWindow(image.Descriptor(), ObjectBrightness::Dark);
        ASSERT_TRUE(bright && darkWindow);
        // The two windows meet without gap or overlap: the threshold itself belongs to the dark
        // side.
        EXPECT_EQ(bright->grayMin, bright->threshold + 1);
        EXPECT_EQ(bright->grayMax, 255);
        EXPECT_EQ(darkWindow->grayMin, 0);
        EXPECT_EQ(darkWindow->grayMax, darkWindow->threshold);
    }
}

// Gray values that the double expression computes just off a whole number (128 gives
// 127.99999999999999) count under that whole number.
TEST(AutoGrayWindow, GrayPixelsCountUnderTheirOwnValue)
{
    TestImage image(256, 1, 24);
    for (int32_t v = 0; v < 256; ++v) image.SetRgb(v, 0, uint8_t(v), uint8_t(v), uint8_t(v));
    GrayHistogram histogram;
    ASSERT_TRUE(CountGrayValues(image.Descriptor(), histogram));
    // Each value occurs once, so a 128 cut down to 127 would show twice: bin 127 would hold 2 and
    // bin 128 none.
    for (size_t v = 0; v < 256; ++v) EXPECT_EQ(histogram[v], 1u) << v;
}

TEST(AutoGrayWindow, PaletteImagesCountThroughTheirTable)
{
    // Four entries: black, white, 200 gray, 50 gray; index 7 lies beyond the table.
    TestImage image(4, 2, 8, 4);
    // Entries 0 and 1 are not set here; the counts below need them black and white.
    image.SetColour(2, 200, 200, 200);
    image.SetColour(3, 50, 50, 50);
    const uint32_t indices[] = {0, 1, 2, 2, 3, 3, 3, 7};
    for (int i = 0; i < 8; ++i) image.SetIndex(i % 4, i / 4, indices[i]);
    GrayHistogram histogram;
    ASSERT_TRUE(CountGrayValues(image.Descriptor(), histogram));
    EXPECT_EQ(histogram[0], 1u);
    EXPECT_EQ(histogram[255], 1u);
    EXPECT_EQ(histogram[200], 2u);
    EXPECT_EQ(histogram[50], 3u);
    uint64_t total = 0;
    for (uint64_t n : histogram) total += n;
    // Eight pixels, seven counted: the one with index 7 has no colour and must not land in any
    // bin.
    EXPECT_EQ(total, 7u);
    // 50 and 0 against 200 and 255: the cut lies anywhere from 50 to 199, the lowest first.
    EXPECT_EQ(OtsuThreshold(histogram), 50);
}

TEST(AutoGrayWindow, NoThresholdWithoutTwoGrayValues)
{
    GrayHistogram histogram{};
    EXPECT_FALSE(OtsuThreshold(histogram));
    histogram[77] = 1000;
    EXPECT_FALSE(OtsuThreshold(histogram));
    // A single pixel of a second value is enough for two classes, and 77 is the only T that parts
    // them.
    histogram[78] = 1;
    EXPECT_EQ(OtsuThreshold(histogram), 77);
    TestImage image(3, 3, 1);
    EXPECT_FALSE(ChooseGrayWindow(image.Descriptor(), ObjectBrightness::Bright));  // all black
}

TEST(AutoGrayWindow, RefusesPixelsOutsideTheBlock)
{
    TestImage image(8, 8, 24);
    ImageDescriptor d = image.Descriptor();
    // A row of 8 pixels in 24 bits takes 24 bytes without padding, so a block ten bytes short
    // lacks real pixels of its last row.
    d.nLength -= 10;
    GrayHistogram histogram;
    EXPECT_FALSE(CountGrayValues(d, histogram));
    // Starts again from a whole descriptor, so that the bit depth alone causes the refusal.
    d = image.Descriptor();
    d.nBitCount = 16;
    EXPECT_FALSE(CountGrayValues(d, histogram));
}

// The real photographs, loaded as the program loads them, against the plain version.
TEST(AutoGrayWindow, PhotographsAgreeWithThePlainVersion)
{
    for (const char* name : {"coins.png", "cell.png"}) {
        // TEST_SOURCE_DIR must be set, because std::string cannot be built from a null pointer.
        const std::string path = std::string(std::getenv("TEST_SOURCE_DIR")) + "/tests/data/scikit-image/" + name;
        char16_t error[256] = {};
        void* raw = ImageLib_Load(U16FromUtf8(path).c_str(), error, 256);
        ASSERT_NE(raw, nullptr) << path;
        ImageBlock block = AdoptHostBlock(raw);
        {
            // The inner scope ends dib before the block it was built on is released.
            CBaseDib dib(block);
            const ImageDescriptor d = dib.Describe();
            std::vector<Colour> pixels;
            const uint8_t* table = d.lpDib + DibHeader::kSize;
            for (int32_t row = 0; row < d.nHeight; ++row)
                for (int32_t x = 0; x < d.nWidth; ++x) {
                    const uint8_t* p = d.lpBits + static_cast<size_t>(row) * d.nStride;
                    if (d.nBitCount == 24) {
                        pixels.push_back({p[3 * x + 2], p[3 * x + 1], p[3 * x]});
                    } else {
                        ASSERT_EQ(d.nBitCount, 8);
                        // Table entries are four bytes, blue first: index 10 starts at byte 40 of
                        // the table.
                        const uint8_t* e = table + 4 * p[x];
                        pixels.push_back({e[2], e[1], e[0]});
                    }
                }
            GrayHistogram histogram;
            ASSERT_TRUE(CountGrayValues(d, histogram));
            EXPECT_EQ(OtsuThreshold(histogram), PlainOtsu(pixels)) << name;
        }
        ReleaseImageBlock(block);
    }
}

}  // namespace

TEST(AutoGrayWindow, SixteenBitSamplesOverTheirFullHistogram)
{
    // Two 12-bit populations: every T from 1000 to 2999 splits them alike, the lowest wins.
    std::vector<uint16_t> samples(60, 1000);
    for (size_t i = 0; i < 20; ++i) samples[i] = 3000;
    samples[59] = 1001;
    const GraySamples16 image{samples.data(), 6, 10, 6};
    const std::vector<uint64_t> counts = CountSampleValues16(image);
    // One bin for each 16-bit value, though the samples stay within 12 bits; the bright window
    // therefore ends at 65535.
    ASSERT_EQ(counts.size(), 65536u);
    EXPECT_EQ(counts[1000], 39u);
    EXPECT_EQ(counts[1001], 1u);
    EXPECT_EQ(counts[3000], 20u);
    const auto bright = ChooseSampleWindow16(image, ObjectBrightness::Bright);
    ASSERT_TRUE(bright);
    // The lone 1001 decides the cut. T = 1000 leaves it with the bright samples and scores 39 * 21
    // * 1904.8², about 2.97e9; T = 1001 scores 40 * 20 * 1999.975², about 3.20e9. Every T up to
    // 2999 gives that same split, so the lowest, 1001, wins.
    EXPECT_EQ(bright->threshold, 1001);
    EXPECT_EQ(bright->grayMin, 1002);
    EXPECT_EQ(bright->grayMax, 65535);
    const auto dark = ChooseSampleWindow16(image, ObjectBrightness::Dark);
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->grayMin, 0);
    EXPECT_EQ(dark->grayMax, 1001);

    const std::vector<uint16_t> flat(12, 4095);
    // One value throughout leaves a class empty at any T, so there is no window; the next line
    // expects the same answer for a null sample pointer.
    EXPECT_FALSE(ChooseSampleWindow16(GraySamples16{flat.data(), 3, 4, 3}, ObjectBrightness::Bright));
    EXPECT_FALSE(ChooseSampleWindow16(GraySamples16{nullptr, 3, 4, 3}, ObjectBrightness::Bright));
}

TEST(AutoGrayWindow, EightBitCountsGiveTheSameThresholdThroughEitherCall)
{
    GrayHistogram histogram{};
    histogram[20] = 50;
    histogram[21] = 3;
    histogram[200] = 40;
    EXPECT_EQ(OtsuThreshold(histogram), OtsuThreshold(histogram.data(), histogram.size()));
    // Pins the value as well, since two empty results would also compare equal. The three pixels
    // at 21 join the 50 at 20, and 21 is the lowest T of the gap up to 199.
    EXPECT_EQ(OtsuThreshold(histogram), 21);
}
