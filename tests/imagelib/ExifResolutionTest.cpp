// SPDX-License-Identifier: MIT
// JPEG files made here whose resolution is kept in EXIF only, or in both EXIF and JFIF.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "ImageLibTestSupport.h"

using namespace imagelib_test;

namespace {

// Each case becomes a small JPEG whose APP1 segment holds a hand-built EXIF directory, and the
// loaded bitmap's pixels per metre are compared with the expected pair. ExifBlock writes the
// directory in the case's byte order, MakeJpeg puts it in a file with or without a JFIF header,
// and Load reads that back from a scratch directory. The table covers both units, fractions, a
// missing or unusable resolution, and which source wins when JFIF is present too.
struct ExifCase {
    const char* name;
    bool bigEndian;
    uint32_t xNumerator, yNumerator, denominator;
    int unit;  // ResolutionUnit, or -1 for none stored
    uint8_t jfifUnit;
    uint16_t jfifDensity;
    int32_t xPelsPerMeter, yPelsPerMeter;  // expected
};

// "Exif\0\0", a TIFF header and one directory: XResolution, YResolution and ResolutionUnit.
std::vector<uint8_t> ExifBlock(const ExifCase& c)
{
    // These six bytes come before the TIFF header, so offsets inside the block are counted from
    // tiff, not from the start of b.
    std::vector<uint8_t> b = {'E', 'x', 'i', 'f', 0, 0};
    const size_t tiff = b.size();
    auto put16 = [&](uint32_t v) {
        if (c.bigEndian) b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
        else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
    };
    auto put32 = [&](uint32_t v) {
        if (c.bigEndian) b.insert(b.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
        else b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    };
    b.insert(b.end(),
             c.bigEndian ? std::initializer_list<uint8_t>{'M', 'M'} : std::initializer_list<uint8_t>{'I', 'I'});
    put16(42);
    put32(8);
    const uint32_t entries = c.unit >= 0 ? 3 : 2;
    // With three entries the rationals start at 8 + 2 + 36 + 4 = 50, with two at 38.
    const uint32_t values = 8 + 2 + 12 * entries + 4;  // the two rationals follow the directory
    put16(entries);
    put16(0x011A), put16(5), put32(1), put32(values);
    put16(0x011B), put16(5), put32(1), put32(values + 8);
    // A SHORT fills the first two bytes of the four-byte value field in either byte order. One
    // put32 would move it to the last two in a big-endian file.
    if (c.unit >= 0) put16(0x0128), put16(3), put32(1), put16(uint32_t(c.unit)), put16(0);
    put32(0);
    // Guards the offsets written above: if the directory changes size without the formula, both
    // rationals are read from the wrong place.
    EXPECT_EQ(b.size() - tiff, values);
    put32(c.xNumerator), put32(c.denominator), put32(c.yNumerator), put32(c.denominator);
    return b;
}

void PrintTo(const ExifCase& c, std::ostream* out) { *out << c.name; }

class ExifResolution : public ::testing::TestWithParam<ExifCase> {};

TEST_P(ExifResolution, GivesThePixelsPerMetre)
{
    const ExifCase& c = GetParam();
    JpegRecipe recipe;
    // 0xFF is the table's kNoJfif, so the two must stay equal. Without the header libjpeg writes
    // no density, and EXIF is the only source left.
    recipe.jfif = c.jfifUnit != 0xFF;
    recipe.densityUnit = recipe.jfif ? c.jfifUnit : 0;
    recipe.xDensity = recipe.yDensity = c.jfifDensity;
    recipe.app1 = ExifBlock(c);
    ScratchDir dir;
    WriteFile(dir.Path("exif.jpg"), MakeJpeg(recipe));
    std::string error;
    Block b = Load(dir.Path("exif.jpg"), &error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(Info(b.get()).xPelsPerMeter, c.xPelsPerMeter);
    EXPECT_EQ(Info(b.get()).yPelsPerMeter, c.yPelsPerMeter);
}

constexpr uint8_t kNoJfif = 0xFF;

INSTANTIATE_TEST_SUITE_P(Cases, ExifResolution,
                         ::testing::Values(
                             // 300 per inch = 11811.02 per metre; 100 and 50 per centimetre.
                             ExifCase{"InchLittleEndian", false, 300, 300, 1, 2, kNoJfif, 1, 11811, 11811},
                             ExifCase{"CentimetreBigEndian", true, 100, 50, 1, 3, kNoJfif, 1, 10000, 5000},
                             ExifCase{"FractionsPerInch", false, 1270, 635, 10, 2, kNoJfif, 1, 5000, 2500},
                             ExifCase{"NoUnitStoredMeansInch", false, 72, 72, 1, -1, kNoJfif, 1, 2835, 2835},
                             ExifCase{"UnitNoneGivesNone", false, 300, 300, 1, 1, kNoJfif, 1, 0, 0},
                             ExifCase{"ZeroDenominatorGivesNone", false, 300, 300, 0, 2, kNoJfif, 1, 0, 0},
                             ExifCase{"JfifAspectOnlyLeavesItToExif", false, 300, 300, 1, 2, 0, 1, 11811, 11811},
                             ExifCase{"JfifDensityComesFirst", false, 300, 300, 1, 2, 1, 254, 10000, 10000}),
                         [](const ::testing::TestParamInfo<ExifCase>& info) { return std::string(info.param.name); });

}  // namespace
