// SPDX-License-Identifier: MIT
// Files whose data is damaged where the libraries would go on with made-up pixels (padded rows,
// gray in place of a lost colour map): each is refused with its reason.
#include <gtest/gtest.h>

#include <functional>

#include "Fixtures.h"
#include "ImageLibTestSupport.h"

using namespace imagelib_test;

namespace {

// The entropy-coded data cut in half, optionally closed with an end-of-image marker.
std::vector<uint8_t> CutJpeg(bool progressive, bool closeWithEoi)
{
    JpegRecipe recipe;
    recipe.width = 64;
    recipe.height = 64;
    recipe.progressive = progressive;
    std::vector<uint8_t> file = MakeJpeg(recipe);
    const size_t scan = FindMarker(file, 0xDA);
    file.resize(scan + (file.size() - scan) / 2);
    if (closeWithEoi) file.insert(file.end(), {0xFF, 0xD9});
    return file;
}

// A complete zlib stream that holds 5 of the 10 rows.
std::vector<uint8_t> ShortPng()
{
    std::vector<uint8_t> file = PngHead(20, 10, 8, 0);
    AppendPngChunk(file, "IDAT", ZeroRowsDeflated(5, 20));
    AppendPngChunk(file, "IEND", {});
    return file;
}

// A 4 × 1 palette TIFF whose colour map has `entries` of the 256 values per channel it needs.
std::vector<uint8_t> PaletteTiff(uint32_t entries)
{
    std::vector<TiffEntry> e = {{256, 4, 1, 4}, {257, 4, 1, 1}, {258, 3, 1, 8}, {259, 3, 1, 1}, {262, 3, 1, 3},
                                {273, 4, 1, 0}, {277, 3, 1, 1}, {278, 4, 1, 1}, {279, 4, 1, 4}, {320, 3, entries, 0}};
    const uint32_t trailer = TiffTrailerOffset(e.size());
    e[5].value = trailer;
    e[9].value = trailer + 4;
    std::vector<uint8_t> tail = {0, 1, 2, 3};  // the four pixels' indices
    for (uint32_t i = 0; i < entries; ++i) {
        const uint16_t v = uint16_t((255 - i % 256) * 257);  // red falls, green and blue follow
        tail.push_back(uint8_t(v));
        tail.push_back(uint8_t(v >> 8));
    }
    return MakeTiff(e, tail);
}

struct CorruptCase {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* reason;  // a part of the expected message
};

void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class CorruptData : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptData, IsRefusedWithItsReason)
{
    ScratchDir dir;
    const std::string path = dir.Path("corrupt");
    WriteFile(path, GetParam().make());
    std::string error;
    EXPECT_FALSE(Load(path, &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptData,
    ::testing::Values(
        CorruptCase{"JpegCutAndClosed", [] { return CutJpeg(false, true); }, "premature end of data segment"},
        CorruptCase{"JpegCut", [] { return CutJpeg(false, false); }, "Premature end of JPEG file"},
        CorruptCase{"ProgressiveJpegCutAndClosed", [] { return CutJpeg(true, true); }, "Corrupt JPEG data"},
        CorruptCase{"PngRowsMissing", ShortPng, "Not enough image data"},
        CorruptCase{"TiffColourMapCutOff", [] { return PaletteTiff(100); }, "ColorMap"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST(CorruptData, TheSameFilesWholeLoad)
{
    ScratchDir dir;
    JpegRecipe recipe;
    recipe.width = 64;
    recipe.height = 64;
    for (bool progressive : {false, true}) {
        recipe.progressive = progressive;
        WriteFile(dir.Path("whole.jpg"), MakeJpeg(recipe));
        std::string error;
        EXPECT_TRUE(Load(dir.Path("whole.jpg"), &error)) << error;
    }
    WriteFile(dir.Path("whole.tif"), PaletteTiff(3 * 256));
    std::string error;
    Block tiff = Load(dir.Path("whole.tif"), &error);
    ASSERT_TRUE(tiff) << error;
    EXPECT_EQ(Info(tiff.get()).bitCount, 8u);
    // The map is read per channel: entry 1 has red 254 (of the first 256 values), green and blue
    // from the next two runs of 256, which start over at 255.
    EXPECT_EQ(PixelColour(tiff.get(), 1, 0), (Colour{254, 254, 254}));
    EXPECT_EQ(PixelColour(tiff.get(), 3, 0), (Colour{252, 252, 252}));
}

}  // namespace
