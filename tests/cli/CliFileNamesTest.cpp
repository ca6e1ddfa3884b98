// SPDX-License-Identifier: MIT
// dimen-cli's files: names are bytes, an output never replaces an input, "--"
// ends the options, an error stays on one line, and a write that fails midway
// exits 1 and keeps the file it would have replaced.
#include "support/RunProgram.h"

#include "ImageLib.h"
#include "shared/U16Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "files_ui/ExportFixture.h"

namespace {

class CliFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImageBlock block = MakeGrayImage(32, 30, ThreeSquares(), 256, 10000);
        image = dir.File("squares.bmp");
        ASSERT_TRUE(ImageLib_Save(U16FromPath(image).c_str(), block.data, nullptr));
        ReleaseImageBlock(block);
        msf = dir.File("m.msf");
        ASSERT_EQ(RunCli({"new", image, "-o", msf, "--chain", "6,8;21,6"}).exitCode, 0);
    }

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            names.insert(e.path().filename().string());
        return names;
    }

    TempDir dir;
    std::string image, msf;
};

const std::vector<std::string> kOffscreen = {"QT_QPA_PLATFORM=offscreen"};

std::string CliPath() { return std::string(std::getenv("TEST_BINARY_DIR")) + "/bin/dimen-cli"; }

// dimen-cli under a limit on the size of the files it writes, as on a disk that
// fills: a write past it fails (with SIGXFSZ ignored) instead of ending the process.
CliResult RunCliWithFileLimit(const std::vector<std::string>& args, int blocksOf512)
{
    std::vector<std::string> shell = {
        "-c", "trap '' XFSZ; ulimit -f " + std::to_string(blocksOf512) + "; exec \"$0\" \"$@\"", CliPath()};
    shell.insert(shell.end(), args.begin(), args.end());
    return RunProgram("sh", shell, kOffscreen);
}

// dimen-cli in a session without XDG_RUNTIME_DIR, its temporary folder `tmp`.
CliResult RunCliWithoutRuntimeFolder(const std::vector<std::string>& args, const std::string& tmp)
{
    std::vector<std::string> env = {"-u", "XDG_RUNTIME_DIR", "TMPDIR=" + tmp, "QT_QPA_PLATFORM=offscreen", CliPath()};
    env.insert(env.end(), args.begin(), args.end());
    return RunProgram("env", env);
}

}  // namespace

// Names that are no UTF-8 (Latin-1 "ré", "rè") open and write under exactly
// their bytes, and two of them stay two files.
TEST_F(CliFiles, NamesThatAreNoUtf8AreOpenedAndWrittenAsGiven)
{
    const std::string acute = dir.File("r\xE9.bmp");
    std::filesystem::copy_file(image, acute);
    const CliResult segmented = RunCli({"segment", acute});
    EXPECT_EQ(segmented.exitCode, 0) << segmented.err;
    EXPECT_NE(segmented.out.find('\n'), std::string::npos);

    ASSERT_EQ(RunCli({"new", acute, "-o", dir.File("r\xE9.msf")}).exitCode, 0);
    for (const char* name : {"r\xE9.png", "r\xE8.png"})
        EXPECT_EQ(RunCli({"render", dir.File("r\xE9.msf"), dir.File(name)}, kOffscreen).exitCode, 0) << name;
    EXPECT_EQ(RunCli({"print", dir.File("r\xE9.msf"), "-o", dir.File("r\xE9.pdf")}).exitCode, 0);
    EXPECT_EQ(Names(), (std::set<std::string>{"squares.bmp", "m.msf", "r\xE9.bmp", "r\xE9.msf", "r\xE9.png",
                                              "r\xE8.png", "r\xE9.pdf"}));
}

// A temporary named after the target once pushed names of 241 bytes and more past the limit.
TEST_F(CliFiles, NamesUpToTheLimitOfTheFileSystemWork)
{
    for (size_t length : {241u, 245u, 255u}) {
        const std::string stem(length - 4, 'n');
        EXPECT_EQ(RunCli({"new", image, "-o", dir.File(stem + ".msf")}).exitCode, 0) << length;
        EXPECT_EQ(RunCli({"render", msf, dir.File(stem + ".png")}, kOffscreen).exitCode, 0) << length;
        EXPECT_EQ(RunCli({"print", msf, "-o", dir.File(stem + ".pdf")}).exitCode, 0) << length;
        for (const char* ext : {".msf", ".png", ".pdf"})
            EXPECT_TRUE(std::filesystem::exists(dir.File(stem + ext))) << length << ext;
    }
}

