// SPDX-License-Identifier: MIT
// The time line's text: wide strftime through UTF-32 and back.
#include "print/PrintTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Checks how a UTF-16 format and a time become text, including the length limit and the surrogates
// on the way to wide characters and back. Local time depends on the process's TZ, so the fixture
// sets it to UTC and restores it afterwards, unset if it was unset; tzset follows each change to
// make it take effect.
class PrintTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(PrintTime, FillsTheFormatWithTheLocalTime)
{
    // 2001-09-09 01:46:40 UTC
    EXPECT_EQ(FormatPrintTime(u"Printed: %Y-%m-%d %H:%M", 1000000000), u"Printed: 2001-09-09 01:46");
    EXPECT_EQ(FormatPrintTime(u"100%% %d", 0), u"100% 01");
    EXPECT_EQ(FormatPrintTime(u"", 0), u"");
}

TEST_F(PrintTime, KeepsCharactersBeyondTheBasicPlane)
{
    EXPECT_EQ(FormatPrintTime(u"\U0001F5A8 %Y \u00E4", 0), u"\U0001F5A8 1970 \u00E4");
}

TEST_F(PrintTime, AResultBeyondTheLimitGivesNoText)
{
    EXPECT_EQ(FormatPrintTime(std::u16string(kMaxPrintTimeUnits, u'x'), 0), u"");
    // The longest text that still comes through has one unit less than the limit constant.
    EXPECT_EQ(FormatPrintTime(std::u16string(kMaxPrintTimeUnits - 1, u'x'), 0).size(), kMaxPrintTimeUnits - 1);
    // %Y widens 2 units to 4: 509 + 4 = 513 is one too many
    EXPECT_EQ(FormatPrintTime(std::u16string(509, u'x') + u"%Y", 0), u"");
}

TEST(WideText, UnpairedSurrogatesBecomeReplacementCharacters)
{
    // The literal is split because b would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(WideFromU16(u"a\xD800"
                          u"b"),
              L"a\uFFFDb");
    EXPECT_EQ(WideFromU16(u"\xDC00"), L"\uFFFD");
    // 0x110000 is one past the last Unicode code point.
    EXPECT_EQ(U16FromWide(std::wstring(1, static_cast<wchar_t>(0x110000))), u"\uFFFD");
    EXPECT_EQ(U16FromWide(WideFromU16(u"\U00010000z")), u"\U00010000z");
}

}  // namespace
