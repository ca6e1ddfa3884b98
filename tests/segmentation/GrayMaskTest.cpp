#include "segmentation/GrayMask.h"
#include "segmentation/GrayValue.h"
#include "segmentation/MaskPicture.h"

#include <gtest/gtest.h>

#include <memory>

#ifdef DIMEN_SANITIZED_BUILD
constexpr int kGreenStep = 7;  // every 7th green value under the sanitizers
#else
constexpr int kGreenStep = 1;
#endif

struct GrayCase {
    uint8_t r, g, b;
    int32_t grayMin, grayMax;
    bool inside;
};

class GrayWindowCases : public ::testing::TestWithParam<GrayCase> {};

// Each colour as a one-pixel 24-bit image and as the colour of a one-pixel 8-bit image.
TEST_P(GrayWindowCases, OnePixelMask)
{
    const GrayCase& c = GetParam();
    EXPECT_EQ(InGrayWindow(c.r, c.g, c.b, c.grayMin, c.grayMax), c.inside);
    TestImage colour(1, 1, 24);
    colour.SetRgb(0, 0, c.r, c.g, c.b);
    TestImage indexed(1, 1, 8);
    indexed.SetColour(7, c.r, c.g, c.b);
    indexed.SetIndex(0, 0, 7);
    for (TestImage* image : {&colour, &indexed}) {
        const GrayMask mask = BuildGrayMask(image->Descriptor(), c.grayMin, c.grayMax);
        ASSERT_TRUE(mask);
        EXPECT_EQ(mask.bytes[0], c.inside ? kObjectPixel : kBackgroundPixel);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GrayWindowCases,
    ::testing::Values(
        GrayCase{255, 255, 255, 180, 255, true},   // white in the default window
        GrayCase{0, 0, 0, 180, 255, false},
        GrayCase{128, 128, 128, 128, 255, false},  // computed just below 128
        GrayCase{128, 128, 128, 127, 128, true},
        GrayCase{200, 200, 200, 200, 255, true},   // exactly 200: the lower limit is inclusive
        GrayCase{200, 200, 200, 0, 200, true},     // and so is the upper one
        GrayCase{200, 200, 200, 201, 255, false},
        GrayCase{255, 0, 0, 76, 76, false},        // red 76.5
        GrayCase{255, 0, 0, 76, 77, true},
        GrayCase{0, 255, 0, 150, 151, true},       // green 150.45
        GrayCase{0, 255, 0, 151, 255, false},
        GrayCase{0, 0, 255, 28, 29, true},         // blue 28.05
        GrayCase{0, 0, 255, 0, 28, false},
        GrayCase{0, 0, 0, -5, 0, true}));

TEST(GrayValue, PrimariesAndNeutralGrays)
{
    EXPECT_NEAR(GrayValue(255, 0, 0), 76.5, 0.005);
    EXPECT_NEAR(GrayValue(0, 255, 0), 150.45, 0.005);
    EXPECT_NEAR(GrayValue(0, 0, 255), 28.05, 0.005);
    EXPECT_LT(GrayValue(128, 128, 128), 128.0);
    EXPECT_EQ(GrayValue(200, 200, 200), 200.0);
    for (int v = 0; v < 256; ++v) {
        const auto u = static_cast<uint8_t>(v);
        EXPECT_LE(GrayValue(u, u, u), v) << v;
    }
}

// The blue intervals decide exactly as the direct expression, for every colour.
class BlueIntervalWindows : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

TEST_P(BlueIntervalWindows, AgreeWithGrayValueForEveryColour)
{
    const auto [grayMin, grayMax] = GetParam();
    auto intervals = std::make_unique<BlueIntervals>();
    ComputeBlueIntervals(grayMin, grayMax, *intervals);
    int mismatches = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; g += (r % 16 == 0 ? 1 : kGreenStep))
            for (int b = 0; b < 256; ++b) {
                const uint8_t* range = intervals->range[(r << 8) | g];
                const bool table = range[0] <= b && b <= range[1];
                if (table != InGrayWindow(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                                          grayMin, grayMax))
                    ++mismatches;
            }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, BlueIntervalWindows,
    ::testing::Values(std::pair{180, 255}, std::pair{128, 128}, std::pair{0, 0}, std::pair{76, 77},
                      std::pair{-10, 300}, std::pair{255, 255}, std::pair{37, 211}, std::pair{200, 199}));

