// SPDX-License-Identifier: MIT
// Loading into the block of an earlier image: the same bitmap as a fresh load whatever the
// old block held, in its memory when the image fits there, and no block lost on the way.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>

#include "ImageLibTestSupport.h"

using namespace imagelib_test;

namespace {

// The bytes of a loaded bitmap: header, colour table and every row with its padding.
size_t BitmapLength(const uint8_t* block)
{
    const BlockInfo info = Info(block);
    const size_t stride = (size_t(info.bitCount) * size_t(info.width) + 31) / 32 * 4;
    return 40 + 4 * size_t(info.colours) + stride * size_t(info.height);
}

Block LoadReusing(const std::string& path, void* reuse, std::string* error = nullptr)
{
    char16_t buffer[300] = {u'x', 0};
    int result = -1;
    Block block(static_cast<uint8_t*>(ImageLib_LoadReusing(U16(path).c_str(), 0, reuse, &result, buffer, 300)));
    if (error) *error = Ascii(buffer);
    EXPECT_EQ(result, block ? kImageLibLoadOk : kImageLibLoadFailed);
    return block;
}

// A block full of stale bytes, as the last image would leave it.
void* StaleBlock(size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block) std::memset(block, 0xAB, bytes);
    return block;
}

struct ReuseRow {
    const char* name;
    uint32_t format;
    int bits;             // of the saved image: 24 or an 8-bit gray ramp
    long extraBytes;      // the stale block's size beside the new bitmap's length (malloc rounds up a little)
    bool takesItsMemory;  // the new image is made where the stale block was
};
void PrintTo(const ReuseRow& row, std::ostream* os) { *os << row.name; }

}  // namespace

class ReuseLoad : public ::testing::TestWithParam<ReuseRow> {};

TEST_P(ReuseLoad, GivesTheFreshBitmap)
{
    const ReuseRow& row = GetParam();
    // Odd width: every row ends in padding, which a stale block must not show through.
    const int width = 23, height = 11;
    const std::vector<uint8_t> source =
        row.bits == 24
            ? MakeColourDib(width, height,
                            [](int x, int y) {
                                return Colour{uint8_t(x * 9), uint8_t(250 - y * 7), uint8_t(x + y)};
                            })
            : MakeIndexedDib(width, height, 8, GrayRamp(8), [](int x, int y) { return uint32_t(x * 11 + y); });
    ScratchDir dir;
    const std::string path = dir.Path("image" + Extension(row.format));
    ASSERT_TRUE(SaveAs(path, source, row.format));
    const Block fresh = Load(path);
    ASSERT_TRUE(fresh);
    const size_t length = BitmapLength(fresh.get());

    void* stale = StaleBlock(size_t(long(length) + row.extraBytes));
    ASSERT_NE(stale, nullptr);
    std::string error;
    const Block reused = LoadReusing(path, stale, &error);
    ASSERT_TRUE(reused) << error;
    EXPECT_EQ(error, "");
    ASSERT_EQ(BitmapLength(reused.get()), length);
    EXPECT_EQ(std::memcmp(reused.get(), fresh.get(), length), 0);
    if (row.takesItsMemory) { EXPECT_EQ(static_cast<void*>(reused.get()), stale); }
    // A block much larger than the image is cut down to it, not kept whole.
    EXPECT_LT(malloc_usable_size(reused.get()), length + 64 * 1024);
}

INSTANTIATE_TEST_SUITE_P(FormatsAndBlocks, ReuseLoad,
                         ::testing::Values(ReuseRow{"Png24SameSize", kImageLibPng, 24, 0, true},
                                           ReuseRow{"Png8GrayLarger", kImageLibPng, 8, 4000, true},
                                           ReuseRow{"Png24MuchLarger", kImageLibPng, 24, 1 << 20, false},
                                           ReuseRow{"Png24TooSmall", kImageLibPng, 24, -64, false},
                                           ReuseRow{"Bmp24Larger", kImageLibBmp, 24, 100, true},
                                           ReuseRow{"Bmp8GrayTooSmall", kImageLibBmp, 8, -200, false},
                                           ReuseRow{"Tiff24Larger", kImageLibTiff, 24, 100, true},
                                           ReuseRow{"Tiff8GraySameSize", kImageLibTiff, 8, 0, true},
                                           ReuseRow{"Jpeg24Larger", kImageLibJpeg, 24, 100, true},
                                           ReuseRow{"Jpeg8GrayMuchLarger", kImageLibJpeg, 8, 1 << 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The call takes the block over whatever happens: a failed load frees it (the sanitiser
// build finds it lost otherwise) and says why as the plain load does.
TEST(ReuseLoad, AFailedLoadFreesTheBlock)
{
    ScratchDir dir;
    const std::string missing = dir.Path("missing.png");
    const std::string damaged = dir.Path("damaged.png");
    WriteFile(damaged, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    for (const std::string& path : {missing, damaged}) {
        std::string plain, reusing;
        EXPECT_FALSE(Load(path, &plain));
        EXPECT_FALSE(LoadReusing(path, StaleBlock(4096), &reusing));
        EXPECT_NE(reusing, "") << path;
        EXPECT_EQ(reusing, plain) << path;
    }
    EXPECT_FALSE(LoadReusing("", StaleBlock(4096)));
}