TEST_F(CliFiles, AnOutputThatIsAnInputIsRefusedAndTheInputKept)
{
    ASSERT_EQ(::symlink("squares.bmp", dir.File("alias.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("m.msf", dir.File("alias.png").c_str()), 0);
    std::filesystem::copy_file(msf, dir.File("p.pcf"));  // stands in for a page file: only its identity counts
    const std::vector<uint8_t> imageBytes = ReadAllBytes(image), msfBytes = ReadAllBytes(msf);
    const std::vector<std::vector<std::string>> cases = {
        {"new", image, "-o", image},
        {"new", image, "-o", dir.File("alias.bmp")},
        {"new", dir.File("alias.bmp"), "-o", dir.Path() + "/./squares.bmp"},
        {"render", msf, dir.File("alias.png")},
        {"print", msf, "-o", msf},
        {"print", msf, "-o", dir.File("p.pcf"), "--pcf", dir.File("p.pcf")},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args, kOffscreen);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args.back();
        EXPECT_NE(r.err.find("is the input"), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadAllBytes(image), imageBytes);
    EXPECT_EQ(ReadAllBytes(msf), msfBytes);
}

// After "--" even "--help" and "-o" are names.
TEST_F(CliFiles, DoubleDashEndsTheOptions)
{
    const std::string folder = dir.Path();
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    std::filesystem::copy_file(image, dir.File("--help"));
    std::filesystem::copy_file(msf, dir.File("-o"));
    const CliResult segmented = RunCli({"segment", "--", "--help"});
    EXPECT_EQ(segmented.exitCode, 0) << segmented.err;
    EXPECT_EQ(segmented.out.find("Usage"), std::string::npos) << "the help was shown";
    EXPECT_EQ(RunCli({"new", "-o", "-x.msf", "--", "--help"}).exitCode, 0);
    EXPECT_EQ(RunCli({"render", "--", "-o", "-x.png"}, kOffscreen).exitCode, 0);
    for (const char* made : {"-x.msf", "-x.png"}) EXPECT_TRUE(std::filesystem::exists(dir.File(made))) << made;
}

TEST_F(CliFiles, ANameWithALineBreakStaysOnTheErrorsOneLine)
{
    const std::vector<std::vector<std::string>> cases = {
        {"segment", dir.File("two\nlines.bmp")},
        {"show", dir.File("two\nlines.msf")},
        {"new", image, "-o", dir.File("no-folder/two\nlines.msf")},
        {"render", msf, dir.File("no-folder/two\nlines.png")},
        {"print", msf, "-o", dir.File("no-folder/two\nlines.pdf")},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args, kOffscreen);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_NE(r.err.find("two\\nlines"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// A file-size limit stands in for a full disk: writes past it fail (SIGXFSZ ignored).
TEST_F(CliFiles, AWriteThatFailsMidwayExitsOneAndKeepsTheOldFile)
{
    const std::string pdf = dir.File("page.pdf"), png = dir.File("picture.bmp"), copy = dir.File("copy.msf");
    ASSERT_EQ(RunCli({"print", msf, "-o", pdf}).exitCode, 0);
    ASSERT_EQ(RunCli({"render", msf, png}, kOffscreen).exitCode, 0);
    ASSERT_EQ(RunCli({"new", image, "-o", copy}).exitCode, 0);
    const std::set<std::string> names = Names();
    const std::vector<std::vector<std::string>> cases = {
        {"print", msf, "-o", pdf}, {"render", msf, png}, {"new", image, "-o", copy}};
    for (const auto& args : cases) {
        const std::string target = args.back();
        const std::vector<uint8_t> before = ReadAllBytes(target);
        ASSERT_GT(before.size(), 1024u);
        const CliResult r = RunCliWithFileLimit(args, 2);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
        EXPECT_EQ(ReadAllBytes(target), before) << args[0];
    }
    EXPECT_EQ(Names(), names) << "a temporary was left behind";
}

// Another user's link in a sticky folder that everyone may write, as nobody
// leaves one in /tmp for root to write through: refused with its reason.
TEST_F(CliFiles, AnotherUsersLinkInASharedFolderIsNotWrittenThrough)
{
    const std::string shared = dir.File("shared"), victim = dir.File("victim.conf");
    WriteAllBytes(victim, {'k', 'e', 'y'});
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::vector<std::vector<std::string>> cases = {{"render", msf, shared + "/report.png"},
                                                         {"new", image, "-o", shared + "/copy.msf"},
                                                         {"print", msf, "-o", shared + "/page.pdf"}};
    for (const auto& args : cases) {
        const std::string link = args.back();
        ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
        if (::lchown(link.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only root can give a link to another user";
        const CliResult r = RunCli(args, kOffscreen);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_NE(r.err.find("another user"), std::string::npos) << r.err;
        EXPECT_EQ(ReadAllBytes(victim), (std::vector<uint8_t>{'k', 'e', 'y'})) << args[0];
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 3) << "a temporary was left behind";
}

// Without a runtime folder Qt warns on every start; the programs make a private one.
TEST_F(CliFiles, WithoutARuntimeFolderRenderAndPrintStayQuiet)
{
    const std::string tmp = dir.File("tmp");
    ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
    const std::string own = tmp + "/dimen-runtime-" + std::to_string(::geteuid());
    for (int round = 0; round < 2; ++round) {
        // The second round finds the folder made loose (as another's would be) and makes a fresh one.
        if (round == 1) { ASSERT_EQ(::chmod(own.c_str(), 0755), 0); }
        const CliResult rendered = RunCliWithoutRuntimeFolder({"render", msf, dir.File("r.png")}, tmp);
        EXPECT_EQ(rendered.exitCode, 0);
        EXPECT_EQ(rendered.err, "");
        const CliResult printed = RunCliWithoutRuntimeFolder({"print", msf, "-o", dir.File("p.pdf")}, tmp);
        EXPECT_EQ(printed.exitCode, 0);
        EXPECT_EQ(printed.err, "");
    }
    struct stat st {};
    ASSERT_EQ(::stat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}
