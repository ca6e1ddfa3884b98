// SPDX-License-Identifier: MIT
// dimen-host's image limit: parsed as a whole number of megapixels, and named in the message when
// an image is refused for it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "HostOptions.h"
#include "ImageLib.h"

namespace {

// Checks how dimen-host reads its command line and how it refuses an image that is too large. Most
// tests call ParseHostOptions directly with a hand-built argv and look at the options it fills in
// or at the error text, which must name the option at fault. One test instead starts the built
// program through the shell and reads its exit status and error output.
struct LimitCase {
    const char* name;
    const char* value;
    bool accepted;
    // Compared only when the value is accepted. A megapixel counts as 1,000,000 pixels, so "2000"
    // gives 2,000,000,000.
    uint64_t pixels;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class HostImageLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(HostImageLimit, IsParsed)
{
    const LimitCase& c = GetParam();
    // Arrays and not literals, because argv holds pointers to writable characters; value is copied
    // into a string for the same reason.
    char program[] = "dimen-host", option[] = "--max-image-megapixels", image[] = "a.png";
    std::string value = c.value;
    char* argv[] = {program, option, value.data(), image};
    HostOptions options;
    std::string error;
    EXPECT_EQ(ParseHostOptions(4, argv, options, error), c.accepted) << error;
    if (c.accepted) EXPECT_EQ(options.maxImagePixels, c.pixels);
    else EXPECT_NE(error.find("--max-image-megapixels"), std::string::npos) << error;
}

// 2000 and 2001 lie on either side of the upper bound, 1 and 0 on either side of the lower one.
INSTANTIATE_TEST_SUITE_P(Cases, HostImageLimit,
                         ::testing::Values(LimitCase{"One", "1", true, 1000000},
                                           LimitCase{"TheMost", "2000", true, 2000000000},
                                           LimitCase{"BeyondTheMost", "2001", false, 0},
                                           LimitCase{"Zero", "0", false, 0}, LimitCase{"Negative", "-5", false, 0},
                                           LimitCase{"Fraction", "1.5", false, 0}, LimitCase{"Word", "many", false, 0}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(HostImageLimit, ARefusalNamesTheOption)
{
    // A 1500 × 1000 BMP (1.5 megapixels) against a limit of 1: refused before the window starts.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dimen-host-limit-" + std::to_string(getpid()));
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    std::filesystem::create_directories(dir);
    const std::string image = (dir / "big.bmp").string();
    {
        // The 14-byte file header and the 40-byte info header of a BMP.
        std::vector<uint8_t> header(54, 0);
        auto put32 = [&](size_t at, uint32_t v) {
            // Lowest byte first, as BMP stores its numbers: 1500 is 0x5DC and becomes DC 05 00 00.
            for (int i = 0; i < 4; ++i) header[at + i] = uint8_t(v >> (8 * i));
        };
        header[0] = 'B', header[1] = 'M';
        put32(10, 54), put32(14, 40), put32(18, 1500), put32(22, 1000);
        header[26] = 1, header[28] = 24;
        std::ofstream out(image, std::ios::binary);
        out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
        // A row takes 1500 × 3 = 4500 bytes, already a multiple of four, so no row needs padding.
        out.write(std::string(size_t(1500) * 3 * 1000, '\0').data(), 1500 * 3 * 1000);
    }
    const std::string errors = (dir / "stderr.txt").string();
    // TEST_BINARY_DIR must be set in the environment and name the folder that holds
    // bin/dimen-host.
    const std::string command = std::string(std::getenv("TEST_BINARY_DIR")) +
                                "/bin/dimen-host --max-image-megapixels 1 '" + image + "' 2>'" + errors + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(WIFEXITED(status));
    // std::system returns a wait status, which has to be unpacked. Expecting exactly 1 also tells
    // a refusal from the 127 a shell gives when it can't find the program.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(text.find("more than the limit of 1 megapixels. Raise the limit with --max-image-megapixels."),
              std::string::npos)
        << text;
}

}  // namespace

// After "--" an image may be named like an option.
TEST(HostOptions, DoubleDashEndsTheOptions)
{
    char program[] = "dimen-host", dashes[] = "--", image[] = "--help";
    char* argv[] = {program, dashes, image};
    HostOptions options;
    std::string error;
    ASSERT_TRUE(ParseHostOptions(3, argv, options, error)) << error;
    EXPECT_FALSE(options.help);
    EXPECT_EQ(options.image, "--help");

    // It begins with a dash too, but after "--" it counts as an image, so the refusal comes from
    // there being two.
    char second[] = "-x.png";
    char* two[] = {program, dashes, image, second};
    HostOptions again;
    EXPECT_FALSE(ParseHostOptions(4, two, again, error)) << "two images";
}

TEST(HostOptions, PageAndDisplayRange)
{
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        // This and the fields after it matter only for accepted rows. Page is 1 when the option
        // isn't given.
        uint32_t page;
        bool range;
        int32_t low, high;
    };
    const Case cases[] = {
        {{"a.tif"}, true, 1, false, 0, 0},
        {{"--page", "3", "--display-range", "1200:4095", "a.tif"}, true, 3, true, 1200, 4095},
        {{"--display-range", "0:65535", "a.tif"}, true, 1, true, 0, 65535},
        {{"--page", "0", "a.tif"}, false, 0, false, 0, 0},
        {{"--page", "x", "a.tif"}, false, 0, false, 0, 0},
        {{"--display-range", "4095:1200", "a.tif"}, false, 0, false, 0, 0},  // LO below HI
        {{"--display-range", "5:5", "a.tif"}, false, 0, false, 0, 0},
        {{"--display-range", "-1:255", "a.tif"}, false, 0, false, 0, 0},
        {{"--display-range", "0:65536", "a.tif"}, false, 0, false, 0, 0},
        {{"--display-range", "100", "a.tif"}, false, 0, false, 0, 0},
        {{"--display-range", "100:", "a.tif"}, false, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"dimen-host"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of words, so words must be complete before this loop;
        // growing it later could move them.
        for (std::string& w : words) argv.push_back(w.data());
        HostOptions options;
        std::string error;
        ASSERT_EQ(ParseHostOptions(int(argv.size()), argv.data(), options, error), c.accepted) << c.args[1];
        if (!c.accepted) {
            // A refused row has to start with the option at fault, since its first argument is
            // what the error must name.
            EXPECT_NE(error.find(c.args[0]), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(options.page, c.page);
        EXPECT_EQ(options.displayRange, c.range);
        // Without the option the two bounds aren't checked, and the zeros in such rows are only
        // fillers.
        if (c.range) {
            EXPECT_EQ(options.displayLow, c.low);
            EXPECT_EQ(options.displayHigh, c.high);
        }
    }
}
