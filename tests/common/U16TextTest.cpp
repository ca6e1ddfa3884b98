// SPDX-License-Identifier: MIT
#include "shared/U16Text.h"

#include <gtest/gtest.h>

// Checks the conversions between UTF-8 and UTF-16 in two flavours that treat bad input
// differently. The text functions put U+FFFD in place of what can't be decoded, so the original
// bytes are lost. The path functions turn each undecodable byte into a lone surrogate, which the
// way back turns into the same byte again, so a file name survives whatever its encoding. Tables
// of cases feed the parameterised tests, and single tests cover lone surrogates, null pointers and
// the whole byte range.
struct DecodeCase {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesValidUtf16) { EXPECT_EQ(U16FromUtf8(GetParam().utf8), GetParam().expected); }

// Broken input costs one U+FFFD per byte, not per sequence: the cut E2 80 gives two and the
// encoded surrogate ED A0 80 three. A valid byte after a broken lead is kept, as the "(" after C3.
// The literal "a\x80" "b" is split because a hex escape would otherwise take the b as another
// digit.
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
    // Neither surrogate has its partner: D800 is followed by a letter, and DC00 comes after one.
    // The closing 0 ends the string for the functions that take a pointer.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    EXPECT_EQ(Utf8FromU16(lone), "a\xEF\xBF\xBD"
                                 "b\xEF\xBF\xBD");
    EXPECT_EQ(U16Length(nullptr), 0u);
    EXPECT_TRUE(U16FromPointer(nullptr).empty());
}

struct PathCase {
    const char* name;
    std::string bytes;
    std::u16string text;  // what the UI shows and the host calls carry
};

class PathBytes : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathBytes, TravelThroughUtf16Unchanged)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(U16FromPath(c.bytes), c.text);
    EXPECT_EQ(PathFromU16(U16FromPath(c.bytes)), c.bytes);
}

// An escape is 0xDC00 plus the byte, so E9 becomes DCE9 and E8 becomes DCE8. ED B3 A9 would decode
// to DCE9 itself; taken as that character it would come back as the single byte E9, not as three.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathBytes,
    ::testing::Values(PathCase{"Utf8Name", "/tmp/r\xC3\xA9.png", u"/tmp/r\u00E9.png"},
                      // ré and rè in Latin-1 must stay two names, not both "r\uFFFD".
                      PathCase{"Latin1EAcute", "r\xE9.png", u"r\xDCE9.png"},
                      PathCase{"Latin1EGrave", "r\xE8.png", u"r\xDCE8.png"},
                      PathCase{"CutSequence", "a\xE2\x80", u"a\xDCE2\xDC80"},
                      // The UTF-8 form of an escape is itself no UTF-8, so it is escaped byte by byte.
                      PathCase{"EncodedEscape", "\xED\xB3\xA9", u"\xDCED\xDCB3\xDCA9"},
                      PathCase{"Emoji", "\xF0\x9F\x94\xAC", u"\U0001F52C"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(PathBytes, EveryByteValueRoundTrips)
{
    std::string all;
    // Starts at 1, since a path can't hold a zero byte. In rising order no lead byte is followed
    // by a continuation byte, so each byte from 0x80 up has to be escaped singly.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(PathFromU16(U16FromPath(all)), all);
    // An unpaired surrogate that no byte made is no byte either.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC10, 0};
    // Escapes run from DC80 to DCFF, as bytes below 0x80 are plain ASCII. DC10 lies outside and
    // becomes U+FFFD in UTF-8, not the byte 0x10.
    EXPECT_EQ(PathFromU16(lone), "a\xEF\xBF\xBD"
                                 "b\xEF\xBF\xBD");
}
