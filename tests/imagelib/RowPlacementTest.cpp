// SPDX-License-Identifier: MIT
// Rows decoded straight into the block land where they belong: BMP rows of every depth in both
// row orders, and TIFF strips and tiles of every orientation against libtiff's whole-image reading.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstring>

#include "ImageLibTestSupport.h"

using namespace imagelib_test;

namespace {

// One BMP to write and load. topDown decides both the order of the stored rows and the sign of the
// height in the header.
struct BmpCase {
    const char* name;
    int bits;
    int width, height;
    bool topDown;
};

void PrintTo(const BmpCase& c, std::ostream* out) { *out << c.name; }

// The colour that pixel x, y of the picture must have, with y counted from the top. MakeBmp uses
// the same formulas for its table and its packed pixels, so a change here has to be made there as
// well.
Colour Expected(const BmpCase& c, int x, int y)
{
    if (c.bits <= 8) {
        // The index depends on x and on twice y, so neighbouring rows differ at 4 and 8 bits. At 4
        // bits, pixel 5, 3 has index 11 and the colour 110, 244, 33.
        const int i = (x + 2 * y) % (1 << c.bits);
        return {uint8_t(i * 10 % 256), uint8_t(255 - i), uint8_t(i * 3 % 256)};
    }
    if (c.bits == 16) {  // 5 bits a channel, scaled to 8 with rounding
        const int r = x % 32, g = y % 32, b = (x + y) % 32;
        // Adding 15, half of 31, before the division rounds to the nearest value: 16 becomes 4095
        // / 31 = 132, and 31 becomes exactly 255.
        return {uint8_t((r * 255 + 15) / 31), uint8_t((g * 255 + 15) / 31), uint8_t((b * 255 + 15) / 31)};
    }
    return {uint8_t(x * 7), uint8_t(y * 5), uint8_t(x ^ y)};
}

// A BMP with a 40-byte header, rows padded with 0xEE (the loader must not keep that).
std::vector<uint8_t> MakeBmp(const BmpCase& c)
{
    const uint32_t entries = c.bits <= 8 ? (1u << c.bits) : 0;
    // Rows are rounded up to whole 4-byte units: 13 pixels of 4 bits are 52 bits, which take 2
    // units or 8 bytes.
    const uint32_t stride = (uint32_t(c.bits) * uint32_t(c.width) + 31) / 32 * 4;
    // The pixels start right after the table. At 4 bits that is 14 + 40 + 64 = 118; above 8 bits
    // there is no table and they start at 54.
    const uint32_t offset = 14 + 40 + 4 * entries;
    std::vector<uint8_t> f(offset, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&f[at], &v, 4); };
    f[0] = 'B';
    f[1] = 'M';
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(c.width));
    // A negative height marks rows stored from the top down. The cast keeps the bit pattern of the
    // negative number, which is what the signed field in the file needs.
    put32(22, uint32_t(c.topDown ? -c.height : c.height));
    // Planes must be 1. Fields not set here stay zero, which for the compression means plain
    // pixels and for the colour count a full table.
    f[26] = 1;
    f[28] = uint8_t(c.bits);
    for (uint32_t i = 0; i < entries; ++i) {
        // Table entries are stored blue, green, red and a spare byte, the reverse of the order in
        // which Expected lists its colours.
        f[54 + 4 * i] = uint8_t(i * 3 % 256);
        f[54 + 4 * i + 1] = uint8_t(255 - i);
        f[54 + 4 * i + 2] = uint8_t(i * 10 % 256);
    }
    for (int stored = 0; stored < c.height; ++stored) {
        // Turns the position in the file into the row of the picture. In a bottom-up file of
        // height 7 the first stored row is row 6.
        const int y = c.topDown ? stored : c.height - 1 - stored;
        std::vector<uint8_t> row(stride, 0);
        size_t used = 0;
        for (int x = 0; x < c.width; ++x) {
            const Colour e = Expected(c, x, y);
            if (c.bits <= 8) {
                const int i = (x + 2 * y) % (1 << c.bits);
                const int bit = x * c.bits;
                // The leftmost pixel sits in the highest bits of a byte. At 4 bits, pixel 4 is
                // shifted by 4 into byte 2 and pixel 5 by 0 into the same byte. The bits are or-ed
                // in, so the row must start out as zeros.
                row[bit / 8] |= uint8_t(i << (8 - c.bits - bit % 8));
            } else if (c.bits == 16) {
                // Red is in bits 10 to 14, green in 5 to 9 and blue in 0 to 4; the top bit stays
                // clear. This is how a 16-bit BMP without colour masks is laid out.
                const uint16_t p = uint16_t((x % 32) << 10 | (y % 32) << 5 | (x + y) % 32);
                std::memcpy(&row[2 * x], &p, 2);
            } else {
                const int n = c.bits / 8;
                // Channels are stored blue first. At 32 bits the fourth byte of each pixel stays
                // 0.
                row[n * x] = e.b, row[n * x + 1] = e.g, row[n * x + 2] = e.r;
            }
        }
        // Only whole bytes beyond the last pixel are filled: 13 pixels at 1 bit use 2 bytes and
        // leave 2 of 4 to fill. The 32-bit rows have no padding.
        used = (size_t(c.bits) * size_t(c.width) + 7) / 8;
        for (size_t k = used; k < stride; ++k) row[k] = 0xEE;
        f.insert(f.end(), row.begin(), row.end());
    }
    return f;
}