// The whole row pass over an image that holds every colour once (sampled under the sanitizers).
TEST(GrayMask, EveryColourThroughTheImageRows)
{
    const int32_t greens = (256 + kGreenStep - 1) / kGreenStep;
    TestImage image(256, 256 * greens, 24);  // row per (red, green), column per blue
    for (int r = 0; r < 256; ++r)
        for (int gi = 0; gi < greens; ++gi)
            for (int b = 0; b < 256; ++b)
                image.SetRgb(b, r * greens + gi, static_cast<uint8_t>(r), static_cast<uint8_t>(gi * kGreenStep),
                             static_cast<uint8_t>(b));
    const GrayMask mask = BuildGrayMask(image.Descriptor(), 101, 180);
    ASSERT_TRUE(mask);
    const int32_t height = 256 * greens;
    int mismatches = 0;
    for (int r = 0; r < 256; ++r)
        for (int gi = 0; gi < greens; ++gi) {
            const int32_t row = height - 1 - (r * greens + gi);
            for (int b = 0; b < 256; ++b) {
                const bool inside = InGrayWindow(static_cast<uint8_t>(r), static_cast<uint8_t>(gi * kGreenStep),
                                                 static_cast<uint8_t>(b), 101, 180);
                if (mask.bytes[static_cast<size_t>(row) * 256 + b] != (inside ? kObjectPixel : kBackgroundPixel))
                    ++mismatches;
            }
        }
    EXPECT_EQ(mismatches, 0);
}

// Bit layouts of the palette formats: 1-bit most significant bit first, 4-bit high half first.
TEST(GrayMask, OneBitRowsStartAtTheMostSignificantBit)
{
    TestImage image(10, 1, 1);  // index 1 white, index 0 black
    image.Row(0)[0] = 0xA1;     // 1010 0001
    image.Row(0)[1] = 0x80;     // pixel 8 on, pixel 9 off
    const GrayMask mask = BuildGrayMask(image.Descriptor(), 180, 255);
    ASSERT_TRUE(mask);
    const std::vector<uint8_t> expected{0, 255, 0, 255, 255, 255, 255, 0, 0, 255};
    EXPECT_EQ(std::vector<uint8_t>(mask.bytes.get(), mask.bytes.get() + 10), expected);
}

TEST(GrayMask, FourBitBytesHoldTheLeftPixelInTheHighHalf)
{
    TestImage image(3, 1, 4);
    for (uint32_t i = 0; i < 16; ++i) image.SetColour(i, 0, 0, 0);
    image.SetColour(15, 255, 255, 255);
    image.Row(0)[0] = 0x1F;  // x = 0 index 1 (black), x = 1 index 15 (white)
    image.Row(0)[1] = 0xF0;  // x = 2 index 15
    const GrayMask mask = BuildGrayMask(image.Descriptor(), 180, 255);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask.bytes[0], kBackgroundPixel);
    EXPECT_EQ(mask.bytes[1], kObjectPixel);
    EXPECT_EQ(mask.bytes[2], kObjectPixel);
}

// An index at or beyond the colour table's entries is background: the table is never read past its end.
TEST(GrayMask, ColourIndexBeyondTheTableIsBackground)
{
    TestImage image(4, 1, 8, 2);  // two entries: 0 black, 1 white
    image.SetIndex(0, 0, 1);
    image.SetIndex(1, 0, 2);
    image.SetIndex(2, 0, 255);
    image.SetIndex(3, 0, 0);
    const GrayMask all = BuildGrayMask(image.Descriptor(), -1000, 1000);  // every real colour passes
    ASSERT_TRUE(all);
    EXPECT_EQ(std::vector<uint8_t>(all.bytes.get(), all.bytes.get() + 4), (std::vector<uint8_t>{0, 255, 255, 0}));

    TestImage oneBit(2, 1, 1, 1);  // one entry only: index 1 is beyond it
    oneBit.SetColour(0, 255, 255, 255);
    oneBit.Row(0)[0] = 0x40;  // x = 0 index 0, x = 1 index 1
    const GrayMask mask = BuildGrayMask(oneBit.Descriptor(), 180, 255);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask.bytes[0], kObjectPixel);
    EXPECT_EQ(mask.bytes[1], kBackgroundPixel);
}

TEST(GrayMask, OtherBitCountsGiveNoMask)
{
    for (int bits : {2, 16, 32}) {
        TestImage image(3, 2, bits);
        EXPECT_FALSE(BuildGrayMask(image.Descriptor(), 0, 255)) << bits;
    }
}

TEST(GrayMask, StrideRowsArePaddedNotRead)
{
    // 5 pixels of 24 bits: 15 bytes a row, stride 16; the padding byte must not shift the next row.
    TestImage image(5, 2, 24);
    image.SetRgb(4, 0, 255, 255, 255);
    image.SetRgb(0, 1, 255, 255, 255);
    image.Row(1)[15] = 0xFF;
    const GrayMask mask = BuildGrayMask(image.Descriptor(), 180, 255);
    ASSERT_TRUE(mask);
    // mask row 0 is the bottom image row (y = 1)
    EXPECT_EQ(std::vector<uint8_t>(mask.bytes.get(), mask.bytes.get() + 10),
              (std::vector<uint8_t>{0, 255, 255, 255, 255, 255, 255, 255, 255, 0}));
}
