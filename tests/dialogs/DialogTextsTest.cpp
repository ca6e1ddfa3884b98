// SPDX-License-Identifier: MIT
// Every dialog opened in English and in German (by dimen-dialog-texts): no
// button, label, check box or group title is narrower than its text needs, and
// no German text is left as its English source, but for the few that are the
// same in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "support/RunProgram.h"

namespace {

struct Shown {
    int width = 0;
    int needed = -1;  // -1: a text that wraps or lies in a list, not checked for width
    std::string text;
};
using Key = std::pair<std::string, std::string>;  // dialog, control
using Texts = std::map<Key, Shown>;

// Units, the OK button and the names of compression methods read the same in German.
const std::set<std::string> kSameInBothLanguages = {"", "um", "mm", "cm", "m", "px", "OK", "LZW", "Deflate"};

const std::set<std::string> kDialogs = {
    "parameter",        "tangent-setting",  "print-setting", "print-setting-export", "print-setting-import",
    "save-as",          "png-options",      "jpeg-options",  "tiff-options",         "open-question",
    "save-measurement", "open-measurement", "export-html",   "print-to-pdf",         "close-question"};

Texts DialogTexts(const char* language)
{
    const char* build = std::getenv("TEST_BINARY_DIR");
    const ProgramResult run = RunProgram(std::string(build ? build : ".") + "/bin/dimen-dialog-texts", {},
                                         {std::string("DIMEN_LANG=") + language});
    EXPECT_EQ(run.exitCode, 0) << language << ": " << run.err;
    Texts texts;
    for (const std::string& line : Lines(run.out)) {
        std::istringstream fields(line);
        std::string dialog, control, width, needed, text;
        std::getline(fields, dialog, '\t');
        std::getline(fields, control, '\t');
        std::getline(fields, width, '\t');
        std::getline(fields, needed, '\t');
        std::getline(fields, text);
        texts[{dialog, control}] = Shown{std::stoi(width), std::stoi(needed), text};
    }
    return texts;
}

std::set<std::string> DialogsOf(const Texts& texts)
{
    std::set<std::string> dialogs;
    for (const auto& [key, shown] : texts) dialogs.insert(key.first);
    return dialogs;
}

class DialogTextsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        english = new Texts(DialogTexts("en"));
        german = new Texts(DialogTexts("de"));
    }
    static void TearDownTestSuite()
    {
        delete english;
        delete german;
    }
    static Texts* english;
    static Texts* german;
};
Texts* DialogTextsTest::english = nullptr;
Texts* DialogTextsTest::german = nullptr;

TEST_F(DialogTextsTest, EveryDialogOpensInBothLanguagesWithTheSameControls)
{
    EXPECT_EQ(DialogsOf(*english), kDialogs);
    EXPECT_EQ(DialogsOf(*german), kDialogs);
    for (const auto& [key, shown] : *english)
        EXPECT_EQ(german->count(key), 1u) << key.first << " " << key.second << " only in English";
    EXPECT_EQ(german->size(), english->size());
}

TEST_F(DialogTextsTest, NoTextIsClippedInEitherLanguage)
{
    for (const Texts* texts : {english, german})
        for (const auto& [key, shown] : *texts)
            if (shown.needed >= 0) {
                EXPECT_GE(shown.width, shown.needed)
                    << key.first << " " << key.second << ": \"" << shown.text << "\" is clipped";
            }
}

TEST_F(DialogTextsTest, NoGermanTextIsLeftInEnglish)
{
    for (const auto& [key, shown] : *german) {
        const auto found = english->find(key);
        if (found == english->end() || kSameInBothLanguages.count(shown.text)) continue;
        EXPECT_NE(shown.text, found->second.text) << key.first << " " << key.second << " is English in German";
    }
}

}  // namespace
