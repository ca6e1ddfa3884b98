// SPDX-License-Identifier: MIT
// dimen-cli segment --files-from: the images of a list, one table shape whatever the list holds.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestBitmap.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class CliFileList : public ::testing::Test {
protected:
    // A black 12 × 4 picture with `objects` separate white pixels in its second row.
    std::string Picture(const std::string& name, int objects, int32_t xPelsPerMeter = 0)
    {
        TestBitmap bitmap(12, 4);
        bitmap.SetResolution(xPelsPerMeter, xPelsPerMeter);
        for (int i = 0; i < objects; ++i) bitmap.Set(1 + 2 * i, 1, 0xFFFFFF);
        const std::string path = dir_.File(name);
        EXPECT_TRUE(bitmap.WriteBmp(path));
        return path;
    }

    std::string List(const std::string& name, const std::string& content)
    {
        const std::string path = dir_.File(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static std::vector<std::string> Segment(std::vector<std::string> args)
    {
        args.insert(args.begin(), "segment");
        for (const char* option : {"--gray", "200:255"}) args.push_back(option);
        return args;
    }

    TempDir dir_;
};

// dimen-cli with standard input read from the file `input`.
CliResult RunCliReading(const std::string& input, const std::vector<std::string>& args)
{
    const char* path = input.c_str();
    return RunPreparedProgram(CliPath(), args, {}, [path] {
        const int fd = ::open(path, O_RDONLY);
        if (fd < 0 || ::dup2(fd, 0) < 0) ::_exit(126);
    });
}

std::string WithoutHeader(const std::string& table) { return table.substr(table.find('\n') + 1); }

// A list of one image gives the table of several: the file column, and the um columns
// even without a resolution. So lists measured apart, each header kept once, join into
// the table of all the images at once, in CSV rows and summaries alike.
TEST_F(CliFileList, PartsOfAListJoinIntoTheTableOfTheWhole)
{
    const std::string calibrated = Picture("calibrated.bmp", 2, 500000), plain = Picture("plain.bmp", 3);
    const std::string listA = List("a.txt", calibrated + "\n"), listB = List("b.txt", plain + "\n");
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, {"--measure", "all"}, {"--summary-only"}, {"--summary"}}) {
        std::vector<std::string> whole{calibrated, plain}, a{"--files-from", listA}, b{"--files-from", listB};
        for (auto* args : {&whole, &a, &b}) args->insert(args->end(), extra.begin(), extra.end());
        const CliResult all = RunCli(Segment(whole)), first = RunCli(Segment(a)), second = RunCli(Segment(b));
        ASSERT_EQ(all.exitCode, 0) << all.err;
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_EQ(second.exitCode, 0) << second.err;
        EXPECT_EQ(first.out.substr(0, 5), "file,") << first.out;
        if (extra.empty()) {
            EXPECT_EQ(second.out, "file,index,area,perimeter,centre_x,centre_y,centre_row,outline_points,area_um2,"
                                  "perimeter_um\n" +
                                      plain + ",0,1,4,1,1,2,1,,\n" + plain + ",1,1,4,3,1,2,1,,\n" + plain +
                                      ",2,1,4,5,1,2,1,,\n");
        }
        if (extra != std::vector<std::string>{"--summary"}) {
            EXPECT_EQ(first.out + WithoutHeader(second.out), all.out);
        } else {  // the summary block below the rows: the rows join, the summaries are each part's own
            const size_t rows = first.out.find("\n\n");
            EXPECT_EQ(first.out.substr(0, rows), all.out.substr(0, rows));
        }
    }
    // JSON: the form of several images, each with its file.
    const CliResult json = RunCli(Segment({"--files-from", listB, "--format", "json"}));
    EXPECT_EQ(json.out.find("{\"images\": [\n  {\"file\": \"" + plain + "\""), 0u) << json.out;
}

