// SPDX-License-Identifier: MIT
// dimen-cli segment with shape measures, the edge filter, summaries, the automatic
// gray window and several images at once.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Pictures written into a folder of the test's own.
class CliMeasure : public ::testing::Test {
protected:
    // A black picture with white pixels at the given (x, y) points, y from the top.
    std::string Picture(const std::string& name, int32_t width, int32_t height,
                        const std::vector<std::pair<int32_t, int32_t>>& white, int32_t xPelsPerMeter = 0)
    {
        TestBitmap bitmap(width, height);
        bitmap.SetResolution(xPelsPerMeter, xPelsPerMeter);
        for (const auto& [x, y] : white) bitmap.Set(x, y, 0xFFFFFF);
        const std::string path = dir_ + "/" + name;
        EXPECT_TRUE(bitmap.WriteBmp(path));
        return path;
    }

    // 20 × 12: a 3 × 3 square at x 2–4, y 2–4, a 2 × 5 rectangle at x 10–11, y 5–9 and a
    // pixel at (16, 10); objects in the order pixel, rectangle, square.
    std::string Shapes(int32_t xPelsPerMeter)
    {
        std::vector<std::pair<int32_t, int32_t>> white{{16, 10}};
        for (int32_t y = 2; y <= 4; ++y)
            for (int32_t x = 2; x <= 4; ++x) white.push_back({x, y});
        for (int32_t y = 5; y <= 9; ++y)
            for (int32_t x = 10; x <= 11; ++x) white.push_back({x, y});
        return Picture("shapes-" + std::to_string(xPelsPerMeter) + ".bmp", 20, 12, white, xPelsPerMeter);
    }

    TempDir temp_;
    const std::string dir_ = temp_.Path();
};

std::string Line(const std::string& text, size_t n)
{
    std::istringstream in(text);
    std::string line;
    for (size_t i = 0; i <= n && std::getline(in, line);) ++i;
    return line;
}

