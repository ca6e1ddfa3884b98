// SPDX-License-Identifier: MIT
// dimen-cli tangents and chain, run as a program on small images written here.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The output gives centre rows from the bottom, so y from the top becomes 79 − y: 40 turns into 39
// and 15 into 64.
constexpr int kWidth = 100;
constexpr int kHeight = 80;

// A black 24-bit BMP with white discs of radius 6 centred at (25, 40), (70, 40)
// and (70, 15), x from the left and y from the top row, written into `dir`.
std::string WriteImage(const TempDir& dir, const std::string& name, int32_t xPelsPerMeter)
{
    TestBitmap bitmap(kWidth, kHeight);
    bitmap.SetResolution(xPelsPerMeter, xPelsPerMeter);
    const int centres[3][2] = {{25, 40}, {70, 40}, {70, 15}};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (const auto& c : centres) {
                const int dx = x - c[0];
                const int dy = y - c[1];
                // Pixels at a distance of exactly 6 belong to the disc, so it is 13 pixels across.
                // The lowest pixel of a disc at y 40 is at y 46, which is row 33.
                if (dx * dx + dy * dy <= 36) bitmap.Set(x, y, 0xFFFFFF);
            }
    const std::string path = dir.File(name);
    EXPECT_TRUE(bitmap.WriteBmp(path));
    return path;
}

// Turns each line into the integers at its start. Reading stops at the first field that is no
// integer, so a malformed line gives a shorter record, which the size check of the caller notices.
std::vector<std::vector<int>> Records(const std::string& out)
{
    std::vector<std::vector<int>> records;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<int> r;
        for (int v; fields >> v;) r.push_back(v);
        records.push_back(r);
    }
    return records;
}

TEST(TangentsCommand, PrintsTheFourTangentsOfTwoDiscs)
{
    const TempDir dir;
    const std::string image = WriteImage(dir, "discs.bmp", 0);
    // Objects are numbered from the bottom up: the two discs at y 40 are 0 and 1, the upper one is
    // 2 and takes no part here.
    const CliResult run = RunCli({"tangents", image, "--pair", "0", "1"});
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::vector<int>> records = Records(run.out);
    // Fatal, because records[0] is read further down.
    ASSERT_EQ(records.size(), 4u);
    int outer = 0;
    for (const std::vector<int>& r : records) {
        // A record holds the two centres, the tangent's two points, a flag that is 1 for an outer
        // tangent, and the two indices.
        ASSERT_EQ(r.size(), 11u);
        // Centres (25, row 39) and (70, row 39); indices 0 and 1.
        EXPECT_EQ(std::vector<int>(r.begin(), r.begin() + 4), (std::vector<int>{25, 39, 70, 39}));
        EXPECT_EQ(r[9], 0);
        EXPECT_EQ(r[10], 1);
        // Adding up the flags counts the outer tangents: two of the four, so the other two are the
        // inner ones that cross between the discs.
        outer += r[8];
    }
    EXPECT_EQ(outer, 2);
    // The first outline point of the left disc, its bottom pixel, lies on the
    // bottom outer tangent, row 33, which touches the right disc's bottom pixel.
    EXPECT_EQ(records[0], (std::vector<int>{25, 39, 70, 39, 25, 33, 70, 33, 1, 0, 1}));
    // The same pair the other way round gives the same lines from the other side.
    const CliResult reversed = RunCli({"tangents", image, "--pair=1,0"});
    ASSERT_EQ(reversed.exitCode, 0);
    // Just the number of lines is compared, as their order and direction may differ from the first
    // run.
    EXPECT_EQ(Records(reversed.out).size(), 4u);
}

// The pair is a list because both spellings occur in the table: two arguments, or one with a
// comma.
struct NoRecordCase {
    const char* name;
    std::vector<std::string> pair;  // the arguments after --pair
};
void PrintTo(const NoRecordCase& row, std::ostream* os) { *os << row.name; }
class TangentsWithoutRecords : public testing::TestWithParam<NoRecordCase> {};

TEST_P(TangentsWithoutRecords, PrintNothingAndSucceed)
{
    const TempDir dir;
    std::vector<std::string> args = {"tangents", WriteImage(dir, "discs.bmp", 0), "--pair"};
    args.insert(args.end(), GetParam().pair.begin(), GetParam().pair.end());
    const CliResult run = RunCli(args);
    // A pair without tangents is a valid question with an empty answer, so it is neither an error
    // nor worth a message.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.empty());
}

