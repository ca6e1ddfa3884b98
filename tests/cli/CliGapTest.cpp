// SPDX-License-Identifier: MIT
// dimen-cli gap: the gap between two objects of a picture.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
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

// The far pixel's nearest is the square, the square's and the near pixel's each other;
// by gap the same, 3.606 (√13), 1 and 1 apart.
TEST(CliGap, NearestNeighbourColumnsAndTheirSummary)
{
    TempDir dir;
    const CliResult r = RunCli({"segment", Picture(dir, 2000000), "--gray", "200:255", "--measure",
                                "nn_gap,nn_gap_index,nn_index", "--summary"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "index,area,perimeter,centre_x,centre_y,centre_row,outline_points,area_um2,perimeter_um,nn_gap,"
                     "nn_gap_um,nn_gap_index,nn_index\n"
                     "0,1,4,8,5,0,0,0.250,2.000,3.606,1.803,1,1\n"
                     "1,4,8,4,1,4,4,1.000,4.000,1.000,0.500,2,2\n"
                     "2,1,4,1,1,4,1,0.250,2.000,1.000,0.500,1,1\n"
                     "\n"
                     "count,total_area,area_fraction,area_mean,area_median,area_stddev,area_min,area_max,"
                     "equivalent_diameter_mean,equivalent_diameter_median,equivalent_diameter_stddev,"
                     "equivalent_diameter_min,equivalent_diameter_max,nn_gap_mean,nn_gap_stddev,total_area_um2,"
                     "area_mean_um2,area_median_um2,area_stddev_um2,area_min_um2,area_max_um2,"
                     "equivalent_diameter_mean_um,equivalent_diameter_median_um,equivalent_diameter_stddev_um,"
                     "equivalent_diameter_min_um,equivalent_diameter_max_um,nn_gap_mean_um,nn_gap_stddev_um\n"
                     "3,6,0.083333,2.000,1.000,1.732,1.000,4.000,1.505,1.128,0.651,1.128,2.257,1.869,1.504,1.500,"
                     "0.500,0.250,0.433,0.250,1.000,0.752,0.564,0.326,0.564,1.128,0.934,0.752\n");
    // "all" keeps to the shape measures; a lone object has no neighbour.
    const CliResult all = RunCli({"segment", Picture(dir, 0), "--gray", "200:255", "--measure", "all"});
    EXPECT_EQ(all.out.find("nn_"), std::string::npos);
    TestBitmap one(5, 5);
    one.Set(2, 2, 0xFFFFFF);
    ASSERT_TRUE(one.WriteBmp(dir.File("one.bmp")));
    const CliResult lone =
        RunCli({"segment", dir.File("one.bmp"), "--gray", "200:255", "--measure", "nn_index,nn_distance,nn_gap"});
    EXPECT_EQ(lone.out, "index,area,perimeter,centre_x,centre_y,centre_row,outline_points,nn_index,nn_distance,"
                        "nn_gap\n0,1,4,2,2,2,1,-1,nan,nan\n");
}

// --um-per-pixel and --calibration replace the image's own resolution, say so, and
// reach the file `new` writes; an unknown name or a bad value is refused.
TEST(CliGap, ResolutionOptionsReplaceTheImagesOwn)
{
    TempDir dir;
    const std::string settings = dir.File("settings.ini");
    std::ofstream(settings) << "[Calibrations]\nCount=2\nName1=10x objective\nUmPerPixel1=0.25\n"
                               "Name2=broken\nUmPerPixel2=-3\n";
    const std::vector<std::string> env{"DIMEN_SETTINGS_FILE=" + settings};
    const std::string image = Picture(dir, 2000000);  // 0.5 µm per pixel of its own
    struct Case {
        std::vector<std::string> options;
        std::string gapUm, from;
    };
    const Case cases[] = {
        {{}, "1.803", ""},
        {{"--um-per-pixel", "2"}, "7.211", "from --um-per-pixel 2.000000, in place of its own 0.500000 um per pixel"},
        {{"--calibration", "10x objective"},
         "0.901",
         "from calibration \"10x objective\", in place of its own 0.500000 um per pixel"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"gap", image, "--gray", "200:255", "--pair", "1,0"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args, env);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find(' ', 6)), "3.606 " + c.gapUm) << r.out;
        if (c.from.empty()) EXPECT_TRUE(r.err.empty()) << r.err;
        else EXPECT_NE(r.err.find(c.from), std::string::npos) << r.err;
    }
    // segment's µm columns, and the file new writes keeps the given resolution.
    const CliResult seg = RunCli({"segment", image, "--gray", "200:255", "--um-per-pixel", "2"}, env);
    EXPECT_NE(seg.out.find("0,1,4,8,5,0,0,4.000,8.000\n"), std::string::npos) << seg.out;
    ASSERT_EQ(RunCli({"new", image, "--gray", "200:255", "--um-per-pixel", "2", "-o", dir.File("m.msf")}, env).exitCode,
              0);
    const CliResult show = RunCli({"show", dir.File("m.msf")}, env);
    EXPECT_NE(show.out.find("500000 x 500000 pixels/m"), std::string::npos) << show.out;

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--calibration", "nothing"},
                                                {"--calibration", "broken"},
                                                {"--um-per-pixel", "0"},
                                                {"--um-per-pixel", "x"},
                                                {"--um-per-pixel", "1", "--calibration", "10x objective"}}) {
        std::vector<std::string> args{"segment", image, "--gray", "200:255"};
        args.insert(args.end(), bad.begin(), bad.end());
        const CliResult r = RunCli(args, env);
        EXPECT_EQ(r.exitCode, 2) << bad[1];
        EXPECT_TRUE(r.out.empty());
    }
}

// new keeps free measurements and gaps in the file's extension section; show prints them.
TEST(CliGap, NewWritesFreeMeasurementsAndGapsThatShowPrints)
{
    TempDir dir;
    const std::string image = Picture(dir, 0), file = dir.File("free.msf");
    const CliResult made =
        RunCli({"new", image, "--gray", "200:255", "-o", file, "--length", "0,0;3,4", "--angle", "1,0;0,0;0,1",
                "--circle", "0,0;2,0;1,1", "--polyline", "0,0;3,4;3,0", "--gap", "2,1"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const CliResult shown = RunCli({"show", file});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    for (const char* line : {"free measurements: 4\n",
                             "  length 0: 0.00,0.00 to 3.00,4.00  length 5.000 px  label 5.00px  direction 126.870\n",
                             "  angle 1: 90.000 at 0.00,0.00", "  circle 2: centre 1.00,0.00  radius 1.000 px",
                             "  polyline 3: 3 points  total 9.000 px", "    angle at 1: 36.87", "gaps: 1\n",
                             "  gap 0: objects 2 1  length 1.000 px"})
        EXPECT_NE(shown.out.find(line), std::string::npos) << line << "\n" << shown.out;

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--circle", "0,0;1,1;2,2"},
                                                {"--length", "0,0"},
                                                {"--angle", "0,0;1,x;2,2"},
                                                {"--gap", "1,1"},
                                                {"--gap", "0,3"}}) {
        const CliResult r = RunCli({"new", image, "--gray", "200:255", "-o", dir.File("bad.msf"), bad[0], bad[1]});
        EXPECT_EQ(r.exitCode, 2) << bad[0] << " " << bad[1];
    }
}
