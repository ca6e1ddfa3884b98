// SPDX-License-Identifier: MIT
// Every format saves and reloads each bit count it stores: lossless formats exactly, JPEG
// within a tolerance, and the resolution with them.
#include <gtest/gtest.h>

#include <cstring>

#include <tiffio.h>

#include "ImageLibTestSupport.h"

using namespace imagelib_test;

namespace {

// Which colour table MakeSource builds. None belongs to the 24-bit rows, where no table is made at
// all. Short fills only half the table plus one entry, 9 of 16 at 4 bits and 129 of 256 at 8 bits,
// so a saver or loader that assumes a full table is caught.
enum class Palette { None, Gray, Colours, Short };

// One image to save and what must come back. loadedBits differs from bits for the 4-bit rows,
// which are expected to come back as 8 bits. A tolerance above 0 also makes MakeSource choose a
// smooth pattern for indexed images, so it is more than a limit for the comparison.
struct RoundTripRow {
    const char* name;
    uint32_t format;
    int bits;
    Palette palette;
    uint32_t loadedBits;  // what the loader makes of the file
    int tolerance;        // largest difference of a channel; 0 = exact
};
void PrintTo(const RoundTripRow& row, std::ostream* os) { *os << row.name; }

// The remainder is taken before the subtraction from 255, so each channel stays within 0 to 255.
// Entry 40 gives red 255 - 280 % 256 = 231, green 2120 % 256 = 72 and blue 4040 % 256 = 200. As 7
// is odd, red differs for all 256 possible entries, and a wrong index shows up as a wrong colour.
std::vector<Colour> ColourTable(int bits, size_t count)
{
    std::vector<Colour> table;
    for (size_t i = 0; i < count; ++i)
        table.push_back({uint8_t(255 - i * 7 % 256), uint8_t(i * 53 % 256), uint8_t(i * 101 % 256)});
    return table;
}

// Builds the picture a row asks for, with ppm as its resolution. The 24-bit case returns early
// because it has neither a table nor indexes; the rest goes through a table and a pattern of
// indexes into it.
std::vector<uint8_t> MakeSource(const RoundTripRow& row, int width, int height, int32_t ppm)
{
    if (row.bits == 24) {
        // Smooth enough for JPEG, varied enough to catch swapped channels and flipped rows.
        return MakeColourDib(
            width, height,
            [](int x, int y) {
                // At 37 x 29 no channel wraps: red runs from 20 to 164, green from 200 down to 60
                // and blue from 60 to 188. A wrap would put a hard edge into the picture, and JPEG
                // could then miss its tolerance. A larger picture needs smaller factors.
                return Colour{uint8_t(20 + x * 4), uint8_t(200 - y * 5), uint8_t(60 + (x + y) * 2)};
            },
            ppm);
    }
    const uint32_t entries = 1u << row.bits;
    // The plain colour table is the fall-back for every palette but Gray and Short. The count
    // passed for Short is entries / 2 + 1, so 16 becomes 9.
    std::vector<Colour> table = row.palette == Palette::Gray    ? GrayRamp(row.bits)
                                : row.palette == Palette::Short ? ColourTable(row.bits, entries / 2 + 1)
                                                                : ColourTable(row.bits, entries);
    // Both patterns take their index modulo the real table length, not the bit count's maximum, so
    // a short table is never indexed past its end.
    const uint32_t used = uint32_t(table.size());
    // Only a lossy format has a tolerance, and it needs neighbouring pixels to be close: the index
    // then grows by 4 a column and 1 a row, at most 36 * 4 + 28 = 172, which does not wrap in a
    // 256-entry table. The exact formats get a pattern whose step changes from row to row, so
    // shifted or swapped rows don't match by chance.
    bool smooth = row.tolerance > 0;
    return MakeIndexedDib(
        width, height, row.bits, table,
        [=](int x, int y) { return smooth ? uint32_t(x * 4 + y) % used : uint32_t(x * 7 + y * 3 + x * y) % used; },
        ppm);
}

}  // namespace

// Holds no state; each run makes its own scratch folder, so rows can't see each other's files.
class RoundTrip : public ::testing::TestWithParam<RoundTripRow> {};

