// SPDX-License-Identifier: MIT
// dimen-cli print: the page of a measurement file as a one-page PDF.
#include "print_ui/PageFixtures.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include "files/MeasurementFile.h"
#include "print/PrintConfigFile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <unistd.h>

namespace {

// The "Pages:" line of pdfinfo, −1 without one.
int PageCount(const std::string& pdf)
{
    // An empty or failed pdfinfo output has no "Pages:" in it either, so it ends as −1 too and
    // can't pass for a page count.
    const std::string info = RunProgram("pdfinfo", {pdf}).out;
    const size_t at = info.find("Pages:");
    // The 6 steps over "Pages:" itself. atoi then skips the padding blanks and stops at the line
    // end, so "Pages:   1" gives 1.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class CliPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so a machine without the tools
        // gets this message and not a row of misleading ones.
        ASSERT_TRUE(RunProgram("pdftotext", {"-v"}).exitCode == 0 && RunProgram("pdfinfo", {"-v"}).exitCode == 0)
            << "pdftotext and pdfinfo (poppler-utils) are needed";
        // A path without an extension: SetUp adds .msf and .pcf, the tests .pdf, .bad and
        // .missing.
        base = dir.File("page");
        ImageBlock block = SolidBlock(60, 40, 255, 255, 255, 10000);
        ASSERT_EQ(WriteMeasurementFile(base + ".msf", block, SegmentationParams{}, {}, {}), FileResult::Ok);
        ReleaseImageBlock(block);
        // The "\r\n" parts the body into two lines, which the first test looks for one by one. The
        // "&" checks that the title comes through literally.
        PrintConfig config{u"Page Title & Co", u"First body line\r\nSecond body line",
                           u"Footer words",    Font(-16),
                           Font(-12),          Font(-10)};
        ASSERT_EQ(WritePrintConfigFile(base + ".pcf", config), FileResult::Ok);
    }
    TempDir dir;
    std::string base;
};

TEST_F(CliPrint, WritesAOnePagePdfWithTheTitleTextsAndTheTimeLine)
{
    const CliResult r =
        RunCli({"print", base + ".msf", "-o", base + ".pdf", "--pcf", base + ".pcf", "--percent", "150"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Enlarging to 150 percent must not spill onto a second page.
    EXPECT_EQ(PageCount(base + ".pdf"), 1);
    // The "-" sends the extracted text to stdout, where RunProgram picks it up.
    const std::string text = RunProgram("pdftotext", {base + ".pdf", "-"}).out;
    for (const char* expected : {"Page Title & Co", "First body line", "Second body line", "Footer words"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
    // The English time line, "Printed: %Y-%m-%d %H:%M", of this year.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900. The comparison stops after the year, so a minute passing between
    // the run and this check does no harm.
    const std::string year = "Printed: " + std::to_string(1900 + local.tm_year) + "-";
    EXPECT_NE(text.find(year), std::string::npos) << text;
}

TEST_F(CliPrint, UnreadableFilesExitWithOneAndTheirMessage)
{
    {
        std::FILE* f = std::fopen((base + ".bad").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a measurement file", f);
        std::fclose(f);
    }
    struct Row {
        std::vector<std::string> args;
        const char* message;
    };
    // The bad file serves once as the measurement and once as the page texts. In the last row both
    // inputs are good, so only the missing output folder can fail.
    const Row rows[] = {
        {{"print", base + ".bad", "-o", base + ".pdf"}, "damaged or not of the expected format"},
        {{"print", base + ".missing", "-o", base + ".pdf"}, "could not be opened"},
        {{"print", base + ".msf", "-o", base + ".pdf", "--pcf", base + ".bad"},
         "damaged or not of the expected format"},
        {{"print", base + ".msf", "-o", "/nonexistent-folder/page.pdf"},
         "\"/nonexistent-folder/page.pdf\" could not be written: No such file or directory"},
    };
    for (const Row& row : rows) {
        const CliResult r = RunCli(row.args);
        EXPECT_EQ(r.exitCode, 1) << row.args[1];
        EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    }
}

TEST_F(CliPrint, UsageErrorsExitWithTwo)
{
    // The measurement file exists in the rows that name one, so exit code 2 comes from the
    // arguments and not from reading.
    const std::vector<std::vector<std::string>> rows = {
        {"print"},
        {"print", base + ".msf"},
        {"print", base + ".msf", "-o"},
        {"print", base + ".msf", "-o", base + ".pdf", "--percent", "abc"},
        {"print", base + ".msf", "-o", base + ".pdf", "--colour", "red"},
    };
    for (const auto& args : rows) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.size();
        EXPECT_NE(r.err.find("dimen-cli:"), std::string::npos);
    }
}

}  // namespace
