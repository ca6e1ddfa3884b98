// SPDX-License-Identifier: MIT
// Where the file lives, how it is replaced, and what a damaged file reads as.
#include "SettingsTestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <vector>

using SettingsFile = TempSettings;

TEST_F(SettingsFile, WriteCreatesTheFolderAndLeavesNoTemporaryFile)
{
    ASSERT_EQ(plugin_setregdword(u"Dimension", u"max", 200), 1);
    ASSERT_EQ(plugin_setregstring(u"Dimension", u"Header", u"Title"), 1);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path()))
        names.insert(entry.path().filename().string());
    // The lock file of the writers stays, empty; nothing else is left.
    EXPECT_EQ(names, (std::set<std::string>{"settings.ini", "settings.ini.lock"}));
    EXPECT_EQ(ReadRaw(), "[Dimension]\nmax=200\nHeader=Title\n");
}

struct LocationCase {
    const char* name;
    const char* settingsFile;  // DIMEN_SETTINGS_FILE, relative to the test folder ("" = empty)
    const char* xdg;           // XDG_CONFIG_HOME; "@" = the test folder itself, "" = empty
    const char* expected;      // where the file must appear, relative to the test folder
};

void PrintTo(const LocationCase& c, std::ostream* os)
{
    *os << "DIMEN_SETTINGS_FILE=\"" << c.settingsFile << "\" XDG_CONFIG_HOME=\"" << c.xdg << "\"";
}

class SettingsLocation : public TempSettings, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(SettingsLocation, FollowsTheEnvironment)
{
    const LocationCase& c = GetParam();
    const std::string base = folder_.string();
    setenv("DIMEN_SETTINGS_FILE", *c.settingsFile ? (base + "/" + c.settingsFile).c_str() : "", 1);
    const std::string xdg = std::string(c.xdg) == "@" ? base + "/config" : c.xdg;
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", (base + "/home").c_str(), 1);

    const int written = plugin_setregdword(u"Dimension", u"Percent", 75);
    uint32_t value = 0;
    plugin_getregdword(u"Dimension", u"Percent", &value, 100);
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(value, 75u);
    EXPECT_TRUE(std::filesystem::exists(base + "/" + c.expected)) << c.expected;
}

INSTANTIATE_TEST_SUITE_P(Rules, SettingsLocation,
                         ::testing::Values(LocationCase{"OwnFile", "own/file.ini", "@", "own/file.ini"},
                                           LocationCase{"ConfigHome", "", "@", "config/dimen/settings.ini"},
                                           LocationCase{"Home", "", "", "home/.config/dimen/settings.ini"},
                                           // A relative XDG_CONFIG_HOME is not a valid base folder.
                                           LocationCase{"RelativeConfigHome", "", "relative/cfg",
                                                        "home/.config/dimen/settings.ini"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    std::string content;
    uint32_t max;           // what "max" reads as, 255 when it is not readable
    std::u16string header;  // what "Header" reads as, u"none" when it is not readable
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public TempSettings, public ::testing::WithParamInterface<DamagedCase> {};

// A line that can't be parsed is skipped, and kept: the next write changes only its own value.
TEST_P(DamagedFile, GoodValuesStillReadAndTheNextWriteKeepsEveryLine)
{
    const DamagedCase& c = GetParam();
    WriteRaw(c.content);
    EXPECT_EQ(GetDword(u"Dimension", u"max", 255), c.max);
    EXPECT_EQ(GetString(u"Dimension", u"Header", u"none"), c.header);
    ASSERT_EQ(plugin_setregdword(u"Dimension", u"min", 100), 1);
    EXPECT_EQ(GetDword(u"Dimension", u"min", 180), 100u);
    EXPECT_EQ(GetDword(u"Dimension", u"max", 255), c.max);
    EXPECT_EQ(GetString(u"Dimension", u"Header", u"none"), c.header);
    const std::string after = ReadRaw();
    std::istringstream lines(c.content);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(after.find(line), std::string::npos) << "lost: " << line;
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedFile,
    ::testing::Values(DamagedCase{"LineWithoutEquals", "[Dimension]\nmax=7\nsome words\nHeader=Report\n", 7, u"Report"},
                      DamagedCase{"ValueOutsideGroup", "max=1\n[Dimension]\nHeader=x\n", 255, u"x"},
                      // What follows a broken header belongs to no group until the next good one.
                      DamagedCase{"UnclosedGroup", "[Dimension\nmax=1\n[Dimension]\nHeader=y\n", 255, u"y"},
                      DamagedCase{"NoUtf8Line", "[Dimension]\nmax=3\n\xFF\xFE=\x01\nHeader=z\n", 3, u"z"},
                      DamagedCase{"EmptyKey", "[Dimension]\n=5\nmax=9\n", 9, u"none"},
                      DamagedCase{"Binary", std::string("\x00\xFF\xFE[\x01\x02\n=\n", 9), 255, u"none"},
                      DamagedCase{"CommentsAndCrLf", "# mine\r\n[Dimension]\r\nmax=11\r\n\r\nHeader=w\r\n", 11, u"w"},
                      DamagedCase{"Empty", "", 255, u"none"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadValueCase {
    const char* name;
    std::string line;
    std::u16string asText;  // what a text read of the same value gives
};

void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.line; }

class BadValue : public TempSettings, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValue, ReadsAsTheDefaultWhileTheRestOfTheFileStillCounts)
{
    WriteRaw("[Dimension]\n" + GetParam().line + "\nmin=42\n");
    EXPECT_EQ(GetDword(u"Dimension", u"max", 255), 255u);
    EXPECT_EQ(GetString(u"Dimension", u"max", u"none"), GetParam().asText);
    EXPECT_EQ(GetDword(u"Dimension", u"min", 180), 42u);
}

// None of these is a 32-bit number; only the invalid UTF-8 is no text either.
INSTANTIATE_TEST_SUITE_P(Lines, BadValue,
                         ::testing::Values(BadValueCase{"Letters", "max=abc", u"abc"},
                                           BadValueCase{"Negative", "max=-1", u"-1"},
                                           BadValueCase{"TooLarge", "max=4294967296", u"4294967296"},
                                           BadValueCase{"Trailing", "max=12px", u"12px"},
                                           BadValueCase{"Empty", "max=", u""},
                                           BadValueCase{"InvalidUtf8", "max=\xC3\x28", u"none"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, AReaderInAnotherProcessNeverSeesAHalfWrittenFile)
{
    const std::u16string a(3000, u'a'), b(3000, u'b');
    ASSERT_EQ(plugin_setregstring(u"Dimension", u"Text", a.c_str()), 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 0; i < 300; ++i) plugin_setregstring(u"Dimension", u"Text", (i % 2 ? a : b).c_str());
        _exit(0);
    }
    int torn = 0;
    for (int i = 0; i < 300; ++i) {
        const std::u16string text = GetString(u"Dimension", u"Text", u"missing", 4096);
        if (text != a && text != b) ++torn;
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