TEST_F(CliMeasure, ChosenMeasuresWithMicrometreLengths)
{
    const CliResult r = RunCli(
        {"segment", Shapes(500000), "--gray", "180:255", "--measure", "bbox_x,bbox_width,feret_max,touches_edge"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 2 um a pixel: √2, √29 and √18 across, in pixels and in um.
    EXPECT_EQ(r.out, "index,area,perimeter,centre_x,centre_y,centre_row,outline_points,area_um2,perimeter_um,"
                     "bbox_x,bbox_width,bbox_width_um,feret_max,feret_max_um,touches_edge\n"
                     "0,1,4,16,10,1,1,4.000,8.000,16,1,2.000,1.414,2.828,0\n"
                     "1,10,14,11,7,4,10,40.000,28.000,10,2,4.000,5.385,10.770,0\n"
                     "2,9,12,3,3,8,8,36.000,24.000,2,3,6.000,4.243,8.485,0\n");
    EXPECT_EQ(r.err, "");

    const CliResult json = RunCli({"segment", Shapes(0), "--gray", "180:255", "--measure", "solidity,orientation",
                                   "--format", "json", "--area", "10:10"});
    EXPECT_EQ(json.out,
              "[\n  {\"index\": 0, \"area\": 10, \"perimeter\": 14, \"centre_x\": 11, \"centre_y\": 7, "
              "\"centre_row\": 4, \"outline_points\": 10, \"solidity\": 1.0000, \"orientation\": 90.000}\n]\n");
}

// The objects the limits leave out are said on standard error, limit by limit with
// its value; standard output holds the kept objects only, as before.
TEST_F(CliMeasure, ObjectsLeftOutByTheLimitsAreSaidOnStandardError)
{
    const std::string image = Shapes(0);  // areas 1, 10, 9; perimeters 4, 14, 12
    struct Case {
        std::vector<std::string> limits;
        size_t kept;
        std::string err;
    };
    const Case cases[] = {
        {{}, 3, ""},
        {{"--area", "2:9"}, 1, "1 larger than the area maximum (9), 1 smaller than the area minimum (2)"},
        {{"--area", "0:9", "--perimeter", "5:100"},
         1,
         "1 larger than the area maximum (9), 1 with a perimeter below the minimum (5)"},
        {{"--perimeter", "0:12"}, 2, "1 with a perimeter above the maximum (12)"},
        {{"--area", "11:20"}, 0, "3 smaller than the area minimum (11)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"segment", image, "--gray", "180:255"};
        args.insert(args.end(), c.limits.begin(), c.limits.end());
        const CliResult r = RunCli(args);
        SCOPED_TRACE(c.err);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const size_t lines = static_cast<size_t>(std::count(r.out.begin(), r.out.end(), '\n'));
        EXPECT_EQ(lines, 1 + c.kept);  // the header and the kept rows
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            const size_t out = 3 - c.kept;
            EXPECT_EQ(r.err, "dimen-cli: " + image + ": " + std::to_string(out) + (out == 1 ? " object" : " objects") +
                                 " left out by the limits: " + c.err + "\n");
        }
    }
}

TEST_F(CliMeasure, AllNamesEveryMeasureInTableOrder)
{
    const CliResult r = RunCli({"segment", Shapes(0), "--measure", "all"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Line(r.out, 0), "index,area,perimeter,centre_x,centre_y,centre_row,outline_points,bbox_x,bbox_y,"
                              "bbox_width,bbox_height,touches_edge,equivalent_diameter,major_axis,minor_axis,"
                              "orientation,feret_max,feret_max_angle,feret_min,feret_min_angle,solidity,circularity,"
                              "holes_area,holes_count");
    // The 3 × 3 square: width 3 at 0°, diagonal 45°, axes 4 √(2/3).
    EXPECT_EQ(Line(r.out, 3),
              "2,9,12,3,3,8,8,2,2,3,3,0,3.385,3.266,3.266,0.000,4.243,45.000,3.000,0.000,1.0000,1.0000,0,0");
    // Among other names all still stands for every measure, in table order.
    const CliResult among = RunCli({"segment", Shapes(0), "--measure", "solidity,all,bbox_x"});
    EXPECT_EQ(among.exitCode, 0) << among.err;
    EXPECT_EQ(among.out, r.out);
}

// Objects touching the edge leave the table; the others keep their list index, so
// tangents --pair still names them.
TEST_F(CliMeasure, ExcludeEdgesKeepsTheIndices)
{
    // 12 × 8: (11, 7) and (0, 3) touch the edge, a 2 × 2 square at x 4–5, y 3–4 and the
    // pixel (8, 1) don't. List order from the bottom: (11, 7), square, (0, 3), (8, 1).
    const std::string image = Picture("edges.bmp", 12, 8, {{11, 7}, {0, 3}, {4, 3}, {5, 3}, {4, 4}, {5, 4}, {8, 1}});
    const CliResult all = RunCli({"segment", image, "--gray", "200:255"});
    const CliResult kept = RunCli({"segment", image, "--gray", "200:255", "--exclude-edges"});
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(kept.out, Line(all.out, 0) + "\n" + Line(all.out, 2) + "\n" + Line(all.out, 4) + "\n");
    EXPECT_EQ(Line(kept.out, 1).substr(0, 2), "1,");
    EXPECT_EQ(Line(kept.out, 2).substr(0, 2), "3,");
    const CliResult tangents = RunCli({"tangents", image, "--gray", "200:255", "--pair", "1", "3"});
    EXPECT_EQ(tangents.exitCode, 0) << tangents.err;
    EXPECT_NE(tangents.out, "");
}

// The object steps on the same image: removals keep the indices like the edge
// exclusion, a region cuts objects at its border and the summary's fraction is of
// its area, and standard error says which steps ran.
TEST_F(CliMeasure, ObjectStepsOnTheCommandLine)
{
    const std::string image = Picture("steps.bmp", 12, 8, {{11, 7}, {0, 3}, {4, 3}, {5, 3}, {4, 4}, {5, 4}, {8, 1}});
    const CliResult all = RunCli({"segment", image, "--gray", "200:255"});
    const CliResult removed = RunCli({"segment", image, "--gray", "200:255", "--remove", "0,2"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_EQ(removed.out, Line(all.out, 0) + "\n" + Line(all.out, 2) + "\n" + Line(all.out, 4) + "\n");
    EXPECT_NE(removed.err.find("steps.bmp: remove (2 removed)"), std::string::npos) << removed.err;

    // Columns 5 to 11 of rows 0 to 7 (y from the top): half the square, (8, 1), (11, 7).
    const CliResult region =
        RunCli({"segment", image, "--gray", "200:255", "--region", "5,0,7,8", "--summary-only", "--format", "json"});
    ASSERT_EQ(region.exitCode, 0) << region.err;
    EXPECT_NE(region.out.find("\"steps\": {\"applied\": [\"region\"], \"region_area\": 56}"), std::string::npos)
        << region.out;
    EXPECT_NE(region.out.find("\"count\": 3, \"total_area\": 4, \"area_fraction\": 0.071429"), std::string::npos)
        << region.out;

    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--region", "1,2,3"},
                                               {"--region-polygon", "1,1;2,2"},
                                               {"--remove", "1,x"},
                                               {"--region", "0,0,2,2", "--region-polygon", "0,0;1,0;1,1"}}) {
        std::vector<std::string> args = {"segment", image};
        args.insert(args.end(), bad.begin(), bad.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << bad[0];
        EXPECT_EQ(r.out, "");
    }
}

// holes_area and holes_count: a 3 × 3 ring and a 5 × 3 bar with two holes; with
// --fill-holes the objects have none left, and the measures tell what was filled.
TEST_F(CliMeasure, HolesMeasuresWithAndWithoutTheFill)
{
    std::vector<std::pair<int32_t, int32_t>> white;
    for (int32_t x = 1; x <= 3; ++x)
        for (int32_t y = 1; y <= 3; ++y)
            if (x != 2 || y != 2) white.push_back({x, y});
    for (int32_t x = 6; x <= 10; ++x)
        for (int32_t y = 1; y <= 3; ++y)
            if (y != 2 || (x != 7 && x != 9)) white.push_back({x, y});
    const std::string image = Picture("holes.bmp", 12, 6, white);
    const CliResult plain = RunCli({"segment", image, "--gray", "200:255", "--measure", "holes_area,holes_count"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(Line(plain.out, 1), "0,8,16,2,2,3,8,1,1");
    EXPECT_EQ(Line(plain.out, 2), "1,13,24,8,2,3,13,2,2");
    const CliResult filled =
        RunCli({"segment", image, "--gray", "200:255", "--measure", "holes_area,holes_count", "--fill-holes"});
    ASSERT_EQ(filled.exitCode, 0) << filled.err;
    EXPECT_EQ(Line(filled.out, 1), "0,9,12,2,2,3,8,1,1");
    EXPECT_EQ(Line(filled.out, 2), "1,15,16,8,2,3,12,2,2");
    EXPECT_NE(filled.err.find("fill-holes (2 objects filled)"), std::string::npos) << filled.err;
}

TEST_F(CliMeasure, SummaryOfAHandCheckedImage)
{
    // Areas 1, 10 and 9 of 240 pixels; 2 um a pixel.
    const std::string image = Shapes(500000);
    const std::string header =
        "count,total_area,area_fraction,area_mean,area_median,area_stddev,area_min,area_max,"
        "equivalent_diameter_mean,equivalent_diameter_median,equivalent_diameter_stddev,equivalent_diameter_min,"
        "equivalent_diameter_max,total_area_um2,area_mean_um2,area_median_um2,area_stddev_um2,area_min_um2,"
        "area_max_um2,equivalent_diameter_mean_um,equivalent_diameter_median_um,equivalent_diameter_stddev_um,"
        "equivalent_diameter_min_um,equivalent_diameter_max_um\n";
    const std::string row = "3,20,0.083333,6.667,9.000,4.933,1.000,10.000,2.694,3.385,1.359,1.128,3.568,"
                            "80.000,26.667,36.000,19.732,4.000,40.000,5.388,6.770,2.718,2.257,7.136\n";
    const CliResult only = RunCli({"segment", image, "--gray", "180:255", "--summary-only"});
    ASSERT_EQ(only.exitCode, 0) << only.err;
    EXPECT_EQ(only.out, header + row);

    const CliResult rows = RunCli({"segment", image, "--gray", "180:255"});
    const CliResult with = RunCli({"segment", image, "--gray", "180:255", "--summary"});
    EXPECT_EQ(with.out, rows.out + "\n" + header + row);

    // Without objects the spreads are empty; without a resolution there are no um columns.
    const CliResult none = RunCli({"segment", Shapes(0), "--gray", "1:0", "--summary-only"});
    EXPECT_EQ(Line(none.out, 1), "0,0,0.000000,,,,,,,,,,");

    const CliResult json = RunCli({"segment", Shapes(0), "--gray", "180:255", "--summary-only", "--format", "json"});
    EXPECT_NE(json.out.find("\"summary\": {\"count\": 3, \"total_area\": 20, \"area_fraction\": 0.083333, "
                            "\"area\": {\"mean\": 6.667, \"median\": 9.000, \"stddev\": 4.933, \"min\": 1.000, "
                            "\"max\": 10.000}"),
              std::string::npos)
        << json.out;
}

// scikit-image's Otsu thresholds of its own photographs: 107 for coins, 122 for cell.
TEST_F(CliMeasure, AutomaticWindowOnRealPhotographs)
{
    const std::string data = std::string(std::getenv("TEST_SOURCE_DIR")) + "/tests/data/scikit-image/";
    struct Case {
        const char* file;
        const char* mode;
        const char* window;
        const char* leftOut;  // the second line on standard error, if any
    };
    // The dark coins' background and the cell are each one object above the default
    // area maximum of 10,000 pixels.
    const char* oneTooLarge = "1 object left out by the limits: 1 larger than the area maximum (10000)";
    for (const Case& c : {Case{"coins.png", "auto", "108:255 (Otsu threshold 107)", nullptr},
                          Case{"coins.png", "auto-dark", "0:107 (Otsu threshold 107)", oneTooLarge},
                          Case{"cell.png", "auto", "123:255 (Otsu threshold 122)", oneTooLarge}}) {
        const std::string path = data + c.file;
        const CliResult r = RunCli({"segment", path, "--gray", c.mode, "--summary-only"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, std::string("dimen-cli: gray window ") + c.window + " for " + path + "\n" +
                             (c.leftOut ? "dimen-cli: " + path + ": " + c.leftOut + "\n" : std::string()));
        // The window chosen is the one a user would give by hand.
        const std::string window = std::string(c.window).substr(0, std::string(c.window).find(' '));
        const CliResult byHand = RunCli({"segment", path, "--gray", window, "--summary-only"});
        EXPECT_EQ(r.out, byHand.out);
    }
    const CliResult json =
        RunCli({"segment", data + "coins.png", "--gray", "auto", "--format", "json", "--summary-only"});
    EXPECT_NE(json.out.find("\"gray_window\": {\"threshold\": 107, \"min\": 108, \"max\": 255}"), std::string::npos)
        << json.out;
}

TEST_F(CliMeasure, AutomaticWindowNeedsTwoGrayValues)
{
    const CliResult r = RunCli({"segment", Picture("black.bmp", 6, 4, {}), "--gray", "auto"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("fewer than two gray values"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// Files and a folder's images (by name), printed in that order whatever finishes
// first; an unreadable file is reported and passed over, and the exit code says so.
TEST_F(CliMeasure, SeveralImagesInInputOrder)
{
    std::filesystem::create_directory(dir_ + "/folder");
    // image k holds k separate pixels
    auto pixels = [](int k) {
        std::vector<std::pair<int32_t, int32_t>> p;
        for (int i = 0; i < k; ++i) p.push_back({1 + 2 * i, 1});
        return p;
    };
    const std::string c = Picture("folder/c.bmp", 12, 4, pixels(3));
    const std::string a = Picture("folder/a.bmp", 12, 4, pixels(1));
    const std::string b = Picture("folder/b.bmp", 12, 4, pixels(2));
    std::ofstream(dir_ + "/folder/notes.txt") << "not an image\n";
    const std::string broken = dir_ + "/broken.png";
    std::ofstream(broken) << "not an image either\n";
    const std::string first = Picture("first.bmp", 12, 4, pixels(4));

    const CliResult r = RunCli({"segment", first, broken, dir_ + "/folder", "--gray", "200:255", "--jobs", "3"});
    EXPECT_EQ(r.exitCode, 1);
    std::vector<std::string> files;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "file,index,area,perimeter,centre_x,centre_y,centre_row,outline_points,area_um2,perimeter_um");
    while (std::getline(lines, line)) {
        files.push_back(line.substr(0, line.find(',')));
        EXPECT_EQ(line.substr(line.size() - 2), ",,") << "no resolution, empty um cells";
    }
    const std::vector<std::string> expected{first, first, first, first, dir_ + "/folder/a.bmp", b, b, c, c, c};
    EXPECT_EQ(files, expected);
    EXPECT_EQ(r.err.find("dimen-cli: cannot read " + broken), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

    // One summary row per image, the unreadable one left out; the same with one job.
    const CliResult summary =
        RunCli({"segment", first, broken, dir_ + "/folder", "--gray", "200:255", "--summary-only"});
    EXPECT_EQ(summary.exitCode, 1);
    EXPECT_EQ(Line(summary.out, 1).substr(0, first.size() + 3), first + ",4,");
    EXPECT_EQ(Line(summary.out, 4).substr(0, c.size() + 3), c + ",3,");
    EXPECT_EQ(Line(summary.out, 5), "");
    const CliResult serial =
        RunCli({"segment", first, broken, dir_ + "/folder", "--gray", "200:255", "--summary-only", "--jobs", "1"});
    EXPECT_EQ(serial.out, summary.out);

    // JSON names the failed file with its error.
    const CliResult json = RunCli({"segment", broken, a, "--gray", "200:255", "--format", "json"});
    EXPECT_EQ(json.out.find("{\"images\": [\n  {\"file\": \"" + broken + "\", \"error\": \"cannot read"), 0u)
        << json.out;
}

// The bytes of a file's name from segment's JSON, one name a line in hex, as Python's
// strict json module reads the output: "file", or "file_bytes" where the name is no UTF-8.
std::string NamesFromJson(const std::string& jsonFile, const std::string& scriptFile)
{
    std::ofstream(scriptFile) << "import base64, json, sys\n"
                                 "with open(sys.argv[1], encoding='utf-8') as f:\n"
                                 "    images = json.load(f)['images']\n"
                                 "for image in images:\n"
                                 "    name = image['file'].encode('utf-8')\n"
                                 "    if 'file_bytes' in image:\n"
                                 "        assert '\\ufffd' in image['file']\n"
                                 "        name = base64.b64decode(image['file_bytes'], validate=True)\n"
                                 "    print(name.hex())\n";
    const CliResult python = RunProgram("/usr/bin/python3", {scriptFile, jsonFile});
    EXPECT_EQ(python.exitCode, 0) << python.err;
    return python.out;
}

std::string Hex(const std::string& bytes)
{
    std::string hex;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

// Names with bytes that are no UTF-8 and with control characters: the JSON is valid
// UTF-8 and gives each name back byte for byte; CSV and standard error show them escaped,
// each on its one line.
TEST_F(CliMeasure, AnyFileNameSurvivesTheJsonAndStaysOnItsLine)
{
    std::filesystem::create_directory(dir_ + "/names");
    const std::vector<std::string> names{"Latin1 caf\xe9.bmp", "line\nbreak.bmp", "plain.bmp", "r\xff.bmp",
                                         "tab\tand \xc3\xa9.bmp"};  // sorted by bytes
    std::string expected;
    for (const std::string& n : names) {
        Picture("names/" + n, 8, 4, {{1, 1}});
        expected += Hex(dir_ + "/names/" + n) + "\n";
    }
    const std::string json = dir_ + "/out.json";
    const CliResult r = RunCli({"segment", dir_ + "/names", "--gray", "200:255", "--format", "json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ofstream(json, std::ios::binary) << r.out;
    EXPECT_EQ(NamesFromJson(json, dir_ + "/names.py"), expected);
    EXPECT_NE(r.out.find("r\xef\xbf\xbd.bmp\", \"file_bytes\": \""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line\\u000abreak.bmp\", \"objects\""), std::string::npos) << r.out;

    const CliResult csv = RunCli({"segment", dir_ + "/names", "--gray", "200:255", "--summary-only"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::string cells[] = {"Latin1 caf\\xE9.bmp,", "line\\nbreak.bmp,", "plain.bmp,", "r\\xFF.bmp,",
                                 "tab\\tand \xc3\xa9.bmp,"};
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(Line(csv.out, k + 1).substr(0, dir_.size() + 7), dir_ + "/names/") << k;
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(Line(csv.out, k + 1).substr(dir_.size() + 7, std::string(cells[k]).size()), cells[k]) << k;
    EXPECT_EQ(Line(csv.out, 6), "");

    const CliResult note = RunCli({"segment", dir_ + "/names/" + names[1], "--gray", "auto"});
    EXPECT_EQ(note.exitCode, 0) << note.err;
    EXPECT_NE(note.err.find("for " + dir_ + "/names/line\\nbreak.bmp\n"), std::string::npos) << note.err;
}

// Entries of a folder that are no image files are inputs that fail, named with their
// reason, as they would on the command line; a folder without images says so.
TEST_F(CliMeasure, FolderEntriesThatAreNoFilesAreNamed)
{
    const std::string folder = dir_ + "/odd";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo((folder + "/fifo.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("nowhere.png", folder + "/dangling.png");
    std::filesystem::create_symlink("loop.png", folder + "/loop.png");
    std::filesystem::create_directory(folder + "/inner.png");  // folders inside are not searched
    const std::string good = Picture("odd/good.bmp", 8, 4, {{1, 1}});
    const std::string header =
        "file,index,area,perimeter,centre_x,centre_y,centre_row,outline_points,area_um2,perimeter_um\n";

    const CliResult r = RunCli({"segment", folder, "--gray", "200:255"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, header + good + ",0,1,4,1,1,2,1,,\n");
    const std::vector<std::string> expected{
        "dimen-cli: cannot read " + folder + "/dangling.png: Cannot open the file: No such file or directory.",
        "dimen-cli: cannot read " + folder + "/fifo.png: The path is not a regular file.",
        "dimen-cli: cannot read " + folder + "/loop.png: Cannot open the file: Too many levels of symbolic links.",
    };
    EXPECT_EQ(Lines(r.err), expected);
    // The same names given one by one fail alike.
    const CliResult named =
        RunCli({"segment", folder + "/dangling.png", folder + "/fifo.png", folder + "/loop.png", "--gray", "200:255"});
    EXPECT_EQ(named.exitCode, 1);
    EXPECT_EQ(Lines(named.err), expected);

    std::filesystem::remove(good);
    const CliResult json = RunCli({"segment", folder, "--format", "json"});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 5) << json.out;  // an entry each

    std::filesystem::create_directory(dir_ + "/empty");
    std::ofstream(dir_ + "/empty/notes.txt") << "no image\n";
    const CliResult empty = RunCli({"segment", dir_ + "/empty"});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, header);
    EXPECT_EQ(empty.err, "dimen-cli: folder " + dir_ + "/empty holds no image files\n");
}

// One job loads each image where its last image was: whatever that one held, each
// image's rows are those it gives alone. The sizes go up and down, so that the next
// image fits in the last one's block, fills it exactly or needs a larger one.
TEST_F(CliMeasure, OneJobGivesEachImageItsOwnRows)
{
    struct Step {
        const char* name;
        int32_t width, height, step;  // white pixels on every step-th column and row
    };
    const Step steps[] = {{"a", 41, 23, 2}, {"b", 13, 5, 4}, {"c", 13, 5, 3}, {"d", 41, 23, 5}, {"e", 64, 40, 3}};
    std::vector<std::string> args{"segment"}, alone;
    for (const Step& s : steps) {
        std::vector<std::pair<int32_t, int32_t>> white;
        for (int32_t y = 0; y < s.height; y += s.step)
            for (int32_t x = 0; x < s.width; x += s.step) white.push_back({x, y});
        const std::string folder = dir_ + "/" + s.name;
        std::filesystem::create_directory(folder);
        Picture(std::string(s.name) + "/image.bmp", s.width, s.height, white);
        args.push_back(folder);
        // A folder of one image is a batch of its own: the same columns, a fresh block.
        const CliResult one = RunCli({"segment", folder, "--gray", "200:255", "--measure", "all"});
        ASSERT_EQ(one.exitCode, 0) << one.err;
        alone.push_back(one.out.substr(one.out.find('\n') + 1));
    }
    for (const char* more : {"--gray", "200:255", "--measure", "all", "--jobs", "1"}) args.push_back(more);
    const CliResult together = RunCli(args);
    ASSERT_EQ(together.exitCode, 0) << together.err;
    std::string expected = together.out.substr(0, together.out.find('\n') + 1);
    for (const std::string& rows : alone) expected += rows;
    EXPECT_EQ(together.out, expected);
    EXPECT_GT(std::count(together.out.begin(), together.out.end(), '\n'), 300);
}

// The rows of an image of many objects are made a few thousand at a time, each stretch
// measuring its own objects: every row keeps its own object's measures across the
// stretches' borders, and a batch writes the same entries as the image alone.
TEST_F(CliMeasure, ManyObjectsKeepTheirMeasuresAcrossStretches)
{
    // 130 × 40 single pixels, each its own object, whose box is that pixel: bbox_x and
    // bbox_y equal centre_x and centre_y in every row.
    std::vector<std::pair<int32_t, int32_t>> white;
    for (int32_t y = 0; y < 80; y += 2)
        for (int32_t x = 0; x < 260; x += 2) white.push_back({x, y});
    std::filesystem::create_directory(dir_ + "/many");
    const std::string image = Picture("many/pixels.bmp", 260, 80, white);

    const CliResult batch = RunCli({"segment", dir_ + "/many", "--gray", "200:255", "--measure", "all"});
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    std::istringstream lines(batch.out);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> header;
    for (std::istringstream fields(line); std::getline(fields, line, ',');) header.push_back(line);
    auto column = [&](const std::string& name) {
        return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const size_t index = column("index"), cx = column("centre_x"), cy = column("centre_y");
    const size_t bx = column("bbox_x"), by = column("bbox_y");
    ASSERT_LT(by, header.size());
    size_t rows = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        for (std::istringstream fields(line); std::getline(fields, line, ',');) cells.push_back(line);
        ASSERT_EQ(cells.size(), header.size());
        EXPECT_EQ(cells[index], std::to_string(rows));
        EXPECT_EQ(cells[bx], cells[cx]) << "row " << rows;
        EXPECT_EQ(cells[by], cells[cy]) << "row " << rows;
        ++rows;
    }
    EXPECT_EQ(rows, white.size());

    // JSON: a folder of this one image against the image alone (written as it goes).
    const std::vector<std::string> json{"--gray", "200:255", "--measure", "all", "--format", "json", "--summary"};
    std::vector<std::string> folder{"segment", dir_ + "/many"}, alone{"segment", image};
    folder.insert(folder.end(), json.begin(), json.end());
    alone.insert(alone.end(), json.begin(), json.end());
    const CliResult together = RunCli(folder), single = RunCli(alone);
    ASSERT_EQ(single.exitCode, 0) << single.err;
    EXPECT_EQ(together.out, single.out);
    EXPECT_NE(single.out.find("\"index\": 5199, "), std::string::npos);
}

// Runs dimen-cli with standard error on a terminal and returns what the terminal got.
std::string TerminalStderr(const std::vector<std::string>& args)
{
    const std::string dir = std::getenv("TEST_BINARY_DIR") ? std::getenv("TEST_BINARY_DIR") : ".";
    const std::string program = dir + "/bin/dimen-cli";
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    return got;
}

TEST_F(CliMeasure, ProgressOnlyOnATerminal)
{
    const std::string a = Picture("a.bmp", 8, 4, {{1, 1}}), b = Picture("b.bmp", 8, 4, {{2, 2}});
    const CliResult piped = RunCli({"segment", a, b, "--gray", "200:255"});
    EXPECT_EQ(piped.err, "");
    const std::string terminal = TerminalStderr({"segment", a, b, "--gray", "200:255"});
    EXPECT_NE(terminal.find("2/2 images"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("images/s"), std::string::npos) << terminal;
}

}  // namespace
