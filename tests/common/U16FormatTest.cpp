// SPDX-License-Identifier: MIT
#include "common/U16Format.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(U16Format, ExpandsIntegersRealsAndUtf16Strings)
{
    EXPECT_EQ(FormatU16(u"%d x %d", u"", {int64_t{640}, int64_t{480}}), u"640 x 480");
    EXPECT_EQ(FormatU16(u"%.2f%s", u"", {12.345, std::u16string(u"mm")}), u"12.35mm");
    // A decimal separator of the reader's language goes into real numbers only.
    EXPECT_EQ(FormatU16(u"%.2f, %d. %s", u"", {12.345, int64_t{7}, std::u16string(u"a.b")}, u','), u"12,35, 7. a.b");
    EXPECT_EQ(FormatU16(u"Can't open \"%s\".", u"", {std::u16string(u"/tmp/ä.msf")}), u"Can't open \"/tmp/ä.msf\".");
    EXPECT_EQ(FormatU16(u"%d%%", u"", {int64_t{120}}), u"120%");
    EXPECT_EQ(FormatU16(u"[%5s|%-3s]", u"", {std::u16string(u"ab"), std::u16string(u"c")}), u"[   ab|c  ]");
}

TEST(U16Format, FallsBackWhenTheCatalogueFormatDoesNotMatch)
{
    const std::u16string english = u"Zoom: %d%%";
    // A translation that asks for a string where an integer is given, or for one argument too many.
    EXPECT_EQ(FormatU16(u"Zoom: %s", english, {int64_t{50}}), u"Zoom: 50%");
    EXPECT_EQ(FormatU16(u"%d %d", english, {int64_t{50}}), u"Zoom: 50%");
    // %n prints nothing but writes through a pointer, so a format from a catalogue must never get
    // it through.
    EXPECT_EQ(FormatU16(u"%n", english, {int64_t{50}}), u"Zoom: 50%");
    // The star takes the width from an argument of its own, so one integer doesn't suffice.
    EXPECT_FALSE(FormatMatches(u"%*d", {int64_t{1}}));
}

TEST(U16Format, NumbersUseTheCLocaleWhateverTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the next setlocale call may overwrite the string behind the pointer.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(FormatU16(u"%.2f%s", u"", {5.0, std::u16string(u"mm")}), u"5.00mm");
    EXPECT_EQ(FormatC("%.3f", 90.0), "90.000");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}
