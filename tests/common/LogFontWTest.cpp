// SPDX-License-Identifier: MIT
#include "common/LogFontW.h"

#include <gtest/gtest.h>

#include <climits>

TEST(LogFontW, RecordRoundTripsFieldByField)
{
    LogFontW f;
    f.height = -16;
    f.width = 3;
    f.escapement = 4;
    f.orientation = 5;
    f.weight = 700;
    // Any nonzero byte means italic, yet the value has to come back as 255 and not tidied to 1,
    // because the record must survive unchanged.
    f.italic = 255;
    f.underline = 1;
    f.strikeOut = 1;
    f.charSet = 0xEE;
    f.pitchAndFamily = 0x22;
    f.SetFaceName(u"DejaVu Sans");
    uint8_t bytes[LogFontW::kRecordSize];
    f.Write(bytes);
    EXPECT_EQ(bytes[0], 0xF0);  // −16, little-endian
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(bytes[20], 255);
    EXPECT_EQ(bytes[23], 0xEE);
    // The face name starts at byte 28 with two bytes a character, low byte first.
    EXPECT_EQ(bytes[28], 'D');
    EXPECT_EQ(bytes[29], 0);
    EXPECT_EQ(LogFontW::Read(bytes), f);
}

TEST(LogFontW, FaceNameIsCutToFitAndReadWithoutTerminator)
{
    LogFontW f;
    f.SetFaceName(std::u16string(40, u'x'));
    // The field has 32 places and the last is kept for the terminator, so 31 characters of the 40
    // remain.
    EXPECT_EQ(f.FaceName(), std::u16string(31, u'x'));
    EXPECT_EQ(f.faceName[31], 0);

    uint8_t bytes[LogFontW::kRecordSize] = {};
    for (size_t i = 0; i < 32; ++i) bytes[28 + 2 * i] = 'a';  // no terminator in the record
    EXPECT_EQ(LogFontW::Read(bytes).FaceName(), std::u16string(32, u'a'));
}

TEST(LogFontW, HeightsAreClampedBeforeUse)
{
    // INT_MIN has no positive counterpart in an int, so the clamp must keep the sign without
    // negating first.
    EXPECT_EQ(ClampedFontHeight(INT_MIN), -kMaxFontHeight);
    EXPECT_EQ(ClampedFontHeight(INT_MAX), kMaxFontHeight);
    EXPECT_EQ(ClampedFontHeight(-16), -16);
}
