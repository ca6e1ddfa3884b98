// SPDX-License-Identifier: MIT
// The banded PNG writer: whatever the number of bands, libpng (strict about every CRC and the
// Adler-32 of the joined stream) reads back the source's colours, for every kind of bitmap.
#include <gtest/gtest.h>

#include <png.h>

#include "ImageLibTestSupport.h"
#include "PngFastWriter.h"
#include "support/ThreadLimit.h"

using namespace imagelib_test;

namespace {

// Writes generated bitmaps with WritePngFast and checks them pixel by pixel after decoding with
// libpng's simplified reader. A KindCase steers both ends: Source builds the packed bitmap from
// it, and the test derives from it the PNG colour type and depth to ask for. Each bitmap is
// written with 1, 3 and 8 threads, and each result is compared with the source bitmap itself, not
// with another run's output.
struct KindCase {
    const char* name;
    int bits;       // 24, or 1, 4, 8 with a palette
    bool grayRamp;  // the palette is the gray ramp of its depth
};

// GoogleTest finds this by its name and uses it to show the parameter in messages.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

std::vector<uint8_t> Source(const KindCase& c, int w, int h)
{
    // The unsigned products wrap modulo 2^32, which is well defined, so every run gets the same
    // pattern.
    auto noise = [](int x, int y) { return uint32_t(x * 2654435761u ^ y * 40503u) >> 7; };
    if (c.bits == 24)
        return MakeColourDib(w, h, [&](int x, int y) {
            return Colour{uint8_t(x + y), uint8_t(noise(x, y)), uint8_t(y * 3)};
        });
    std::vector<Colour> palette = GrayRamp(c.bits);
    // The green value 255 - i differs for every entry, so a wrong index always shows as a wrong
    // colour.
    if (!c.grayRamp)
        for (size_t i = 0; i < palette.size(); ++i) palette[i] = {uint8_t(i * 37), uint8_t(255 - i), uint8_t(i * 11)};
    // Runs of indices with some noise, as drawings have.
    return MakeIndexedDib(w, h, c.bits, palette,
                          [&](int x, int y) { return (x / 5 + y / 3 + (noise(x, y) % 4 == 0)) % (1u << c.bits); });
}

class PngFastWriter : public ::testing::TestWithParam<KindCase> {};

TEST_P(PngFastWriter, ReadsBackWhateverTheBands)
{
    const KindCase& c = GetParam();
    // 97 pixels end in the middle of a byte at 1 and 4 bits, which exercises the row padding, and
    // 1000 rows do not divide evenly by 3.
    const int w = 97, h = 1000;
    const std::vector<uint8_t> source = Source(c, w, h);
    imagelib::SourceDib dib;
    std::string error;
    ASSERT_TRUE(imagelib::ReadSourceDib(source.data(), dib, error)) << error;
    imagelib::PngLayout layout{PNG_COLOR_TYPE_RGB, 8, {}};
    if (c.bits != 24) {
        layout.depth = c.bits;
        // A gray PNG stores no palette: its samples are the indices, which works because a reader
        // expands them to the same ramp, for example 15 to 255 at 4 bits.
        layout.colourType = c.grayRamp ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE;
        layout.palette = dib.PaletteCoveringPixels();
    }
    for (unsigned threads : {1u, 3u, 8u}) {
        std::vector<uint8_t> file;
        ASSERT_TRUE(imagelib::WritePngFast(dib, layout, threads, file, error)) << error;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size())) << image.message;
        // The format has to be set between the two read calls and before PNG_IMAGE_SIZE, which
        // computes the buffer size from it.
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << threads << ": " << image.message;
        ASSERT_EQ(int(image.width), w);
        ASSERT_EQ(int(image.height), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
                ASSERT_EQ((Colour{p[0], p[1], p[2]}), PixelColour(source.data(), x, y))
                    << threads << " threads, " << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PngFastWriter,
                         ::testing::Values(KindCase{"Colour", 24, false}, KindCase{"Gray", 8, true},
                                           KindCase{"Palette8", 8, false}, KindCase{"Palette4", 4, false},
                                           KindCase{"Gray4", 4, true}, KindCase{"Bilevel", 1, true}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Codes the same picture on 8 bands, then again where no thread can be had; the exit
// code says whether both files are alike.
[[noreturn]] void CodeWithAndWithoutThreads(uid_t user)
{
    const std::vector<uint8_t> source = Source(KindCase{"Colour", 24, false}, 97, 1000);
    imagelib::SourceDib dib;
    std::string error;
    const imagelib::PngLayout layout{PNG_COLOR_TYPE_RGB, 8, {}};
    std::vector<uint8_t> banded, alone;
    if (!imagelib::ReadSourceDib(source.data(), dib, error) || !imagelib::WritePngFast(dib, layout, 8, banded, error))
        std::_Exit(2);
    if (!LimitProcesses(user, 1)) std::_Exit(3);
    if (!imagelib::WritePngFast(dib, layout, 8, alone, error)) std::_Exit(4);
    std::_Exit(alone == banded ? 0 : 1);
}

// A system that gives no thread for the bands: the calling thread codes them all,
// into the same file, and says so.
TEST(PngFastWriterDeathTest, NoThreadForTheBandsGivesTheSameFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const uid_t user = UnusedUserId();
    EXPECT_EXIT(CodeWithAndWithoutThreads(user), ::testing::ExitedWithCode(0),
                "the system gives no more threads .*: the PNG writer goes on with 1 of 8 threads");
}

}  // namespace
