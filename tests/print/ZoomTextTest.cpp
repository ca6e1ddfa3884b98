// SPDX-License-Identifier: MIT
#include "print/ZoomText.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <climits>

// Runs ParseZoomText over a table of typed texts and checks both its return value and the number
// it leaves behind. Each row holds a text, whether it is accepted and the percentage then
// expected; PrintTo shows a row readably when it fails. The percentage of a refused row is not
// read.
struct ZoomCase {
    std::u16string text;
    bool applied;
    int32_t percent;  // when applied
};

void PrintTo(const ZoomCase& c, std::ostream* os)
{
    *os << QuotedText(c.text) << (c.applied ? " sets " + std::to_string(c.percent) : std::string(" is refused"));
}

class ZoomText : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomText, SetsThePercentageOrChangesNothing)
{
    // No row expects 123, so finding it afterwards proves that a refused text left the variable
    // alone.
    int32_t percent = 123;
    EXPECT_EQ(ParseZoomText(GetParam().text, percent), GetParam().applied);
    EXPECT_EQ(percent, GetParam().applied ? GetParam().percent : 123);
}

// Spaces and tabs may surround the number and the percent sign, but not split digits or follow a
// sign. A lone "-" or "%" counts as 0, while blank text is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomText,
    ::testing::Values(ZoomCase{u"75", true, 75}, ZoomCase{u" 75 % ", true, 75}, ZoomCase{u"75%", true, 75},
                      ZoomCase{u"\t75\t%\t", true, 75}, ZoomCase{u"200%", true, 200}, ZoomCase{u"%", true, 0},
                      ZoomCase{u"  % ", true, 0}, ZoomCase{u"-", true, 0}, ZoomCase{u"+40", true, 40},
                      ZoomCase{u"-40%", true, -40}, ZoomCase{u"007", true, 7}, ZoomCase{u"75x", false, 0},
                      ZoomCase{u"", false, 0}, ZoomCase{u" \t ", false, 0}, ZoomCase{u"abc", false, 0},
                      ZoomCase{u"75%%", false, 0}, ZoomCase{u"75 % x", false, 0}, ZoomCase{u"7 5", false, 0},
                      ZoomCase{u"+ 5", false, 0}, ZoomCase{u"--5", false, 0}, ZoomCase{u"75\n", false, 0},
                      ZoomCase{u"\uFF17\uFF15", false, 0},  // only ASCII digits
                      // Beyond 32 bits the number saturates.
                      ZoomCase{u"2147483647", true, INT_MAX}, ZoomCase{u"2147483648%", true, INT_MAX},
                      ZoomCase{u"99999999999999999999999", true, INT_MAX}, ZoomCase{u"-2147483648", true, INT_MIN},
                      ZoomCase{u"-99999999999999999999", true, INT_MIN}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return "Text" + TextName(info.param.text); });
