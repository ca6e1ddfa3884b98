// SPDX-License-Identifier: MIT
// 16-bit samples thresholded in their own values: the objects are those of the mask
// the window makes, found as for any mask, in the order of the 8-bit segmentation.
#include "segmentation/SampleImage.h"

#include "segmentation/GrayMask.h"
#include "segmentation/MaskPicture.h"
#include "segmentation/ObjectCompare.h"
#include "segmentation/ObjectExtraction.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A 12-bit picture: '#' is 3000, '+' 1200, '-' 1199, anything else 0; top row first.
std::vector<uint16_t> SamplesFromPicture(const std::vector<std::string>& rows)
{
    std::vector<uint16_t> samples;
    for (const std::string& row : rows)
        for (char c : row) samples.push_back(c == '#' ? 3000 : c == '+' ? 1200 : c == '-' ? 1199 : 0);
    return samples;
}

CNum Window(int32_t grayMin, int32_t grayMax)
{
    CNum set;
    set.params.grayMin = grayMin;
    set.params.grayMax = grayMax;
    return set;
}

const std::vector<std::string> kPicture = {
    "..........",  //
    ".##....-..",  //
    ".##...+++.",  //
    "......+.+.",  //
    "..#...+++.",  //
    "...#......",  //
};

}  // namespace

TEST(SampleImage, WindowInSampleValuesGivesTheObjectsOfItsMask)
{
    const std::vector<uint16_t> samples = SamplesFromPicture(kPicture);
    const GraySamples16 image{samples.data(), 10, 6, 10};
    struct Case {
        int32_t grayMin, grayMax;
        const char* objectChars;  // the picture's characters inside the window
    };
    const Case cases[] = {
        {1200, 4095, "#+"},  // the 12-bit range from 1200: both ends included
        {1199, 1200, "+-"}, {1201, 2999, ""},
        {3000, 3000, "#"},  {-5, 70000, "#+-."},  // beyond the 16-bit range: every sample
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = kPicture;
        for (std::string& row : expected)
            for (char& ch : row) ch = std::string(c.objectChars).find(ch) != std::string::npos ? '#' : '.';
        const std::vector<uint8_t> mask = MaskFromPicture(expected);
        CNum set = Window(c.grayMin, c.grayMax);
        ASSERT_EQ(SegmentSamples16(set, image), SegmentResult::Segmented);
        const ObjectList reference = ExtractObjects(mask.data(), 10, 6, set.Params());
        EXPECT_TRUE(SameObjects(set.objects, reference)) << c.grayMin << ":" << c.grayMax;
    }
}

TEST(SampleImage, SameObjectsAsTheEightBitPictureInTheSameOrder)
{
    // White in 8 bits and 3000 in 12 bits are the objects: the lists agree field by field.
    const std::vector<std::string> picture = {"#..#.", "#..#.", "####.", ".....", ".#.#."};
    TestImage eight(5, 5, 8);
    DrawPicture(eight, picture);
    CNum set8 = Window(180, 255);
    Segment(set8, eight.Descriptor());
    const std::vector<uint16_t> samples = SamplesFromPicture(picture);
    CNum set16 = Window(1200, 4095);
    SegmentSamples16(set16, GraySamples16{samples.data(), 5, 5, 5});
    ASSERT_EQ(set16.objects.size(), 3u);
    EXPECT_TRUE(SameObjects(set16.objects, set8.objects));
}

TEST(SampleImage, RowStrideLimitsAndUnusableSamples)
{
    // Rows 7 samples apart of which 3 are the image; the padding is never read.
    std::vector<uint16_t> padded = {5, 0, 5, 9, 9, 9, 9,  //
                                    0, 5, 0, 9, 9, 9, 9};
    CNum set = Window(5, 5);
    ASSERT_EQ(SegmentSamples16(set, GraySamples16{padded.data(), 3, 2, 7}), SegmentResult::Segmented);
    ASSERT_EQ(set.objects.size(), 1u);
    EXPECT_EQ(set.objects[0].area, 3);

    CNum inverted = Window(6, 5);
    inverted.objects = set.objects;
    EXPECT_EQ(SegmentSamples16(inverted, GraySamples16{padded.data(), 3, 2, 7}), SegmentResult::LimitsInverted);
    EXPECT_EQ(inverted.objects.size(), 1u);  // the previous objects stay

    const GraySamples16 unusable[] = {
        {nullptr, 3, 2, 7},
        {padded.data(), 0, 2, 7},
        {padded.data(), 3, 0, 7},
        {padded.data(), 8, 2, 7},
        {padded.data(), 65536, 65536, 65536},  // more than 2^31 - 1 pixels
    };
    for (const GraySamples16& u : unusable) {
        CNum cleared = Window(0, 65535);
        cleared.objects = set.objects;
        EXPECT_EQ(SegmentSamples16(cleared, u), SegmentResult::Unusable);
        EXPECT_TRUE(cleared.objects.empty());
    }
}

TEST(SampleImage, RowThresholdAgreesWithThePlainComparison)
{
    std::mt19937 random(7);
    std::vector<uint16_t> row(1031);
    std::vector<uint8_t> out(row.size());
    for (int round = 0; round < 200; ++round) {
        for (uint16_t& v : row) v = static_cast<uint16_t>(random() & (round % 2 ? 0xFFFF : 0x0FFF));
        uint16_t low = static_cast<uint16_t>(random()), high = static_cast<uint16_t>(random());
        if (round % 3 == 0) low = 0;
        if (round % 5 == 0) high = 65535;
        if (low > high) std::swap(low, high);
        ThresholdSampleRow(row.data(), static_cast<int32_t>(row.size()), low, high, out.data());
        for (size_t x = 0; x < row.size(); ++x)
            ASSERT_EQ(out[x], row[x] >= low && row[x] <= high ? kObjectPixel : kBackgroundPixel)
                << row[x] << " in " << low << ":" << high;
    }
}
