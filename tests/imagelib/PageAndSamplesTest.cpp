// SPDX-License-Identifier: MIT
// Pages of multi-page TIFFs and the 16-bit gray values of deep pages, from files written
// here with libtiff and libpng; the bitmap of each page stays the one ImageLib_Load gives.
#include "ImageLibTestSupport.h"
#include "support/TestPng.h"
#include "support/TestTiff.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdlib>

using namespace imagelib_test;

namespace {

struct Loaded {
    Block block;
    ImageLibPageInfo info{};
    int result = -1;
    std::string error;
    std::vector<uint16_t> samples;  // a copy; the block of them is freed
};

Loaded LoadPage(const std::string& path, uint32_t page, uint32_t flags = kImageLibLoadSamples)
{
    Loaded l;
    char16_t error[256] = {};
    l.block.reset(static_cast<uint8_t*>(
        ImageLib_LoadPage(U16(path).c_str(), 0, page, flags, nullptr, &l.info, &l.result, error, 256)));
    l.error = Ascii(error);
    if (l.info.samples && l.block) {
        const BlockInfo i = Info(l.block.get());
        l.samples.assign(l.info.samples, l.info.samples + size_t(i.width) * size_t(i.height));
    }
    std::free(l.info.samples);
    return l;
}

// A 3 × 2 page whose pixel (x, y) holds base + 1000 x + 10 y in every sample.
TestTiffPage Ramp(uint32_t base, uint16_t bits, uint16_t samples = 1)
{
    TestTiffPage page;
    page.width = 3;
    page.height = 2;
    page.bits = bits;
    page.samples = samples;
    page.value = [base](uint32_t x, uint32_t y, uint32_t) { return base + 1000 * x + 10 * y; };
    return page;
}

}  // namespace

TEST(PagesAndSamples, EachPageOfAStackWithItsCountAndNoneBeyond)
{
    ScratchDir dir;
    ASSERT_TRUE(WriteTestTiff(dir.Path("stack.tif"), {Ramp(0, 8), Ramp(5, 8), Ramp(9, 8)}));
    for (uint32_t page = 0; page < 3; ++page) {
        const Loaded l = LoadPage(dir.Path("stack.tif"), page);
        ASSERT_TRUE(l.block) << l.error;
        EXPECT_EQ(l.info.pageCount, 3u);
        EXPECT_EQ(l.info.sampleBits, 8u);
        EXPECT_EQ(l.info.samples, nullptr);  // 8-bit pages have their bitmap alone
        EXPECT_EQ(PixelColour(l.block.get(), 0, 1).r, uint8_t(std::vector<int>{10, 15, 19}[page]));
    }
    const Loaded beyond = LoadPage(dir.Path("stack.tif"), 3);
    EXPECT_FALSE(beyond.block);
    EXPECT_EQ(beyond.result, kImageLibLoadFailed);
    EXPECT_EQ(beyond.error, "The TIFF file has 3 pages; there is no page 4.");

    uint32_t pages = 0, bits = 0;
    EXPECT_EQ(ImageLib_ProbePages(U16(dir.Path("stack.tif")).c_str(), &pages, &bits, nullptr, 0), 1);
    EXPECT_EQ(pages, 3u);
    EXPECT_EQ(bits, 8u);

    // Files of other kinds have one page.
    ASSERT_TRUE(WriteTestPng16(dir.Path("one.png"), 2, 2, 1, false, [](uint32_t, uint32_t, uint32_t) { return 7; }));
    EXPECT_EQ(ImageLib_ProbePages(U16(dir.Path("one.png")).c_str(), &pages, &bits, nullptr, 0), 1);
    EXPECT_EQ(pages, 1u);
    EXPECT_EQ(bits, 16u);
    const Loaded second = LoadPage(dir.Path("one.png"), 1);
    EXPECT_FALSE(second.block);
    EXPECT_EQ(second.error, "The file has 1 page; there is no page 2.");
}

TEST(PagesAndSamples, SixteenBitGrayAndColourGiveTheirGrayValues)
{
    ScratchDir dir;
    // A 12-bit camera's values in 16-bit samples: 0 … 4095, kept as they are.
    ASSERT_TRUE(WriteTestTiff(dir.Path("gray.tif"), {Ramp(1200, 16)}));
    ASSERT_TRUE(WriteTestTiff(dir.Path("rgb.tif"), {Ramp(1200, 16, 3)}));
    ASSERT_TRUE(WriteTestPng16(dir.Path("gray.png"), 3, 2, 1, false,
                               [](uint32_t x, uint32_t y, uint32_t) { return uint16_t(1200 + 1000 * x + 10 * y); }));
    ASSERT_TRUE(WriteTestPng16(dir.Path("rgb.png"), 3, 2, 3, true, [](uint32_t x, uint32_t y, uint32_t s) {
        return uint16_t(s == 0 ? 10000 * x : s == 1 ? 1000 * y : 40000);  // pure colours, interlaced
    }));
    const std::vector<uint16_t> ramp = {1200, 2200, 3200, 1210, 2210, 3210};
    // Colour: (0.3 R + 0.59 G) + 0.11 B, rounded; 0.3 · 10000 x + 0.59 · 1000 y + 4400.
    const std::vector<uint16_t> colour = {4400, 7400, 10400, 4990, 7990, 10990};
    struct Case {
        const char* file;
        std::vector<uint16_t> samples;
    };
    for (const Case& c :
         {Case{"gray.tif", ramp}, Case{"rgb.tif", ramp}, Case{"gray.png", ramp}, Case{"rgb.png", colour}}) {
        const Loaded l = LoadPage(dir.Path(c.file), 0);
        ASSERT_TRUE(l.block) << c.file << ": " << l.error;
        EXPECT_EQ(l.info.sampleBits, 16u) << c.file;
        EXPECT_EQ(l.samples, c.samples) << c.file;
        // The bitmap is ImageLib_Load's.
        Block plain = Load(dir.Path(c.file));
        ASSERT_TRUE(plain);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(PixelColour(l.block.get(), x, y), PixelColour(plain.get(), x, y)) << c.file;
        // Without the flag no gray values come.
        EXPECT_TRUE(LoadPage(dir.Path(c.file), 0, 0).samples.empty());
    }
}

TEST(PagesAndSamples, LaterPagesOfAStackTakeTheScaleOfItsFirstPagesDescription)
{
    // ImageJ and OME write their description into the first page alone.
    ScratchDir dir;
    std::vector<TestTiffPage> pages = {Ramp(0, 16), Ramp(5, 16)};
    for (TestTiffPage& p : pages) {
        p.resolutionUnit = RESUNIT_NONE;
        p.xResolution = p.yResolution = 2;  // pixels per micrometre
    }
    pages[0].description = "ImageJ=1.54f\nimages=2\nunit=micron\n";
    ASSERT_TRUE(WriteTestTiff(dir.Path("stack.tif"), pages));
    for (uint32_t page = 0; page < 2; ++page) {
        const Loaded l = LoadPage(dir.Path("stack.tif"), page);
        ASSERT_TRUE(l.block) << l.error;
        EXPECT_EQ(Info(l.block.get()).xPelsPerMeter, 2000000) << page;
        EXPECT_EQ(Info(l.block.get()).yPelsPerMeter, 2000000) << page;
    }
}