class BmpRows : public ::testing::TestWithParam<BmpCase> {};

// Checks the pixels by position in the picture, so that both row orders must give the same result,
// then looks at the raw rows of the block for leftovers of the file's padding.
TEST_P(BmpRows, LandInPlace)
{
    const BmpCase& c = GetParam();
    ScratchDir dir;
    WriteFile(dir.Path("r.bmp"), MakeBmp(c));
    std::string error;
    Block b = Load(dir.Path("r.bmp"), &error);
    ASSERT_TRUE(b) << error;
    const BlockInfo info = Info(b.get());
    ASSERT_EQ(info.width, c.width);
    ASSERT_EQ(info.height, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) ASSERT_EQ(PixelColour(b.get(), x, y), Expected(c, x, y)) << x << "," << y;
    // Row padding of the block is zero whatever the file held there.
    const uint32_t stride = (info.bitCount * uint32_t(c.width) + 31) / 32 * 4;
    // Counted with the loaded bit count, as the block may have another depth than the file. Spare
    // bits within the last used byte are not checked.
    const size_t used = (size_t(info.bitCount) * size_t(c.width) + 7) / 8;
    // The rows lie behind the 40-byte header and 4 bytes for each colour of the table.
    const uint8_t* rows = b.get() + 40 + 4 * info.colours;
    for (int r = 0; r < c.height; ++r)
        for (size_t k = used; k < stride; ++k) ASSERT_EQ(rows[size_t(r) * stride + k], 0) << r;
}

// A width of 13 leaves padding at every depth below 32: 2 of 4 bytes used at 1 bit, 7 of 8 at 4,
// 13 of 16 at 8, 26 of 28 at 16 and 39 of 40 at 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpRows,
    ::testing::Values(BmpCase{"OneBit", 1, 13, 7, false}, BmpCase{"OneBitTopDown", 1, 13, 7, true},
                      BmpCase{"FourBits", 4, 13, 7, false}, BmpCase{"FourBitsTopDown", 4, 13, 7, true},
                      BmpCase{"EightBits", 8, 13, 7, false}, BmpCase{"EightBitsTopDown", 8, 13, 7, true},
                      BmpCase{"SixteenBits", 16, 13, 7, false}, BmpCase{"TwentyFourBits", 24, 13, 7, false},
                      BmpCase{"TwentyFourBitsTopDown", 24, 13, 8, true}, BmpCase{"ThirtyTwoBits", 32, 13, 7, false},
                      // 2400-byte rows: the conversion takes them in several bands
                      BmpCase{"ThirtyTwoBitsInBandsTopDown", 32, 600, 500, true}),
    [](const ::testing::TestParamInfo<BmpCase>& info) { return std::string(info.param.name); });

// One TIFF to write. The defaults describe an LZW-compressed RGB file, so the orientation cases
// need only a name, an orientation number from 1 to 8 and the choice of strips or tiles.
struct TiffCase {
    const char* name;
    uint16_t orientation;
    bool tiled;
    uint16_t compression = COMPRESSION_LZW;
    uint16_t photometric = PHOTOMETRIC_RGB;  // or YCbCr or CMYK
    uint16_t subsampling = 1;                // of YCbCr's chroma, both ways
};

void PrintTo(const TiffCase& c, std::ostream* out) { *out << c.name; }

class TiffRows : public ::testing::TestWithParam<TiffCase> {};

