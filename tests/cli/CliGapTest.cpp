// SPDX-License-Identifier: MIT
// dimen-cli gap: the gap between two objects of a picture.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// 12 × 6, y from the top: a pixel at (1, 1), a 2 × 2 square at x 3–4, y 1–2 (one
// column between them) and a pixel at (8, 5), objects in the order the bottom-up
// scan finds them: the far pixel, the square, the near pixel.
std::string Picture(const TempDir& dir, int32_t xPelsPerMeter)
{
    TestBitmap bitmap(12, 6);
    bitmap.SetResolution(xPelsPerMeter, xPelsPerMeter);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {4, 1}, {3, 2}, {4, 2}, {8, 5}})
        bitmap.Set(x, y, 0xFFFFFF);
    const std::string path = dir.File("gap-" + std::to_string(xPelsPerMeter) + ".bmp");
    EXPECT_TRUE(bitmap.WriteBmp(path));
    return path;
}

}  // namespace

// The closest points need not be unique (the pixel faces two of the square's rows):
// each printed point must lie on its object's pixel squares, as far apart as the gap.
TEST(CliGap, PrintsTheGapInPixelsAndMicrometresWithClosestPoints)
{
    TempDir dir;
    struct Box {
        double x0, y0, x1, y1;
        bool Holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };
    const Box farPixel{8, 5, 9, 6}, square{3, 1, 5, 3}, nearPixel{1, 1, 2, 2};
    struct Case {
        std::vector<std::string> pair;
        int32_t ppm;
        std::string gapPx, gapUm;
        Box first, second;
    };
    const Case cases[] = {
        {{"--pair", "1", "2"}, 0, "1.000", "-", square, nearPixel},  // one background column between
        {{"--pair=2,1"}, 0, "1.000", "-", nearPixel, square},
        // Square (3–4, 1–2) to pixel (8, 5): 3 columns and 2 rows between: √13, 0.5 µm a pixel.
        {{"--pair", "1,0"}, 2000000, "3.606", "1.803", square, farPixel},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"gap", Picture(dir, c.ppm), "--gray", "200:255"};
        args.insert(args.end(), c.pair.begin(), c.pair.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::istringstream line(r.out);
        std::string px, um;
        double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
        line >> px >> um >> x1 >> y1 >> x2 >> y2;
        EXPECT_EQ(px, c.gapPx) << r.out;
        EXPECT_EQ(um, c.gapUm) << r.out;
        EXPECT_TRUE(c.first.Holds(x1, y1)) << r.out;
        EXPECT_TRUE(c.second.Holds(x2, y2)) << r.out;
        EXPECT_NEAR(std::hypot(x1 - x2, y1 - y2), std::stod(c.gapPx), 5e-4) << r.out;
    }
}

TEST(CliGap, RefusesAPairThatNamesNoTwoObjects)
{
    TempDir dir;
    for (const std::vector<std::string>& pair :
         {std::vector<std::string>{"--pair", "1", "1"}, {"--pair", "0", "3"}, {"--pair", "-1", "0"}, {}}) {
        std::vector<std::string> args{"gap", Picture(dir, 0), "--gray", "200:255"};
        args.insert(args.end(), pair.begin(), pair.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("--pair"), std::string::npos) << r.err;
    }
}
