// SPDX-License-Identifier: MIT
#include "common/U16Text.h"

#include <gtest/gtest.h>

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesValidUtf16) { EXPECT_EQ(U16FromUtf8(GetParam().utf8), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding,
                         ::testing::Values(DecodeCase{"Ascii", "Probe 12", u"Probe 12"},
                                           DecodeCase{"TwoAndThreeBytes", "K\xC3\xB6rner \xC2\xB5m \xE2\x80\x93",
                                                      u"K\u00F6rner \u00B5m \u2013"},
                                           DecodeCase{"FourBytesBecomeAPair", "\xF0\x9F\x94\xAC", u"\U0001F52C"},
                                           DecodeCase{"LoneContinuationByte",
                                                      "a\x80"
                                                      "b",
                                                      u"a\uFFFDb"},
                                           DecodeCase{"CutSequenceAtTheEnd", "a\xE2\x80", u"a\uFFFD\uFFFD"},
                                           DecodeCase{"BrokenContinuation", "\xC3(", u"\uFFFD("},
                                           DecodeCase{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                                           DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(Utf16Encoding, PairsRoundTripAndLoneSurrogatesBecomeReplacements)
{
    const std::u16string text = u"\u00B5m \U0001F52C";
    EXPECT_EQ(U16FromUtf8(Utf8FromU16(text)), text);
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    EXPECT_EQ(Utf8FromU16(lone), "a\xEF\xBF\xBD"
                                 "b\xEF\xBF\xBD");
    EXPECT_EQ(U16Length(nullptr), 0u);
    EXPECT_TRUE(U16FromPointer(nullptr).empty());
}
