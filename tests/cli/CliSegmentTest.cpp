// SPDX-License-Identifier: MIT
// dimen-cli segment on images written here, on the sample image, and with bad input.

#include "ImageLib.h"
#include "shared/U16Text.h"
#include "shared/DibHeader.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <fstream>

namespace {

// 20 × 12, black, with (y from the top) a 3 × 3 white square at x 2–4, y 2–4; a white 2 × 5
// rectangle at x 10–11, y 5–9; a pixel of gray exactly 200 at (16, 10); a pixel of (128, 128, 128),
// whose gray value is just below 128, at (17, 1). Written as a BMP file into `dir`.
std::string ShapesImage(const TempDir& dir, int32_t xPelsPerMeter)
{
    TestBitmap bitmap(20, 12);
    // FillRect takes the left and top corner, then width and height: 2, 2, 3, 3 covers x and y
    // from 2 to 4.
    bitmap.SetResolution(xPelsPerMeter, xPelsPerMeter)
        .FillRect(2, 2, 3, 3, 0xFFFFFF)
        .FillRect(10, 5, 2, 5, 0xFFFFFF)
        .Set(16, 10, GrayRgb(200))
        .Set(17, 1, GrayRgb(128));
    // The resolution in the name keeps calibrated and uncalibrated copies apart in one folder.
    const std::string path = dir.File("shapes-" + std::to_string(xPelsPerMeter) + ".bmp");
    EXPECT_TRUE(bitmap.WriteBmp(path));
    return path;
}

// 1200 × 1000 black: 1.2 megapixels.
std::string BigImage(const TempDir& dir)
{
    const std::string path = dir.File("big.bmp");
    EXPECT_TRUE(TestBitmap(1200, 1000).WriteBmp(path));
    return path;
}

}  // namespace