// The image has three discs, 0 to 2, so 3 is the first index beyond the list. "-1" must be read as
// a value of --pair and not as an option.
INSTANTIATE_TEST_SUITE_P(Cases, TangentsWithoutRecords,
                         testing::Values(NoRecordCase{"SameObject", {"1", "1"}}, NoRecordCase{"Negative", {"-1", "0"}},
                                         NoRecordCase{"BeyondTheList", {"0", "3"}}, NoRecordCase{"FarBeyond", {"7,9"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChainCommand, PrintsElementsLengthsAndAnglesAsLabelled)
{
    const TempDir dir;
    // 10000 pixels per metre make a pixel 0.1 mm wide.
    const std::string image = WriteImage(dir, "calibrated.bmp", 10000);
    // Left disc twice (one element), the background (dropped), right disc, top disc.
    const CliResult run = RunCli({"chain", image, "--point", "25,40", "--point", "27,41", "--point", "50,60", "--point",
                                  "72,38", "--point", "70,15", "--unit", "mm"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // An element line gives index, centre and the point asked for. The left disc keeps its first
    // point, so 27,41 leaves no trace. The centres are 45 and 25 pixels apart, 4.50 and 2.50 mm.
    // At element 1 one arm runs level to the left and the other straight up, hence 90 degrees.
    EXPECT_EQ(run.out, "element 0 25 40 25 40\n"
                       "element 1 70 40 72 38\n"
                       "element 2 70 15 70 15\n"
                       "length 0 4.50mm\n"
                       "length 1 2.50mm\n"
                       "angle 1 90.000\n");
}

// One row for ChainUnits: the resolution goes into the image, the options follow the points, and
// the environment is set for that run only.
struct UnitCase {
    const char* name;
    int32_t xPelsPerMeter;
    std::vector<std::string> options;
    std::vector<std::string> environment;
    const char* length;
};
void PrintTo(const UnitCase& row, std::ostream* os) { *os << row.name; }
class ChainUnits : public testing::TestWithParam<UnitCase> {};

TEST_P(ChainUnits, LabelTheLengthInTheChosenUnit)
{
    const UnitCase& c = GetParam();
    const TempDir dir;
    // The two discs lie at the same height, 45 pixels apart, in each row, so only the label of the
    // length can differ.
    std::vector<std::string> args = {
        "chain", WriteImage(dir, "image.bmp", c.xPelsPerMeter), "--point", "25,40", "--point", "70,40"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult run = RunCli(args, c.environment);
    ASSERT_EQ(run.exitCode, 0);
    // The whole output is compared: two points make one length and no angle line.
    EXPECT_EQ(run.out, "element 0 25 40 25 40\nelement 1 70 40 70 40\nlength 0 " + std::string(c.length) + "\n");
}

// 45 pixels of 100 um are 4500 um, 0.45 cm or 0.0045 m, which two decimals show as 0.00. Without a
// resolution the unit asked for gives way to pixels. The German locale must not bring in a decimal
// comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainUnits,
    testing::Values(UnitCase{"Pixels", 0, {"--unit", "cm"}, {}, "45.00px"},
                    UnitCase{"DefaultMicrometres", 10000, {}, {}, "4500.00um"},
                    UnitCase{"Centimetres", 10000, {"--unit", "cm"}, {}, "0.45cm"},
                    UnitCase{"Metres", 10000, {"--unit=m"}, {}, "0.00m"},
                    UnitCase{
                        "GermanLocale", 10000, {"--unit", "mm"}, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"}, "4.50mm"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadInputCase {
    const char* name;
    std::vector<std::string> arguments;  // IMAGE stands for a readable image
    int exitCode;
};
void PrintTo(const BadInputCase& row, std::ostream* os) { *os << row.name; }
class BadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, GivesOneLineAndTheExitCode)
{
    const TempDir dir;
    // Copied so that IMAGE can be replaced by the path of a file in this test's own folder.
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& a : arguments)
        if (a == "IMAGE") a = WriteImage(dir, "bad.bmp", 0);
    const CliResult run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> errLines = Lines(run.err);
    // Fatal, so that errLines[0] below exists.
    ASSERT_EQ(errLines.size(), 1u);
    EXPECT_EQ(errLines[0].rfind("dimen-cli: ", 0), 0u) << errLines[0];
}

// The two unreadable images give 1, as their command lines are correct; the other rows are usage
// errors and give 2. "--points" checks that a longer name is not taken for --point.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    testing::Values(
        BadInputCase{"TangentsUnknownOption", {"tangents", "IMAGE", "--pair", "0", "1", "--colour", "red"}, 2},
        BadInputCase{"TangentsNoPair", {"tangents", "IMAGE"}, 2},
        BadInputCase{"TangentsPairMissingSecond", {"tangents", "IMAGE", "--pair", "0"}, 2},
        BadInputCase{"TangentsPairNotNumbers", {"tangents", "IMAGE", "--pair", "a", "b"}, 2},
        BadInputCase{"TangentsNoImage", {"tangents", "--pair", "0", "1"}, 2},
        BadInputCase{"TangentsUnreadableImage", {"tangents", "/nonexistent/x.bmp", "--pair", "0", "1"}, 1},
        BadInputCase{"ChainMalformedPoint", {"chain", "IMAGE", "--point", "3;4"}, 2},
        BadInputCase{"ChainPointNotNumbers", {"chain", "IMAGE", "--point", "3,x"}, 2},
        BadInputCase{"ChainPointMissing", {"chain", "IMAGE", "--point"}, 2},
        BadInputCase{"ChainUnknownUnit", {"chain", "IMAGE", "--point", "3,4", "--unit", "km"}, 2},
        BadInputCase{"ChainUnknownOption", {"chain", "IMAGE", "--points", "3,4"}, 2},
        BadInputCase{"ChainUnreadableImage", {"chain", "/nonexistent/x.bmp", "--point", "3,4"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
