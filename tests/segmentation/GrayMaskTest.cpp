// SPDX-License-Identifier: MIT
#include "segmentation/ColourThreshold.h"
#include "segmentation/GrayMask.h"
#include "segmentation/GrayValue.h"
#include "segmentation/MaskPicture.h"

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include <climits>
#include <ostream>
#include <string>
#include <vector>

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
std::string GrayCaseName(const GrayCase& c)
{
    return "R" + std::to_string(c.r) + "G" + std::to_string(c.g) + "B" + std::to_string(c.b) + "In" +
           NumberName(c.grayMin) + "To" + NumberName(c.grayMax);
}
void PrintTo(const GrayCase& c, std::ostream* os) { *os << GrayCaseName(c) << (c.inside ? ": inside" : ": outside"); }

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

INSTANTIATE_TEST_SUITE_P(
    Cases, GrayWindowCases,
    ::testing::Values(GrayCase{255, 255, 255, 180, 255, true},  // white in the default window
                      GrayCase{0, 0, 0, 180, 255, false},
                      GrayCase{128, 128, 128, 128, 255, false},  // computed just below 128
                      GrayCase{128, 128, 128, 127, 128, true},
                      GrayCase{200, 200, 200, 200, 255, true},  // exactly 200: the lower limit is inclusive
                      GrayCase{200, 200, 200, 0, 200, true},    // and so is the upper one
                      GrayCase{200, 200, 200, 201, 255, false}, GrayCase{255, 0, 0, 76, 76, false},  // red 76.5
                      GrayCase{255, 0, 0, 76, 77, true}, GrayCase{0, 255, 0, 150, 151, true},        // green 150.45
                      GrayCase{0, 255, 0, 151, 255, false}, GrayCase{0, 0, 255, 28, 29, true},       // blue 28.05
                      GrayCase{0, 0, 255, 0, 28, false}, GrayCase{0, 0, 0, -5, 0, true}),
    [](const auto& info) { return GrayCaseName(info.param); });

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

// Every colour once (green sampled under the sanitizers), pixel after pixel, in a
// 24-bit image 4099 pixels wide: no multiple of the sixteen pixels that the row pass
// takes at a time, so colours fall on every place of a block and in row tails.
class EveryColourImage {
public:
    static constexpr int32_t kWidth = 4099;
    struct Colour {
        uint8_t r, g, b;
    };

    EveryColourImage() : image_(kWidth, Rows(), 24)
    {
        for (int32_t i = 0; i < Count(); ++i) {
            const Colour c = At(i);
            image_.SetRgb(i % kWidth, Rows() - 1 - i / kWidth, c.r, c.g, c.b);
        }
    }
    static int32_t Greens() { return (256 + kGreenStep - 1) / kGreenStep; }
    static int32_t Count() { return 256 * Greens() * 256; }
    static int32_t Rows() { return (Count() + kWidth - 1) / kWidth; }
    // Colour of pixel i, which is mask byte i (stored row i / W, x i % W).
    static Colour At(int32_t i)
    {
        const int32_t blue = i % 256, rest = i / 256;
        return {static_cast<uint8_t>(rest / Greens()), static_cast<uint8_t>(rest % Greens() * kGreenStep),
                static_cast<uint8_t>(blue)};
    }
    ImageDescriptor Descriptor() { return image_.Descriptor(); }

private:
    TestImage image_;
};

class EveryColourWindows : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