// Lines or NUL-ended names, from a file or standard input, after and before images named
// on the command line, in command-line order; empty names are passed over.
TEST_F(CliFileList, NamesFromFilesAndStandardInputInOrder)
{
    const std::string one = Picture("one.bmp", 1), two = Picture("two.bmp", 2);
    const std::string odd = Picture("odd name\nwith a line break, and a comma.bmp", 3);
    struct Case {
        const char* what;
        std::vector<std::string> args;  // "LIST" stands for the list file
        std::string list;
        bool fromStandardInput;
        std::vector<std::string> files;  // in the order of the rows' images
    };
    const std::vector<Case> cases{
        {"lines, a blank one, no final line break", {"--files-from", "LIST"}, two + "\n\n" + one, false, {two, one}},
        {"NUL-ended names", {"--null", "--files-from", "LIST"}, odd + '\0' + one + '\0', false, {odd, one}},
        {"NUL-ended, the last one without its NUL",
         {"--files-from", "LIST", "--null"},
         one + '\0' + odd,
         false,
         {one, odd}},
        {"standard input between two images", {two, "--files-from", "-", one}, one + "\n", true, {two, one, one}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string list = List("list", c.list);
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(a == "LIST" ? list : a);
        const CliResult r = c.fromStandardInput ? RunCliReading(list, Segment(args)) : RunCli(Segment(args));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Each image's rows in a table of several, in the wanted order: the first half of
        // the rows of the image named twice.
        std::string rows;
        for (const std::string& f : c.files) {
            const std::string twice = WithoutHeader(RunCli(Segment({f, f})).out);
            rows += twice.substr(0, twice.size() / 2);
        }
        EXPECT_EQ(WithoutHeader(r.out), rows);
    }
}

// 20,000 names of 140 bytes: 2.8 MB, more than a command line may hold (2 MB), read from the list
// at once, each image with its summary row in list order.
TEST_F(CliFileList, MoreNamesThanACommandLineHolds)
{
    Picture("image.bmp", 3);
    std::string name = dir_.Path() + "/";
    while (name.size() < 131) name += "./";
    name += "image.bmp";
    std::string list;
    for (int i = 0; i < 20000; ++i) list += name + "\n";
    ASSERT_GT(list.size(), 2u << 20);
    const CliResult r = RunCli(Segment({"--files-from", List("many.txt", list), "--summary-only", "--jobs", "4"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> rows = Lines(r.out);
    ASSERT_EQ(rows.size(), 20001u);
    EXPECT_EQ(rows[0].substr(0, 11), "file,count,");
    for (size_t i = 1; i < rows.size(); ++i) ASSERT_EQ(rows[i].substr(0, name.size() + 3), name + ",3,") << i;
}

TEST_F(CliFileList, BadListsAndEmptyOnes)
{
    const std::string image = Picture("image.bmp", 1);
    const std::string header =
        "file,index,area,perimeter,centre_x,centre_y,centre_row,outline_points,area_um2,perimeter_um\n";
    // An empty list: the header alone, so that an empty part still joins.
    CliResult r = RunCli(Segment({"--files-from", List("empty", "\n")}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, header);
    r = RunCli(Segment({"--files-from", List("empty", ""), "--format", "json"}));
    EXPECT_EQ(r.out, "{\"images\": []}\n");

    // A list that can't be read: nothing measured.
    r = RunCli(Segment({image, "--files-from", dir_.File("missing.txt")}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "dimen-cli: cannot read list " + dir_.File("missing.txt") + ": No such file or directory\n");
    r = RunCli(Segment({"--files-from", dir_.Path()}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "dimen-cli: cannot read list " + dir_.Path() + ": Is a directory\n");

    // A missing image of the list is reported and the others go on.
    r = RunCli(Segment({"--files-from", List("list", dir_.File("gone.bmp") + "\n" + image + "\n")}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, header + image + ",0,1,4,1,1,2,1,,\n");
    EXPECT_EQ(r.err.find("dimen-cli: cannot read " + dir_.File("gone.bmp")), 0u) << r.err;

    const struct {
        std::vector<std::string> args;
        std::string error;
    } usage[] = {
        {{image, "--null"}, "dimen-cli: --null needs --files-from\n"},
        {{"--files-from", "-", "--files-from", "-"}, "dimen-cli: standard input can be read as a list only once\n"},
    };
    for (const auto& u : usage) {
        r = RunCli(Segment(u.args));
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.err, u.error);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
