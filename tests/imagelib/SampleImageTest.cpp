// SPDX-License-Identifier: MIT
// The committed sample image is what its generator makes, and the default gray window finds its
// particles and nothing of its background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "ImageLibTestSupport.h"
#include "support/RunProgram.h"

using namespace imagelib_test;

namespace {

// A variable that is not set gives an empty string, because building a std::string from a null
// pointer is undefined. The paths made from it then start at the root, and the checks on the run
// or the load report them.
std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

// Compares loaded bitmaps instead of the PNG files, so another compression of the same pixels
// still passes.
TEST(SampleImage, RegeneratingGivesTheCommittedPixels)
{
    ScratchDir dir;
    std::string fresh = dir.Path("particles.png");
    const ProgramResult made = RunProgram(Env("TEST_BINARY_DIR") + "/bin/dimen-make-sample", {fresh});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    std::string error;
    Block committed = Load(Env("TEST_SOURCE_DIR") + "/samples/particles.png", &error);
    ASSERT_TRUE(committed) << error;
    Block regenerated = Load(fresh, &error);
    ASSERT_TRUE(regenerated) << error;
    BlockInfo a = Info(committed.get()), b = Info(regenerated.get());
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    // The length comes from one image only, which is why the sizes are asserted equal first. It
    // reckons with 24-bit rows and no colour table: a width of 5 would give 15 bytes rounded up to
    // 16. The header is compared as well, so a different resolution or bit count also fails.
    size_t length = 40 + size_t((a.width * 3 + 3) / 4 * 4) * size_t(a.height);
    EXPECT_EQ(std::memcmp(committed.get(), regenerated.get(), length), 0);
}

TEST(SampleImage, IsCalibratedAndSeparatesParticlesFromBackground)
{
    Block image = Load(Env("TEST_SOURCE_DIR") + "/samples/particles.png");
    ASSERT_TRUE(image);
    BlockInfo info = Info(image.get());
    EXPECT_EQ(info.bitCount, 24u);
    EXPECT_EQ(info.xPelsPerMeter, 2000000);
    EXPECT_EQ(info.yPelsPerMeter, 2000000);
    size_t bright = 0, between = 0;
    int darkest = 255;
    for (int y = 0; y < info.height; ++y) {
        for (int x = 0; x < info.width; ++x) {
            // Green stands in for the gray value.
            int g = PixelColour(image.get(), x, y).g;
            darkest = std::min(darkest, g);
            // Each comparison adds 1 or 0. The three results pin down the shape of the histogram:
            // 1 to 10 percent bright pixels, under 0.2 percent between the two groups, and nothing
            // darker than 30.
            bright += g >= 180;
            between += g > 140 && g < 180;  // only the particles' soft rims lie here
        }
    }
    const double pixels = double(info.width) * info.height;
    EXPECT_GT(bright / pixels, 0.01);
    EXPECT_LT(bright / pixels, 0.10);
    EXPECT_LT(between / pixels, 0.002);
    EXPECT_GE(darkest, 30);
    // The corners are background.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{info.width - 1, 0}, std::pair{0, info.height - 1}})
        EXPECT_LT(PixelColour(image.get(), x, y).g, 180);
}