// Compares colours rather than indexes or raw bytes. That lets a 4-bit image come back as 8 bits,
// or with another table, as long as each pixel still looks the same.
TEST_P(RoundTrip, KeepsThePixels)
{
    const RoundTripRow& row = GetParam();
    // At 1 bit the 37 pixels need 5 bytes with 3 bits left over, in a row of 8 bytes; at 24 bits
    // they need 111 bytes in a row of 112.
    const int width = 37, height = 29;  // odd sizes: partial bytes and row padding
    std::vector<uint8_t> source = MakeSource(row, width, height, 2000000);
    ScratchDir dir;
    std::string path = dir.Path(std::string("image") + Extension(row.format));
    std::string failure, error;
    // A failed save has to end the test here, as the load below would only report a second,
    // misleading error.
    ASSERT_TRUE(SaveAs(path, source, row.format, &failure)) << failure;
    Block loaded = Load(path, &error);
    ASSERT_TRUE(loaded) << error;
    BlockInfo info = Info(loaded.get());
    EXPECT_EQ(info.width, width);
    EXPECT_EQ(info.height, height);
    EXPECT_EQ(info.bitCount, row.loadedBits);
    // A load that succeeds must leave the error text empty.
    EXPECT_EQ(std::string(error), "");
    // The largest difference over the whole picture is kept and checked once, so a broken format
    // gives one failure with a telling number instead of up to 1073.
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour want = PixelColour(source.data(), x, y), got = PixelColour(loaded.get(), x, y);
            worst = std::max({worst, std::abs(want.r - got.r), std::abs(want.g - got.g), std::abs(want.b - got.b)});
        }
    }
    EXPECT_LE(worst, row.tolerance);
}