TEST(CliSegment, ARaisedImageLimitLetsTheImageIn)
{
    const TempDir dir;
    // The image has 1.2 megapixels, so it passes a limit of 2. The row image_over_the_limit below
    // sends the same image against a limit of 1.
    const CliResult r = RunCli({"segment", BigImage(dir), "--max-image-megapixels", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Bottom-most first: the pixel (lowest row 1), the rectangle (row 2), the square (row 7).
// 500000 pixels per metre: 2 um a pixel, 4 um² a pixel's area.
TEST(CliSegment, ShapesWithTheirValuesInListOrder)
{
    const TempDir dir;
    const CliResult r = RunCli({"segment", ShapesImage(dir, 500000), "--gray", "180:255"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // centre_y counts from the top and centre_row from the bottom, so they add up to 11 in this
    // 12-row image. The rectangle spans x 10 to 11, and its middle 10.5 is listed as 11. Its
    // perimeter is 2 × (2 + 5) = 14, and at two pixels wide all 10 of its pixels are outline; the
    // square has one inner pixel, so 8 of 9. Its 9 pixels make 36 um² and its perimeter of 12
    // makes 24 um.
    EXPECT_EQ(r.out, "index,area,perimeter,centre_x,centre_y,centre_row,outline_points,area_um2,perimeter_um\n"
                     "0,1,4,16,10,1,1,4.000,8.000\n"
                     "1,10,14,11,7,4,10,40.000,28.000\n"
                     "2,9,12,3,3,8,8,36.000,24.000\n");
    EXPECT_EQ(r.err, "");
}

TEST(CliSegment, OptionsChangeWindowLimitsAndFormat)
{
    const TempDir dir;
    const std::string uncalibrated = ShapesImage(dir, 0);
    // no resolution: no micrometre columns; the area limits keep 9 and 10
    CliResult r = RunCli({"segment", uncalibrated, "--area=9:10"});
    EXPECT_EQ(r.exitCode, 0);
    // Both ends of a range belong to it, so areas 9 and 10 stay and the single pixel goes. Indices
    // are given after this filtering: the rectangle, 1 in the test above, is 0 here.
    EXPECT_EQ(r.out, "index,area,perimeter,centre_x,centre_y,centre_row,outline_points\n"
                     "0,10,14,11,7,4,10\n"
                     "1,9,12,3,3,8,8\n");
    // 128 gray stays out of 128:255; the perimeter limit 4:4 keeps the single pixel only
    r = RunCli({"segment", uncalibrated, "--gray", "128:255", "--perimeter", "4:4", "--outline"});
    // An outline point holds a comma itself, so the field is quoted to stay one CSV column. Its y
    // counts from the top, as centre_y does.
    EXPECT_EQ(r.out, "index,area,perimeter,centre_x,centre_y,centre_row,outline_points,outline\n"
                     "0,1,4,16,10,1,1,\"16,10\"\n");
    // One above the gray of the single pixel, so just the two white shapes are left.
    r = RunCli({"segment", uncalibrated, "--gray", "201:255", "--format", "json"});
    EXPECT_EQ(r.out, "[\n  {\"index\": 0, \"area\": 10, \"perimeter\": 14, \"centre_x\": 11, \"centre_y\": 7, "
                     "\"centre_row\": 4, \"outline_points\": 10},\n"
                     "  {\"index\": 1, \"area\": 9, \"perimeter\": 12, \"centre_x\": 3, \"centre_y\": 3, "
                     "\"centre_row\": 8, \"outline_points\": 8}\n]\n");
    r = RunCli({"segment", uncalibrated, "--gray", "1:0", "--format", "json"});  // inverted: no objects
    // Without objects the output is still a valid JSON array, and not empty text.
    EXPECT_EQ(r.out, "[]\n");
}

TEST(CliSegment, DecimalPointWhateverTheLocale)
{
    const TempDir dir;
    const std::string image = ShapesImage(dir, 500000);
    const CliResult c = RunCli({"segment", image});
    // The variables go to this run only; the one before keeps the environment of the test.
    const CliResult de = RunCli({"segment", image}, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"});
    EXPECT_EQ(de.exitCode, 0);
    EXPECT_EQ(de.out, c.out);
    // Equal output alone would also hold if both runs wrote a comma, so the rectangle's area, 10
    // pixels of 4 um², is looked up with its point.
    EXPECT_NE(de.out.find("40.000"), std::string::npos);
}

// The sample: 0.5 um a pixel, and every pixel of the default window belongs to one listed object.
TEST(CliSegment, SampleImageAgreesWithItsPixels)
{
    // TEST_SOURCE_DIR must be set when the tests run: getenv gives null otherwise, and a
    // std::string can't be built from that.
    const std::string sample = std::string(std::getenv("TEST_SOURCE_DIR")) + "/samples/particles.png";
    // The limits are wide enough to drop nothing, or the sum of the areas could not be compared
    // with the pixel count below.
    const CliResult r =
        RunCli({"segment", sample, "--gray", "180:255", "--area", "0:100000000", "--perimeter", "0:100000000"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // Pixels in the window, counted straight from the loaded bitmap.
    char16_t error[256];
    void* block = ImageLib_Load(U16FromUtf8(sample).c_str(), error, 256);
    ASSERT_NE(block, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(block);
    const DibHeader h = DibHeader::Read(bytes);
    ASSERT_EQ(h.bitCount, 24);
    // 2000000 pixels per metre are 0.5 um a pixel, which the factors 0.5 and 0.25 below rest on.
    EXPECT_EQ(h.xPelsPerMeter, 2000000);
    const int64_t stride = DibStride(24, h.width);
    int64_t inWindow = 0;
    for (int32_t row = 0; row < h.height; ++row)
        for (int32_t x = 0; x < h.width; ++x) {
            // The row here is the stored one, counted from the bottom; for a plain count the
            // direction makes no difference. The 40 skips the header.
            const uint8_t* p = bytes + 40 + row * stride + 3 * x;
            // The bytes are blue, green, red, so p[2] carries the weight of red. Keep the order of
            // the additions: doubles may round differently in another one and move a pixel over
            // the edge of the window.
            const double gray = (0.3 * p[2] + 0.59 * p[1]) + 0.11 * p[0];
            if (gray >= 180 && gray <= 255) ++inWindow;
        }
    std::free(block);

    std::istringstream lines(r.out);
    std::string line;
    // The heading is taken off first, so the loop below sees records only.
    std::getline(lines, line);
    EXPECT_EQ(line, "index,area,perimeter,centre_x,centre_y,centre_row,outline_points,area_um2,perimeter_um");
    int64_t areaSum = 0;
    int count = 0;
    while (std::getline(lines, line)) {
        int index, area, perimeter, cx, cy, row;
        long outline;
        double areaUm, perimeterUm;
        // All nine fields must be read before they are used; a shorter line would leave some
        // variables unset, so the test stops there.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,%d,%d,%d,%d,%ld,%lf,%lf", &index, &area, &perimeter, &cx, &cy, &row,
                              &outline, &areaUm, &perimeterUm),
                  9)
            << line;
        // Checks that the indices run 0, 1, 2 without a gap, and counts the objects for the limits
        // at the end.
        EXPECT_EQ(index, count++);
        // The same centre, once from the top and once from the bottom row.
        EXPECT_EQ(cy, h.height - 1 - row);
        EXPECT_DOUBLE_EQ(areaUm, area * 0.25);
        EXPECT_DOUBLE_EQ(perimeterUm, perimeter * 0.5);
        // An outline consists of pixels of its object, so it can't have more points than the
        // object has pixels.
        EXPECT_LE(outline, area);
        areaSum += area;
    }
    // A window pixel missing from the list, or one counted in two objects, would part the two
    // sums.
    EXPECT_EQ(areaSum, inWindow);
    // about eighty particles, three touching pairs among them
    EXPECT_GE(count, 60);
    EXPECT_LE(count, 90);
}

// One row of the table below. SHAPES, BIG, FIFO and TEXTFILE in args stand for files which the
// test makes when it runs, since the table is built before there is a folder to put them in.
struct BadInput {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* message;  // part of the one stderr line
};
// gtest finds this overload by the type's namespace and uses it to show the parameter; without it
// a failure would print the raw bytes of the struct.
void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

class CliBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(CliBadInput, OneClearLineAndTheExitCode)
{
    const BadInput& c = GetParam();
    const TempDir dir;
    // A copy, since the parameter is const and its placeholders are to be replaced.
    std::vector<std::string> args = c.args;
    // Only an argument that equals a placeholder as a whole is replaced; options and values pass
    // through as they are.
    for (std::string& a : args)
        if (a == "SHAPES") a = ShapesImage(dir, 0);
        else if (a == "BIG") a = BigImage(dir);
        else if (a == "FIFO") {
            // Nobody opens the other end of this pipe. An ordinary open for reading would wait for
            // a writer for ever, so the program has to look at the kind of file first.
            a = dir.File("pipe.png");
            ::mkfifo(a.c_str(), 0600);
        } else if (a == "TEXTFILE") {
            // The extension says PNG but the content is text, so the failure must come from
            // reading the content.
            a = dir.File("cli-not-an-image-file.png");
            std::ofstream(a) << "this is not an image\n";
        }
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    // Stdout stays empty on errors, so a caller reading the list never takes a message for data.
    EXPECT_EQ(r.out, "");
    // Must come before the next check: with empty text find() gives npos and size() − 1 wraps
    // round to the same value, so that check would pass.
    ASSERT_FALSE(r.err.empty());
    // The first line break is also the last character, which means exactly one complete line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

// Code 1 stands for a well-formed command whose image can't be used, code 2 for a wrong command
// line. 4294967296 is 2^32, one more than 32 bits hold. The row with control characters shows that
// a value is quoted on one line: its line break becomes a blank, ESC becomes \x1B and the tab
// \x09; bytes that are no UTF-8 are written the same way. Names become part of the test names, so
// they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliBadInput,
    ::testing::Values(BadInput{"missing_file", {"segment", "/nonexistent/none.png"}, 1, "/nonexistent/none.png"},
                      BadInput{"not_an_image", {"segment", "TEXTFILE"}, 1, "cli-not-an-image-"},
                      BadInput{"range_without_colon", {"segment", "SHAPES", "--gray", "200"}, 2, "--gray"},
                      BadInput{"range_not_numbers", {"segment", "SHAPES", "--area", "a:b"}, 2, "--area"},
                      BadInput{"range_too_big", {"segment", "SHAPES", "--perimeter", "0:4294967296"}, 2, "--perimeter"},
                      BadInput{"range_missing_value", {"segment", "SHAPES", "--gray"}, 2, "--gray"},
                      BadInput{"unknown_option", {"segment", "SHAPES", "--colour"}, 2, "--colour"},
                      BadInput{"bad_format", {"segment", "SHAPES", "--format", "xml"}, 2, "xml"},
                      BadInput{"no_image", {"segment"}, 2, "image"},
                      BadInput{
                          "unknown_measure", {"segment", "SHAPES", "--measure", "feret_max,roundness"}, 2, "roundness"},
                      BadInput{"all_and_an_unknown_measure",
                               {"segment", "SHAPES", "--measure", "all,foo"},
                               2,
                               "--measure: unknown measure 'foo'"},
                      BadInput{"measure_given_twice",
                               {"segment", "SHAPES", "--measure", "solidity,all,solidity"},
                               2,
                               "measure 'solidity' given twice"},
                      BadInput{"control_characters_in_a_value",
                               {"segment", "SHAPES", "--format", "x\x1b[2J\ny\tz"},
                               2,
                               "not 'x\\x1B[2J y\\x09z'\n"},
                      BadInput{"command_that_is_no_utf8", {"m\xffx\xc3"}, 2, "command 'm\\xFFx\\xC3'"},
                      BadInput{"no_jobs", {"segment", "SHAPES", "--jobs", "0"}, 2, "--jobs"},
                      BadInput{"both_summaries", {"segment", "SHAPES", "--summary", "--summary-only"}, 2, "--summary"},
                      BadInput{"gray_neither_window_nor_auto", {"segment", "SHAPES", "--gray", "automatic"}, 2, "auto"},
                      BadInput{"unknown_command", {"measure"}, 2, "measure"},
                      BadInput{"image_over_the_limit",
                               {"segment", "BIG", "--max-image-megapixels", "1"},
                               1,
                               "more than the limit of 1 megapixels. Raise the limit with --max-image-megapixels."},
                      BadInput{"limit_not_a_number", {"new", "BIG", "--max-image-megapixels", "many"}, 2, "'many'"},
                      BadInput{"limit_too_high", {"tangents", "BIG", "--max-image-megapixels=2001"}, 2, "1 to 2000"},
                      BadInput{"pipe_as_image", {"chain", "FIFO", "--point", "1,1"}, 1, "not a regular file"},
                      BadInput{"no_command", {}, 2, "no command"},
                      BadInput{"no_threads", {"--threads", "0", "segment", "SHAPES"}, 2, "1 to 1024, not '0'"},
                      BadInput{"threads_not_a_number", {"--threads=some", "segment", "SHAPES"}, 2, "'some'"},
                      BadInput{"threads_without_value", {"--threads"}, 2, "--threads needs a value"},
                      BadInput{"threads_without_command", {"--threads", "2"}, 2, "no command"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliHelp, DocumentsEveryOptionAndTheVersion)
{
    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"segment", "--gray", "--area", "--perimeter", "--format", "--outline",
                               "--max-image-megapixels", "--version", "area_um2", "perimeter_um", "centre_y"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const CliResult version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this is a prefix test that leaves
    // the version number open.
    EXPECT_EQ(version.out.rfind("dimen-cli ", 0), 0u);
    // Help after a command succeeds though no image is given, which without --help is the error
    // no_image.
    EXPECT_EQ(RunCli({"segment", "--help"}).exitCode, 0);
}

// The number of threads changes nothing in what is found: the sample on one, two and
// many threads, before the command in both spellings.
TEST(CliSegment, AnyNumberOfThreadsGivesTheSameObjects)
{
    const std::string sample = std::string(std::getenv("TEST_SOURCE_DIR")) + "/samples/particles.png";
    // Run without --threads, as the reference for the others.
    const CliResult all = RunCli({"segment", sample, "--outline"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    for (const std::vector<std::string>& threads :
         {std::vector<std::string>{"--threads", "1"}, {"--threads=2"}, {"--threads", "64"}}) {
        // The thread option comes first and the command is appended, since it belongs before the
        // command.
        std::vector<std::string> args = threads;
        for (const char* a : {"segment", sample.c_str(), "--outline"}) args.push_back(a);
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << threads[0] << ": " << r.err;
        // The whole text is compared, so the order of the objects and of their outline points may
        // not depend on the threads either.
        EXPECT_EQ(r.out, all.out) << threads[0];
    }
    EXPECT_NE(RunCli({"--help"}).out.find("--threads N"), std::string::npos);
}

#ifndef DIMEN_SANITIZED_BUILD
// Under address-space limits from too small to enough: a run either prints every object
// or fails with one line and exit code 1, never a crash or a list left short; a limit that
// lets the image in but not its objects says so.
TEST(CliSegment, RunningOutOfMemoryIsAnError)
{
    const TempDir dir;
    // Noise cut at gray 128 falls into very many small objects. The image alone takes 36 MB at 24
    // bits a pixel, and the objects need memory on top of that.
    const TestBitmap noise = GrayNoise(4000, 3000, 99);
    const std::string image = dir.File("noise.bmp");
    ASSERT_TRUE(noise.WriteBmp(image));
    // The complete list, made without a limit; a limited run that succeeds must match it.
    const CliResult full = RunCli({"segment", image, "--gray", "128:255"});
    ASSERT_EQ(full.exitCode, 0) << full.err;
    int outOfMemory = 0;
    for (int megabytes : {120, 160, 200, 250, 300, 400, 600, 1000}) {
        // The first argument after the script becomes $0, here the program, and the rest become
        // "$@", so paths need no quoting. ulimit -v counts in KiB, hence the 1024: 120 gives
        // 122880. With exec the program takes the shell's place, so the exit code is its own.
        const ProgramResult r =
            RunProgram("/bin/sh", {"-c", "ulimit -v " + std::to_string(megabytes * 1024) + " && exec \"$0\" \"$@\"",
                                   std::string(std::getenv("TEST_BINARY_DIR")) + "/bin/dimen-cli", "segment", image,
                                   "--gray", "128:255"});
        if (r.exitCode == 0) {
            EXPECT_EQ(r.out, full.out) << megabytes << " MB";
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << megabytes << " MB: " << r.err;
        // A run that fails may not have printed the beginning of the list.
        EXPECT_EQ(r.out, "") << megabytes << " MB";
        // The address space may also leave no room for the pool's threads, which is said
        // and costs nothing else.
        std::vector<std::string> lines = Lines(r.err);
        if (!lines.empty() && lines[0].find("the system gives no more threads") != std::string::npos)
            lines.erase(lines.begin());
        EXPECT_EQ(lines.size(), 1u) << r.err;
        // Adds 1 when the message is exactly this one. A limit too small for an earlier step gives
        // another line, which is accepted but not counted.
        outOfMemory += lines == std::vector<std::string>{"dimen-cli: not enough memory for the objects of " + image};
    }
    // At least one limit must hold the image but not its objects. If the program's need for memory
    // changes, the steps above may have to be moved to hit that range again.
    EXPECT_GT(outOfMemory, 0);
}
#endif