// Writes a file with libtiff, reads it once through libtiff's RGBA conversion and once through the
// loader, and wants equal pixels. No expected colours are worked out here, so the colour
// conversion of YCbCr and CMYK needs no second implementation.
TEST_P(TiffRows, MatchLibtiffsWholeImage)
{
    const TiffCase& c = GetParam();
    // Neither side is a multiple of a tile or strip: the tiles form 3 columns and 2 rows that
    // reach past the image, and the last of the 5 strips has 3 rows instead of 5.
    const uint32_t w = 37, h = 23;
    ScratchDir dir;
    const std::string path = dir.Path("o.tif");
    {
        TIFF* t = TIFFOpen(path.c_str(), "w");
        ASSERT_NE(t, nullptr);
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
        const int samples = c.photometric == PHOTOMETRIC_SEPARATED ? 4 : 3;
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, c.photometric);
        // Has to be set before the tile size is asked for. With chroma halved both ways, a 16 x 16
        // tile takes 384 bytes instead of 768.
        if (c.photometric == PHOTOMETRIC_YCBCR) TIFFSetField(t, TIFFTAG_YCBCRSUBSAMPLING, c.subsampling, c.subsampling);
        if (c.photometric == PHOTOMETRIC_SEPARATED) TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
        TIFFSetField(t, TIFFTAG_COMPRESSION, c.compression);
        TIFFSetField(t, TIFFTAG_ORIENTATION, c.orientation);
        // The first sample changes only along a row and the second only down a column, so
        // mirrored, flipped and shifted rows each give wrong colours. Products too large for a
        // byte simply wrap. The fourth sample exists only for CMYK.
        auto value = [](uint32_t x, uint32_t y, int s) {
            return uint8_t(s == 0 ? x * 6 : s == 1 ? y * 11 : s == 2 ? x * y : x + y);
        };
        if (c.tiled) {
            TIFFSetField(t, TIFFTAG_TILEWIDTH, 16u);
            TIFFSetField(t, TIFFTAG_TILELENGTH, 16u);
            std::vector<uint8_t> tile(size_t(TIFFTileSize(t)));
            // Tiles are written at full size even at the right and lower edges; the part outside
            // the image gets the same formula and must not appear in the loaded picture.
            for (uint32_t ty = 0; ty < h; ty += 16)
                for (uint32_t tx = 0; tx < w; tx += 16) {
                    if (c.subsampling > 1) {  // chroma in blocks: any bytes, libtiff's reading is the reference
                        for (size_t i = 0; i < tile.size(); ++i) tile[i] = uint8_t(i * 7 + tx + ty);
                    } else {
                        for (uint32_t y = 0; y < 16; ++y)
                            for (uint32_t x = 0; x < 16; ++x)
                                for (int s = 0; s < samples; ++s)
                                    tile[(y * 16 + x) * samples + s] = value(tx + x, ty + y, s);
                    }
                    ASSERT_GE(TIFFWriteTile(t, tile.data(), tx, ty, 0, 0), 0);
                }
        } else {
            TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 5u);
            std::vector<uint8_t> row(w * samples);
            for (uint32_t y = 0; y < h; ++y) {
                for (uint32_t x = 0; x < w; ++x)
                    for (int s = 0; s < samples; ++s) row[x * samples + s] = value(x, y, s);
                // Rows are written in order from 0, as a compressed strip can't be filled out of
                // sequence.
                ASSERT_GE(TIFFWriteScanline(t, row.data(), y, 0), 0);
            }
        }
        // Closing writes the directory to the file, so it must happen before either reader opens
        // the path.
        TIFFClose(t);
    }
    std::vector<uint32_t> reference(w * h);
    {
        TIFF* t = TIFFOpen(path.c_str(), "r");
        ASSERT_NE(t, nullptr);
        // Asking for the top-left orientation makes row 0 of the reference the top row, so it can
        // be indexed by y * w + x. Its size is w x h for orientations 5 to 8 too, so the loader is
        // held to the unswapped width and height. The last argument makes a read error fail the
        // call.
        ASSERT_TRUE(TIFFReadRGBAImageOriented(t, w, h, reference.data(), ORIENTATION_TOPLEFT, 1));
        TIFFClose(t);
    }
    std::string error;
    Block b = Load(path, &error);
    ASSERT_TRUE(b) << error;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            // Each reference pixel packs four channels into 32 bits, which the libtiff macros take
            // apart. Alpha is left out of the comparison.
            const uint32_t p = reference[y * w + x];
            ASSERT_EQ(PixelColour(b.get(), int(x), int(y)),
                      (Colour{uint8_t(TIFFGetR(p)), uint8_t(TIFFGetG(p)), uint8_t(TIFFGetB(p))}))
                << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TiffRows,
    ::testing::Values(TiffCase{"TopLeftStrips", 1, false}, TiffCase{"TopRightStrips", 2, false},
                      TiffCase{"BottomRightStrips", 3, false}, TiffCase{"BottomLeftStrips", 4, false},
                      TiffCase{"LeftTopStrips", 5, false}, TiffCase{"RightTopStrips", 6, false},
                      TiffCase{"RightBottomStrips", 7, false}, TiffCase{"LeftBottomStrips", 8, false},
                      TiffCase{"TopLeftTiles", 1, true}, TiffCase{"BottomLeftTiles", 4, true},
                      TiffCase{"TopRightTiles", 2, true},
                      // Uncompressed tiles through the RGBA conversion, one per layout.
                      TiffCase{"BottomLeftTilesUncompressed", 4, true, COMPRESSION_NONE},
                      TiffCase{"TopRightTilesUncompressed", 2, true, COMPRESSION_NONE},
                      TiffCase{"YCbCrTilesUncompressed", 1, true, COMPRESSION_NONE, PHOTOMETRIC_YCBCR},
                      TiffCase{"YCbCrSubsampledTilesUncompressed", 1, true, COMPRESSION_NONE, PHOTOMETRIC_YCBCR, 2},
                      TiffCase{"CmykTilesUncompressed", 1, true, COMPRESSION_NONE, PHOTOMETRIC_SEPARATED},
                      TiffCase{"CmykStripsUncompressed", 1, false, COMPRESSION_NONE, PHOTOMETRIC_SEPARATED}),
    [](const ::testing::TestParamInfo<TiffCase>& info) { return std::string(info.param.name); });

}  // namespace
