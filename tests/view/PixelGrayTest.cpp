// SPDX-License-Identifier: MIT
#include "view/PixelGray.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "shared/DibHeader.h"
#include "support/TestBitmap.h"

// Checks that GetPixelGray turns one pixel of a bitmap in memory into a gray number, and that it
// returns false where it has none to give. The tests build a small TestBitmap, set a pixel and
// read it through Block(), first as true colour, then as a colour table index. The last ones ask
// for refusals: positions beside the image, other depths, and blocks too short for their header.
struct GrayCase {
    uint32_t rgb;
    int32_t gray;
};
// GoogleTest wants names of letters and digits that differ within a suite. Padding to six digits
// names pure blue Rgb0000FF.
std::string RgbName(uint32_t rgb)
{
    char name[16];
    std::snprintf(name, sizeof name, "Rgb%06X", rgb);
    return name;
}
void PrintTo(const GrayCase& c, std::ostream* os) { *os << RgbName(c.rgb) << " reads " << c.gray; }

class GrayValue : public ::testing::TestWithParam<GrayCase> {};

// 0.59 G + 0.30 R + 0.11 B + 0.5, truncated.
TEST_P(GrayValue, WeightedSumTruncated)
{
    TestBitmap dib(3, 2, 24);
    dib.Set(2, 0, GetParam().rgb);
    int32_t gray = -1;
    ASSERT_TRUE(GetPixelGray(dib.Block(), 2, 0, gray));
    EXPECT_EQ(gray, GetParam().gray);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrayValue,
                         ::testing::Values(GrayCase{0xFFFFFF, 255}, GrayCase{0xFF0000, 77},  // 76.5 + 0.5
                                           GrayCase{0x00FF00, 150},                          // 150.45 + 0.5
                                           GrayCase{0x0000FF, 28},                           // 28.05 + 0.5
                                           GrayCase{0x0A141E, 18},  // 11.8 + 3 + 3.3 + 0.5 = 18.6
                                           GrayCase{0x000000, 0}),
                         [](const auto& info) { return RgbName(info.param.rgb); });

// Reading the rows in storage order would swap the two results. Row 1 is not set and has to read
// black.
TEST(PixelGrayPosition, RowsCountFromTheTop)
{
    TestBitmap dib(3, 2, 24);
    dib.Set(1, 0, 0xFFFFFF);  // top row, stored last
    int32_t top = -1, bottom = -1;
    ASSERT_TRUE(GetPixelGray(dib.Block(), 1, 0, top));
    ASSERT_TRUE(GetPixelGray(dib.Block(), 1, 1, bottom));
    EXPECT_EQ(top, 255);
    EXPECT_EQ(bottom, 0);
}

// Images with a colour table read the gray of the pixel's entry, by the same weights.
struct IndexedCase {
    const char* name;
    uint16_t bits;
    uint32_t clrUsed;
    int32_t x;       // of the pixel in the top row
    uint32_t index;  // its colour index
    uint32_t entry;  // the table's colour there, 0xRRGGBB (when the table has it)
    int32_t gray;
};
void PrintTo(const IndexedCase& row, std::ostream* os) { *os << row.name; }

class IndexedGray : public ::testing::TestWithParam<IndexedCase> {};

TEST_P(IndexedGray, ReadsTheColourTableEntry)
{
    const IndexedCase& c = GetParam();
    TestBitmap dib(11, 2, c.bits, c.clrUsed);
    // clrUsed 0 stands for a full table of 1 << bits entries. With 4 entries and index 9 the
    // colour is not set, and the pixel must read 0 instead of the white given in the case.
    if (c.index < (c.clrUsed ? c.clrUsed : 1u << c.bits)) dib.SetColour(c.index, c.entry);
    dib.Set(c.x, 0, c.index);
    int32_t gray = -1, neighbour = -1;
    ASSERT_TRUE(GetPixelGray(dib.Block(), c.x, 0, gray));
    EXPECT_EQ(gray, c.gray);
    // Needs an x of at least 1 and an index other than 0. At 4 bits, x = 3 is a low nibble and x =
    // 2 the high nibble of the same byte, so swapped nibbles fail here.
    ASSERT_TRUE(GetPixelGray(dib.Block(), c.x - 1, 0, neighbour));
    EXPECT_EQ(neighbour, 0) << "the pixel beside it keeps index 0, black";
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexedGray,
                         ::testing::Values(IndexedCase{"OneBitWhiteInTheSecondByte", 1, 0, 9, 1, 0xFFFFFF, 255},
                                           IndexedCase{"FourBitsLowNibbleRed", 4, 0, 3, 5, 0xFF0000, 77},
                                           IndexedCase{"FourBitsHighNibbleBlue", 4, 0, 4, 15, 0x0000FF, 28},
                                           IndexedCase{"EightBitsGreen", 8, 0, 7, 200, 0x00FF00, 150},
                                           IndexedCase{"EightBitsGrayEntry", 8, 0, 1, 7, 0x0A141E, 18},
                                           IndexedCase{"IndexPastAShortTableReadsBlack", 8, 4, 2, 9, 0xFFFFFF, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoGrayCase {
    const char* name;
    uint16_t bits;
    int32_t x, y;
};
void PrintTo(const NoGrayCase& row, std::ostream* os) { *os << row.name; }

class NoGray : public ::testing::TestWithParam<NoGrayCase> {};

// 16 and 32 bits are refused even at (0, 0), which lies in the image. The 24-bit cases sit one
// step beyond x 0 to 2 and y 0 to 1.
TEST_P(NoGray, Reported)
{
    const NoGrayCase& c = GetParam();
    TestBitmap dib(3, 2, c.bits);
    int32_t gray = 1234;
    EXPECT_FALSE(GetPixelGray(dib.Block(), c.x, c.y, gray));
}

INSTANTIATE_TEST_SUITE_P(Cases, NoGray,
                         ::testing::Values(NoGrayCase{"SixteenBits", 16, 0, 0}, NoGrayCase{"ThirtyTwoBits", 32, 0, 0},
                                           NoGrayCase{"LeftOfImage", 24, -1, 0}, NoGrayCase{"RightOfImage", 24, 3, 0},
                                           NoGrayCase{"AboveImage", 24, 0, -1}, NoGrayCase{"BelowImage", 24, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PixelGrayBlock, HeaderClaimingMoreRowsThanTheBlockHolds)
{
    TestBitmap dib(3, 2, 24);
    DibHeader h = DibHeader::Read(dib.Data());
    h.height = 1000;
    h.Write(dib.Data());
    int32_t gray = 0;
    EXPECT_FALSE(GetPixelGray(dib.Block(), 0, 0, gray));
    // Stored bottom-up, row 999 would come first in memory and lie within the block, yet it is
    // refused too: the claimed image has to fit as a whole, not just the row asked for.
    EXPECT_FALSE(GetPixelGray(dib.Block(), 0, 999, gray));
    EXPECT_FALSE(GetPixelGray(ImageBlock{}, 0, 0, gray));
    EXPECT_FALSE(GetPixelGray(ImageBlock{dib.Data(), 20}, 0, 0, gray));  // shorter than a header
}
