// SPDX-License-Identifier: MIT
// A failure reason takes the catalogue's text only when that text takes exactly
// the arguments given, and the built-in English one otherwise or without one.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "FailureText.h"
#include "support/CaseNames.h"

using imagelib::CatalogueScope;
using imagelib::FailureText;

namespace {

// The one text the catalogue of a case knows: for every key, or none (null).
const char16_t* g_catalogueText = nullptr;
const char16_t* Lookup(const char16_t* key) { return g_catalogueText ? g_catalogueText : key; }

struct TextCase {
    const char* name;
    const char16_t* catalogue;  // null: the catalogue knows no text for the key
    const char* expected;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Every case asks for the format cannot-store reason with "PNG" and "32".
const TextCase kCases[] = {
    {"CatalogueText", u"Das Format %s kann keine %s-Bit-Bilder speichern.",
     "Das Format PNG kann keine 32-Bit-Bilder speichern."},
    {"PercentSignsKept", u"%s: %s %% nicht", "PNG: 32 % nicht"},
    {"UnknownKeyGivesEnglish", nullptr, "The PNG format cannot store 32-bit images."},
    {"EmptyTextGivesEnglish", u"", "The PNG format cannot store 32-bit images."},
    {"TooFewArgumentsGiveEnglish", u"Das Format %s ist unpassend.", "The PNG format cannot store 32-bit images."},
    {"TooManyArgumentsGiveEnglish", u"%s %s %s", "The PNG format cannot store 32-bit images."},
    {"OtherConversionsGiveEnglish", u"Das Format %s kann keine %d-Bit-Bilder speichern.",
     "The PNG format cannot store 32-bit images."},
    {"LonePercentAtTheEndGivesEnglish", u"%s %s %", "The PNG format cannot store 32-bit images."},
};

class FailureTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(FailureTexts, FillTheCataloguesTextOrTheEnglishOne)
{
    g_catalogueText = GetParam().catalogue;
    CatalogueScope scope(&Lookup);
    EXPECT_EQ(FailureText(u"ids_imagelib_fail_bitcount", {"PNG", "32"}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, FailureTexts, ::testing::ValuesIn(kCases), RowName());

TEST(FailureTextScope, LendsItsLookupToItsOwnThreadWhileItLives)
{
    g_catalogueText = u"Keine Datei.";
    const std::string english = "No file name was given.";
    EXPECT_EQ(FailureText(u"ids_imagelib_fail_noname"), english);
    {
        CatalogueScope scope(&Lookup);
        EXPECT_EQ(FailureText(u"ids_imagelib_fail_noname"), "Keine Datei.");
        std::string onAnotherThread;
        std::thread([&] { onAnotherThread = FailureText(u"ids_imagelib_fail_noname"); }).join();
        EXPECT_EQ(onAnotherThread, english);
    }
    EXPECT_EQ(FailureText(u"ids_imagelib_fail_noname"), english);
}

}  // namespace