// The row names become test names, so they must be unique and made of letters, digits and
// underscores. JPEG has rows for gray and 24 bits only; an indexed image with real colours changes
// its bit count there and has its own test below.
INSTANTIATE_TEST_SUITE_P(FormatsAndBits, RoundTrip,
                         ::testing::Values(RoundTripRow{"Png1Gray", kImageLibPng, 1, Palette::Gray, 1, 0},
                                           RoundTripRow{"Png1Colours", kImageLibPng, 1, Palette::Colours, 1, 0},
                                           RoundTripRow{"Png4Gray", kImageLibPng, 4, Palette::Gray, 8, 0},
                                           RoundTripRow{"Png4Short", kImageLibPng, 4, Palette::Short, 8, 0},
                                           RoundTripRow{"Png8Gray", kImageLibPng, 8, Palette::Gray, 8, 0},
                                           RoundTripRow{"Png8Colours", kImageLibPng, 8, Palette::Colours, 8, 0},
                                           RoundTripRow{"Png24", kImageLibPng, 24, Palette::None, 24, 0},
                                           RoundTripRow{"Tiff1Gray", kImageLibTiff, 1, Palette::Gray, 1, 0},
                                           RoundTripRow{"Tiff1Colours", kImageLibTiff, 1, Palette::Colours, 1, 0},
                                           RoundTripRow{"Tiff4Gray", kImageLibTiff, 4, Palette::Gray, 8, 0},
                                           RoundTripRow{"Tiff4Short", kImageLibTiff, 4, Palette::Short, 8, 0},
                                           RoundTripRow{"Tiff8Gray", kImageLibTiff, 8, Palette::Gray, 8, 0},
                                           RoundTripRow{"Tiff8Short", kImageLibTiff, 8, Palette::Short, 8, 0},
                                           RoundTripRow{"Tiff24", kImageLibTiff, 24, Palette::None, 24, 0},
                                           RoundTripRow{"Bmp1Colours", kImageLibBmp, 1, Palette::Colours, 1, 0},
                                           RoundTripRow{"Bmp4Short", kImageLibBmp, 4, Palette::Short, 8, 0},
                                           RoundTripRow{"Bmp8Gray", kImageLibBmp, 8, Palette::Gray, 8, 0},
                                           RoundTripRow{"Bmp8Colours", kImageLibBmp, 8, Palette::Colours, 8, 0},
                                           RoundTripRow{"Bmp24", kImageLibBmp, 24, Palette::None, 24, 0},
                                           RoundTripRow{"Jpeg8Gray", kImageLibJpeg, 8, Palette::Gray, 8, 6},
                                           RoundTripRow{"Jpeg24", kImageLibJpeg, 24, Palette::None, 24, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// JPEG has no colour table, so the saver has to turn indexes into colours. Writing the indexes as
// gray would lose the colours, which the bit count and the middle pixel would both show.
TEST(RoundTrip, JpegOfAColourPaletteIsColour)
{
    std::vector<Colour> table = {{250, 10, 10}, {10, 250, 10}, {10, 10, 250}};
    // x / 11 splits the 32 columns into three bands: 0 to 10 red, 11 to 21 green and 22 to 31
    // blue.
    auto source = MakeIndexedDib(32, 32, 8, table, [](int x, int) { return uint32_t(x / 11); });
    ScratchDir dir;
    ASSERT_TRUE(SaveAs(dir.Path("p.jpg"), source, kImageLibJpeg));
    Block loaded = Load(dir.Path("p.jpg"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Info(loaded.get()).bitCount, 24u);
    // Column 16 is the middle of the green band, five columns from either edge, where JPEG's
    // blurring of colour edges is weakest. The limits leave room for loss around the original 10,
    // 250, 10.
    Colour mid = PixelColour(loaded.get(), 16, 16);
    EXPECT_GT(mid.g, 200);
    EXPECT_LT(mid.r, 60);
}

// A resolution in pixels per metre and what JPEG gives back for it. The other formats are expected
// to return x and y themselves.
struct ResolutionRow {
    int32_t x, y;
    int32_t jpegX, jpegY;  // what JPEG's 16-bit densities per inch or centimetre can carry
};
void PrintTo(const ResolutionRow& r, std::ostream* os)
{
    *os << r.x << " x " << r.y << " per metre, in JPEG " << r.jpegX << " x " << r.jpegY;
}

class Resolution : public ::testing::TestWithParam<ResolutionRow> {};

TEST_P(Resolution, TravelsThroughEveryFormat)
{
    const ResolutionRow& row = GetParam();
    std::vector<uint8_t> source = MakeColourDib(8, 6, [](int x, int y) { return Colour{uint8_t(x), uint8_t(y), 9}; });
    // Bytes 24 and 28 of the 40-byte bitmap header are the horizontal and vertical pixels per
    // metre. They are patched in separately because MakeColourDib takes one value for both, while
    // a row may have two different ones.
    std::memcpy(&source[24], &row.x, 4);
    std::memcpy(&source[28], &row.y, 4);
    ScratchDir dir;
    for (uint32_t format : {kImageLibPng, kImageLibTiff, kImageLibBmp, kImageLibJpeg}) {
        std::string path = dir.Path("r" + Extension(format));
        ASSERT_TRUE(SaveAs(path, source, format));
        Block loaded = Load(path);
        ASSERT_TRUE(loaded);
        BlockInfo info = Info(loaded.get());
        bool jpeg = format == kImageLibJpeg;
        // A negative resolution would count as none, hence the lower bound of 0 for the formats
        // other than JPEG.
        EXPECT_EQ(info.xPelsPerMeter, jpeg ? row.jpegX : std::max(row.x, 0)) << path;
        EXPECT_EQ(info.yPelsPerMeter, jpeg ? row.jpegY : std::max(row.y, 0)) << path;
    }
}

// JPEG keeps whole numbers only, so the unit matters: 1234567 per metre is 31358.002 per inch, and
// 31358 converts back to 1234567, whereas 12346 per centimetre would come back as 1234600. 7000000
// per metre is 70000 per centimetre and more still per inch, too much for 16 bits, so JPEG is
// expected to carry no resolution.
INSTANTIATE_TEST_SUITE_P(
    Values, Resolution,
    ::testing::Values(ResolutionRow{2000000, 2000000, 2000000, 2000000},  // 0.5 um per pixel: 20000 per cm
                      ResolutionRow{3937, 3937, 3937, 3937},              // 100 per inch
                      ResolutionRow{11811, 5906, 11811, 5906},            // 300 and 150 per inch
                      ResolutionRow{1234567, 1234567, 1234567, 1234567},  // per inch comes out exact
                      ResolutionRow{0, 0, 0, 0}, ResolutionRow{7000000, 7000000, 0, 0}),  // beyond 65535 per cm
    [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y) + "PerMetre"; });

namespace {

// PNG stores its numbers with the high byte first. Each byte is widened before the shift, as a
// byte of 0x80 or more shifted by 24 would overflow an int. The caller makes sure that four bytes
// are there.
uint32_t Big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

}  // namespace

// Reads the files without the library's own loader. If saver and loader shared the same wrong unit
// or field, the round trip above would still pass.
TEST(Resolution, IsWrittenInEachFormatsOwnField)
{
    // 0.5 um per pixel: 2,000,000 per metre, 20,000 per centimetre.
    std::vector<uint8_t> source = MakeColourDib(
        4, 3,
        [](int, int) {
            return Colour{5, 6, 7};
        },
        2000000);
    ScratchDir dir;

    ASSERT_TRUE(SaveAs(dir.Path("r.png"), source, kImageLibPng));
    std::vector<uint8_t> png = ReadFile(dir.Path("r.png"));
    bool sawPhys = false;
    // Chunks follow the 8-byte signature, each with 4 bytes of length, 4 of type, the data and a
    // 4-byte checksum, so the next one starts 12 bytes plus the data length further on. The bound
    // keeps the length and type within the file.
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + Big32(&png[at])) {
        if (std::memcmp(&png[at + 4], "pHYs", 4) != 0) continue;
        sawPhys = true;
        EXPECT_EQ(Big32(&png[at + 8]), 2000000u);
        EXPECT_EQ(Big32(&png[at + 12]), 2000000u);
        EXPECT_EQ(png[at + 16], 1);  // per metre
    }
    // Without this check a file that lacks the chunk would pass, since the loop would compare
    // nothing.
    EXPECT_TRUE(sawPhys);

    ASSERT_TRUE(SaveAs(dir.Path("r.jpg"), source, kImageLibJpeg));
    std::vector<uint8_t> jpg = ReadFile(dir.Path("r.jpg"));
    ASSERT_GT(jpg.size(), 18u);
    // The JFIF header starts at byte 6, after two 2-byte markers and a 2-byte length. Comparing 5
    // bytes includes the zero that ends the name. The unit follows at 13 and the two densities at
    // 14 and 16, high byte first: 20000 is 0x4E, 0x20.
    EXPECT_EQ(std::memcmp(&jpg[6], "JFIF", 5), 0);
    EXPECT_EQ(jpg[13], 2);  // per centimetre
    EXPECT_EQ(jpg[14] << 8 | jpg[15], 20000);
    EXPECT_EQ(jpg[16] << 8 | jpg[17], 20000);

    ASSERT_TRUE(SaveAs(dir.Path("r.bmp"), source, kImageLibBmp));
    std::vector<uint8_t> bmp = ReadFile(dir.Path("r.bmp"));
    int32_t x = 0, y = 0;
    // The 14 bytes of the file header come before the bitmap header, in which the resolution lies
    // at 24 and 28.
    std::memcpy(&x, &bmp[14 + 24], 4);
    std::memcpy(&y, &bmp[14 + 28], 4);
    EXPECT_EQ(x, 2000000);
    EXPECT_EQ(y, 2000000);

    ASSERT_TRUE(SaveAs(dir.Path("r.tif"), source, kImageLibTiff));
    TIFF* tiff = TIFFOpen(dir.Path("r.tif").c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    float xr = 0, yr = 0;
    uint16_t unit = 0;
    EXPECT_TRUE(TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xr));
    EXPECT_TRUE(TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yr));
    EXPECT_TRUE(TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &unit));
    TIFFClose(tiff);
    EXPECT_EQ(unit, RESUNIT_CENTIMETER);
    // TIFF stores a resolution as a fraction and libtiff hands it over as a float, so the
    // comparison allows for float rounding.
    EXPECT_FLOAT_EQ(xr, 20000.0f);
    EXPECT_FLOAT_EQ(yr, 20000.0f);
}
