// SPDX-License-Identifier: MIT
#include "CatalogueFolder.h"
#include "LanguageChoice.h"

#include <gtest/gtest.h>

#include "support/CaseNames.h"

#include <map>
#include <string>

namespace {

// Tests the choice of language and catalogue folder without touching the real environment or disk,
// as the functions under test take their lookups as callables. Each LanguageCase row becomes a
// small map that stands in for the environment, and only "en" and "de" count as shipped. Two
// further tests cover how a locale name is cut down to its language and which folder wins. Null
// means a variable that isn't set, "" one that is set but empty; the rows depend on keeping the
// two apart.
constexpr const char* kUnset = nullptr;

// Rows fill the fields by position, so a change of order here would silently move values to other
// variables.
struct LanguageCase {
    const char* name;
    const char* dimenLang;
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const LanguageCase& c)
{
    // Quotes go around set values only, so a failure message tells an empty variable ("") from one
    // that is unset.
    auto show = [](const char* v) { return v ? "\"" + std::string(v) + "\"" : std::string("unset"); };
    return os << "DIMEN_LANG=" << show(c.dimenLang) << " LANGUAGE=" << show(c.language) << " LC_ALL=" << show(c.lcAll)
              << " LC_MESSAGES=" << show(c.lcMessages) << " LANG=" << show(c.lang);
}

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c; }

class LanguageChoice : public ::testing::TestWithParam<LanguageCase> {};

}  // namespace

TEST_P(LanguageChoice, FollowsTheEnvironment)
{
    const LanguageCase& c = GetParam();
    const std::map<std::string, const char*> env = {{"DIMEN_LANG", c.dimenLang},
                                                    {"LANGUAGE", c.language},
                                                    {"LC_ALL", c.lcAll},
                                                    {"LC_MESSAGES", c.lcMessages},
                                                    {"LANG", c.lang}};
    // Gives null for a variable that is unset, as getenv does.
    const auto lookup = [&](const char* name) -> const char* {
        const auto found = env.find(name);
        return found == env.end() ? nullptr : found->second;
    };
    const auto shipped = [](const std::string& l) { return l == "en" || l == "de"; };
    EXPECT_EQ(ChooseLanguage(lookup, shipped), c.expected);
}

// An empty variable is passed over, but a set one settles the matter even if its language isn't
// shipped: DIMEN_LANG "fr" with LANG "de_DE.UTF-8" gives "en", not "de". Within LANGUAGE the list
// is searched in order, so "fr:de:en" gives "de", and the empty entry in ":de_AT" is skipped.
// "C.UTF-8" in LC_ALL means English and hides a German LANG.
INSTANTIATE_TEST_SUITE_P(
    Environments, LanguageChoice,
    ::testing::Values(LanguageCase{"NothingSet", kUnset, kUnset, kUnset, kUnset, kUnset, "en"},
                      LanguageCase{"DimenLangFirst", "de", kUnset, "C", kUnset, "en_US.UTF-8", "de"},
                      LanguageCase{"EmptyDimenLangIsUnset", "", kUnset, kUnset, kUnset, "de_DE.UTF-8", "de"},
                      LanguageCase{"UnshippedDimenLang", "fr", kUnset, kUnset, kUnset, "de_DE.UTF-8", "en"},
                      LanguageCase{"PathAsDimenLang", "../../etc/x", kUnset, kUnset, kUnset, kUnset, "en"},
                      LanguageCase{"FirstShippedOfLanguage", kUnset, "fr:de:en", kUnset, kUnset, "en_US.UTF-8", "de"},
                      LanguageCase{"LanguageEntryWithRegion", kUnset, ":de_AT", kUnset, kUnset, kUnset, "de"},
                      LanguageCase{"UnshippedLanguage", kUnset, "fr", kUnset, kUnset, "de_DE.UTF-8", "en"},
                      LanguageCase{"EmptyLanguageThenLcAll", kUnset, "", "de_AT.UTF-8", "en_GB", "en_US", "de"},
                      LanguageCase{"CLocaleInLcAll", kUnset, kUnset, "C.UTF-8", kUnset, "de_DE.UTF-8", "en"},
                      LanguageCase{"EmptyLcAllThenLcMessages", kUnset, kUnset, "", "de_CH.UTF-8", "en_GB.UTF-8", "de"},
                      LanguageCase{"PosixLang", kUnset, kUnset, kUnset, kUnset, "POSIX", "en"},
                      LanguageCase{"UpperCaseLang", kUnset, kUnset, kUnset, kUnset, "DE", "de"},
                      LanguageCase{"LangWithModifier", kUnset, kUnset, kUnset, kUnset, "de@euro", "de"},
                      LanguageCase{"UnshippedLang", kUnset, kUnset, kUnset, kUnset, "ja_JP.eucJP", "en"}),
    RowName());

TEST(LanguageOfLocale, TakesTheLanguagePartOnly)
{
    // The language ends at "_", "." or "@" and is put in lower case, so "En_gb" gives "en"; three
    // letters are fine. "C" and "POSIX" name no language, and a part with a digit, dot or slash
    // gives an empty string, so "../de" never becomes part of a file name.
    const std::pair<const char*, const char*> rows[] = {
        {"de_DE.UTF-8", "de"}, {"de", "de"}, {"En_gb", "en"}, {"sr@latin", "sr"}, {"fil_PH", "fil"}, {"C", ""},
        {"POSIX", ""},         {"", ""},     {"d3_DE", ""},   {"../de", ""},
    };
    for (const auto& [locale, language] : rows) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

TEST(CatalogueFolder, EnvironmentThenBesideTheLibraryThenTheInstalledShare)
{
    // Knows a single folder, so each result shows which candidate was taken.
    const auto exists = [](const std::string& p) { return p == "/opt/dimen/lib/i18n"; };
    // This folder doesn't exist for the stub and is still returned: the environment's choice isn't
    // checked. The empty string in the next case counts as unset.
    EXPECT_EQ(ChooseCatalogueFolder("/my/cat", "/opt/dimen/lib", exists), "/my/cat");
    EXPECT_EQ(ChooseCatalogueFolder("", "/opt/dimen/lib", exists), "/opt/dimen/lib/i18n");
    EXPECT_EQ(ChooseCatalogueFolder(nullptr, "/opt/dimen/lib", exists), "/opt/dimen/lib/i18n");
    // No candidate exists here, and the shared folder one level up is returned all the same as the
    // last resort.
    EXPECT_EQ(ChooseCatalogueFolder(nullptr, "/usr/lib", exists), "/usr/lib/../share/dimen/i18n");

    // For a library one level deeper, in /usr/lib/dimen, it takes two steps up to reach
    // /usr/share/dimen/i18n.
    const auto installed = [](const std::string& p) { return p == "/usr/lib/dimen/../../share/dimen/i18n"; };
    EXPECT_EQ(ChooseCatalogueFolder(nullptr, "/usr/lib/dimen", installed), "/usr/lib/dimen/../../share/dimen/i18n");
    EXPECT_EQ(ChooseCatalogueFolder("/my/cat", "/usr/lib/dimen", installed), "/my/cat");
}
