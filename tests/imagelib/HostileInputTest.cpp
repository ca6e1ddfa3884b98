// SPDX-License-Identifier: MIT
// Small files that declare huge images: each is refused before anything near the declared size
// is allocated, measured by the heap bytes live during the load.
#include <gtest/gtest.h>

#include <functional>

#include "AllocationPeak.h"
#include "Fixtures.h"
#include "ImageLibTestSupport.h"

using namespace imagelib_test;

namespace {

constexpr int64_t kPeakAllowed = 4 << 20;  // the libraries' own set-up, far below any declared image

// An 8-bit RGB TIFF of 16000 × 16000 (768 MB of pixels, a 1 GB RGBA raster) whose strips or
// 256 × 256 tiles all point at the same 16 bytes of data.
std::vector<uint8_t> HugeTiff(uint16_t compression, uint16_t photometric, uint16_t orientation, bool tiled)
{
    const uint32_t side = 16000, pieces = tiled ? 63 * 63 : 1;
    std::vector<TiffEntry> e = {
        {256, 4, 1, side}, {257, 4, 1, side}, {258, 3, 3, 0}, {259, 3, 1, compression}, {262, 3, 1, photometric}};
    if (!tiled) e.push_back({273, 4, 1, 0});
    e.push_back({274, 3, 1, orientation});
    e.push_back({277, 3, 1, 3});
    if (!tiled) e.insert(e.end(), {{278, 4, 1, side}, {279, 4, 1, 16}});
    else e.insert(e.end(), {{322, 4, 1, 256}, {323, 4, 1, 256}, {324, 4, pieces, 0}, {325, 4, pieces, 0}});
    const uint32_t trailer = TiffTrailerOffset(e.size());
    const uint32_t data = trailer + 6 + (tiled ? 8 * pieces : 0);
    std::vector<uint8_t> tail = {8, 0, 8, 0, 8, 0};
    for (uint32_t list = 0; tiled && list < 2; ++list)
        for (uint32_t k = 0; k < pieces; ++k)
            for (int b = 0; b < 4; ++b) tail.push_back(uint8_t((list ? 16u : data) >> (8 * b)));
    for (TiffEntry& x : e) {
        if (x.tag == 258) x.value = trailer;
        if (x.tag == 273) x.value = data;
        if (x.tag == 324) x.value = trailer + 6;
        if (x.tag == 325) x.value = trailer + 6 + 4 * pieces;
    }
    tail.insert(tail.end(), 16, 0x80);
    return MakeTiff(e, tail);
}

// A 16-bit TIFF of 524296 × 6 pixels with 10241 samples each, compressed by a scheme without a
// useful floor: a single line would take 10 GB.
std::vector<uint8_t> TiffOfManySamples()
{
    std::vector<TiffEntry> e = {{256, 4, 1, 524296}, {257, 4, 1, 6}, {258, 3, 1, 16},
                                {259, 3, 1, 2},      {262, 3, 1, 1}, {273, 4, 1, 0},
                                {277, 3, 1, 10241},  {278, 4, 1, 6}, {279, 4, 1, 96}};
    for (TiffEntry& x : e)
        if (x.tag == 273) x.value = TiffTrailerOffset(e.size());
    return MakeTiff(e, std::vector<uint8_t>(96, 0x55));
}

// A gray PNG of 30000 × 30000 with a few rows of data.
std::vector<uint8_t> HugePng()
{
    std::vector<uint8_t> file = PngHead(30000, 30000, 8, 0);
    AppendPngChunk(file, "IDAT", ZeroRowsDeflated(4, 30000));
    AppendPngChunk(file, "IEND", {});
    return file;
}

// A 16 × 16 JPEG whose frame header is patched to 17000 × 17000 (289 megapixels, within the limit).
std::vector<uint8_t> HugeJpeg(int components, bool progressive)
{
    JpegRecipe recipe;
    recipe.components = components;
    recipe.progressive = progressive;
    std::vector<uint8_t> file = MakeJpeg(recipe);
    PatchJpegSize(file, 17000, 17000);
    return file;
}

struct HostileCase {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    uint64_t maxPixels;  // 0: the default limit
    int result;          // what ImageLib_LoadWithLimit says
    const char* reason;  // a part of its message: which check refused the file
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, IsRefusedWithoutALargeAllocation)
{
    const HostileCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.Path("hostile");
    WriteFile(path, c.make());
    char16_t error[300] = {};
    int result = -1;
    allocation_peak::Reset();
    void* block = ImageLib_LoadWithLimit(U16(path).c_str(), c.maxPixels, &result, error, 300);
    const int64_t peak = allocation_peak::PeakAboveReset();
    EXPECT_EQ(block, nullptr);
    std::free(block);
    EXPECT_EQ(result, c.result);
    std::string text;
    for (const char16_t* p = error; *p; ++p) text += char(*p);
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_LT(peak, kPeakAllowed) << "peak " << peak << " bytes";
}

const uint64_t kMost = kImageLibMaxPixelsCeiling;
const char kShort[] = "too short for the image size";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    ::testing::Values(
        // libtiff calls a too short uncompressed strip bogus and makes up its length: refused as damaged.
        HostileCase{"TiffBottomUp", [] { return HugeTiff(1, 2, 4, false); }, 0, kImageLibLoadFailed, "damaged"},
        HostileCase{"TiffBottomUpLzw", [] { return HugeTiff(5, 2, 4, false); }, 0, kImageLibLoadFailed, kShort},
        HostileCase{"TiffTiledLzw", [] { return HugeTiff(5, 2, 1, true); }, 0, kImageLibLoadFailed, kShort},
        HostileCase{"TiffTiledBottomUp", [] { return HugeTiff(5, 2, 4, true); }, 0, kImageLibLoadFailed, kShort},
        // Uncompressed tiles that take the RGBA conversion: refused before any raster or tile buffer.
        HostileCase{"TiffTiledUncompressedBottomUp", [] { return HugeTiff(1, 2, 4, true); }, 0, kImageLibLoadFailed,
                    kShort},
        HostileCase{"TiffTiledUncompressedYCbCr", [] { return HugeTiff(1, 6, 1, true); }, 0, kImageLibLoadFailed,
                    kShort},
        HostileCase{"TiffYCbCrLzw", [] { return HugeTiff(5, 6, 1, false); }, 0, kImageLibLoadFailed, kShort},
        HostileCase{"TiffOfManySamplesPerPixel", TiffOfManySamples, 0, kImageLibLoadFailed, "too large to load"},
        HostileCase{"GrayPngOverTheLimit", HugePng, 0, kImageLibLoadOverLimit, "limit of 300 megapixels"},
        HostileCase{"GrayPngWithinARaisedLimit", HugePng, kMost, kImageLibLoadFailed, kShort},
        HostileCase{"CmykJpeg", [] { return HugeJpeg(4, false); }, 0, kImageLibLoadFailed, kShort},
        HostileCase{"ProgressiveJpeg", [] { return HugeJpeg(3, true); }, 0, kImageLibLoadFailed, kShort}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST(HostileInput, TheCounterSeesALoadThatIsAllowed)
{
    // The same measure on a good 1000 × 1000 colour image sees its 3 MB block.
    ScratchDir dir;
    const std::string path = dir.Path("fine.bmp");
    ASSERT_TRUE(SaveAs(path,
                       MakeColourDib(1000, 1000,
                                     [](int x, int) {
                                         return Colour{uint8_t(x), 0, 0};
                                     }),
                       kImageLibBmp));
    allocation_peak::Reset();
    Block block = Load(path);
    const int64_t peak = allocation_peak::PeakAboveReset();
    ASSERT_TRUE(block);
    EXPECT_GE(peak, 3000000);
    EXPECT_LT(peak, 3000000 + (1 << 20));  // the block alone: no copy of the file beside it
}

}  // namespace