// The vector row pass, the one-pixel-at-a-time row pass and the double expression
// decide alike for every colour.
TEST_P(EveryColourWindows, MaskAgreesWithGrayValue)
{
    static EveryColourImage* colours = new EveryColourImage;  // shared by the windows, built once
    const auto [grayMin, grayMax] = GetParam();
    const ImageDescriptor image = colours->Descriptor();
    const GrayMask mask = BuildGrayMask(image, grayMin, grayMax);
    ASSERT_TRUE(mask);
    const ScaledGrayWindow window(grayMin, grayMax);
    std::vector<uint8_t> scalar(static_cast<size_t>(EveryColourImage::kWidth));
    // The same pixels red first, decided by both passes of that order.
    std::vector<uint8_t> rgb(3 * static_cast<size_t>(EveryColourImage::kWidth)), rgbVector(scalar.size()),
        rgbScalar(scalar.size());
    int mismatches = 0, scalarMismatches = 0, rgbMismatches = 0;
    for (int32_t row = 0; row < EveryColourImage::Rows(); ++row) {
        const uint8_t* bgr = image.lpBits + static_cast<size_t>(row) * image.nStride;
        ThresholdColourRowScalar(bgr, EveryColourImage::kWidth, window, scalar.data());
        for (size_t k = 0; k < rgb.size(); k += 3) {
            rgb[k] = bgr[k + 2];
            rgb[k + 1] = bgr[k + 1];
            rgb[k + 2] = bgr[k];
        }
        ThresholdColourRow(rgb.data(), EveryColourImage::kWidth, window, rgbVector.data(), ChannelOrder::Rgb);
        ThresholdColourRowScalar(rgb.data(), EveryColourImage::kWidth, window, rgbScalar.data(), ChannelOrder::Rgb);
        for (int32_t x = 0; x < EveryColourImage::kWidth; ++x) {
            const int32_t i = row * EveryColourImage::kWidth + x;
            if (i >= EveryColourImage::Count()) break;
            const EveryColourImage::Colour c = EveryColourImage::At(i);
            const uint8_t expected = InGrayWindow(c.r, c.g, c.b, grayMin, grayMax) ? kObjectPixel : kBackgroundPixel;
            if (mask.bytes[static_cast<size_t>(i)] != expected && mismatches++ == 0)
                ADD_FAILURE() << "first mismatch at (" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
            if (scalar[static_cast<size_t>(x)] != expected && scalarMismatches++ == 0)
                ADD_FAILURE() << "scalar: first mismatch at (" << int{c.r} << ", " << int{c.g} << ", " << int{c.b}
                              << ")";
            if ((rgbVector[static_cast<size_t>(x)] != expected || rgbScalar[static_cast<size_t>(x)] != expected) &&
                rgbMismatches++ == 0)
                ADD_FAILURE() << "red first: first mismatch at (" << int{c.r} << ", " << int{c.g} << ", " << int{c.b}
                              << ")";
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(scalarMismatches, 0);
    EXPECT_EQ(rgbMismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryColourWindows,
                         ::testing::Values(std::pair{180, 255}, std::pair{128, 128}, std::pair{128, 255},
                                           std::pair{0, 0}, std::pair{200, 200}, std::pair{76, 77}, std::pair{255, 255},
                                           std::pair{37, 211}, std::pair{101, 180}, std::pair{-10, 300},
                                           std::pair{200, 199}, std::pair{256, 1000}, std::pair{-1000, -1},
                                           std::pair{INT32_MIN, INT32_MAX}, std::pair{INT32_MAX, INT32_MAX}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return "From" + NumberName(info.param.first) + "To" + NumberName(info.param.second);
                         });

// The colours whose exact gray value is a whole number L are those with S = 100 L; the
// double expression puts some of them below L and some on it, so the row pass must
// ask it for them.
TEST(ScaledGrayWindow, ColoursOnALimitFallEitherSide)
{
    int below = 0, on = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                if (30 * r + 59 * g + 11 * b != 12800) continue;
                const double gray =
                    GrayValue(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
                (gray >= 128.0 ? on : below) += 1;
            }
    EXPECT_GT(below, 0);
    EXPECT_GT(on, 0);
}

struct LimitPixelCase {
    const char* name;
    uint8_t limitGray;  // neutral gray whose S is 100 × a limit
    uint8_t otherGray;  // the rest of the row
    int32_t grayMin, grayMax;
    bool limitPixelInside;
    bool othersInside;
};
void PrintTo(const LimitPixelCase& c, std::ostream* os) { *os << c.name; }

class LimitPixelAtEveryPlace : public ::testing::TestWithParam<LimitPixelCase> {};

// A pixel on a limit, at every place of a 33-pixel row (two 16-pixel blocks and the
// tail), is decided by the double expression; its neighbours are not disturbed.
TEST_P(LimitPixelAtEveryPlace, DecidedByTheGrayValue)
{
    const LimitPixelCase& c = GetParam();
    constexpr int32_t kWidth = 33;
    TestImage image(kWidth, kWidth, 24);  // image row y has the limit pixel at x = y
    for (int32_t y = 0; y < kWidth; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint8_t v = x == y ? c.limitGray : c.otherGray;
            image.SetRgb(x, y, v, v, v);
        }
    const GrayMask mask = BuildGrayMask(image.Descriptor(), c.grayMin, c.grayMax);
    ASSERT_TRUE(mask);
    for (int32_t y = 0; y < kWidth; ++y) {
        const int32_t row = kWidth - 1 - y;
        for (int32_t x = 0; x < kWidth; ++x) {
            const bool inside = x == y ? c.limitPixelInside : c.othersInside;
            EXPECT_EQ(mask.bytes[static_cast<size_t>(row * kWidth + x)], inside ? kObjectPixel : kBackgroundPixel)
                << "x " << x << " y " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LimitPixelAtEveryPlace,
                         ::testing::Values(LimitPixelCase{"gray128BelowMinimum128", 128, 150, 128, 255, false, true},
                                           LimitPixelCase{"gray128WithinMaximum128", 128, 150, 100, 128, true, false},
                                           LimitPixelCase{"gray200OnMinimum200", 200, 100, 200, 255, true, false},
                                           LimitPixelCase{"gray200OnMaximum200", 200, 230, 0, 200, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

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
