// SPDX-License-Identifier: MIT
#include "print/PrintConfigFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>

using namespace std::string_literals;

namespace {

// The file assembled from its layout, independently of the writer.
class ExpectedPcf {
public:
    ExpectedPcf& Signature()
    {
        // The literal is 38 characters long, so copying 39 bytes takes the zero that ends the C
        // string as well.
        const char* s = "{C1BD9CD4-7D5A-4198-83D1-509A9835BF96}";
        bytes.insert(bytes.end(), s, s + 39);  // with its zero byte
        return *this;
    }
    ExpectedPcf& U64(uint64_t v)
    {
        // Lengths are stored little-endian whatever the host's byte order: 26 becomes 1A followed
        // by seven zero bytes.
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    ExpectedPcf& Units(const std::u16string& units)
    {
        // Each unit goes low byte first, so U+00E4 is stored as E4 00.
        for (char16_t u : units) {
            bytes.push_back(static_cast<uint8_t>(u));
            bytes.push_back(static_cast<uint8_t>(u >> 8));
        }
        return *this;
    }
    // Signature, length and the units as given (a terminator only if they hold one).
    ExpectedPcf& Text(const std::u16string& units) { return Signature().U64(2 * units.size()).Units(units); }
    ExpectedPcf& Font(const LogFontW& f)
    {
        // The 92 record bytes come from LogFontW::Write; only the signature before them and their
        // count are spelled out here.
        uint8_t record[92];
        f.Write(record);
        Signature();
        bytes.insert(bytes.end(), record, record + 92);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

LogFontW Font(int32_t height, const std::u16string& face, uint8_t italic = 0)
{
    LogFontW f;
    f.height = height;
    f.weight = 700;
    f.italic = italic;
    f.charSet = 1;
    f.SetFaceName(face);
    return f;
}

// Holds the awkward values in one config: both kinds of line break, characters outside ASCII, an
// empty text and an extreme font height.
PrintConfig SampleConfig()
{
    PrintConfig c;
    c.header = u"Probe 7 & Co";
    c.body = u"Line one\r\nZeile zwei \u00e4\u00df\n\u4e2d";
    c.footer = u"";
    c.headerFont = Font(-16, u"DejaVu Sans");
    c.bodyFont = Font(INT_MIN, u"Mono", 1);  // kept as stored; clamped only where used
    c.footerFont = Font(12, u"");
    // Fills all 32 units, a to z and then a to f, so the face name has no room for a terminator.
    for (size_t i = 0; i < 32; ++i) c.footerFont.faceName[i] = static_cast<char16_t>(u'a' + i % 26);
    return c;
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a function
// that returns one. After a failed write the caller still gets whatever bytes the sink holds.
std::vector<uint8_t> Serialise(const PrintConfig& c)
{
    VectorSink sink;
    EXPECT_TRUE(WritePrintConfig(sink, c));
    return sink.bytes;
}

void ExpectSame(const PrintConfig& a, const PrintConfig& b)
{
    EXPECT_EQ(a.header, b.header);
    EXPECT_EQ(a.body, b.body);
    EXPECT_EQ(a.footer, b.footer);
    EXPECT_EQ(a.headerFont, b.headerFont);
    EXPECT_EQ(a.bodyFont, b.bodyFont);
    EXPECT_EQ(a.footerFont, b.footerFont);
}

}  // namespace

// Eight signatures of 39 bytes (312), three 8-byte lengths (24) and three 92-byte fonts (276) make
// 612; each empty text adds its 2-byte terminator, giving 618.
TEST(PrintConfigFile, ThreeEmptyTextsGive618Bytes) { EXPECT_EQ(Serialise(PrintConfig{}).size(), 618u); }

TEST(PrintConfigFile, FieldsAreWrittenInOrder)
{
    const PrintConfig c = SampleConfig();
    ExpectedPcf e;
    // The file opens with a signature of its own, directly followed by that of the first text. The
    // terminator counts towards the stored length: the 12-character header gives 13 units and a
    // length of 26. Without the s suffix the last literal would be an empty string and lose its
    // zero.
    e.Signature().Text(c.header + u'\0').Text(c.body + u'\0').Text(u"\0"s);
    e.Font(c.headerFont).Font(c.bodyFont).Font(c.footerFont).Signature();
    EXPECT_EQ(Serialise(c), e.bytes);
    EXPECT_EQ(e.bytes.size(), 612 + 2 * (c.header.size() + 1) + 2 * (c.body.size() + 1) + 2);
}

TEST(PrintConfigFile, RoundTripKeepsTextsAndFontsByteForByte)
{
    TempDir dir;
    const PrintConfig c = SampleConfig();
    ASSERT_EQ(WritePrintConfigFile(dir.File("a.pcf"), c), FileResult::Ok);
    PrintConfig read;
    ASSERT_EQ(ReadPrintConfigFile(dir.File("a.pcf"), read), FileResult::Ok);
    ExpectSame(read, c);
    EXPECT_EQ(read.bodyFont.height, INT_MIN);
    EXPECT_EQ(read.footerFont.FaceName().size(), 32u);  // no terminator in the record
    ASSERT_EQ(WritePrintConfigFile(dir.File("b.pcf"), read), FileResult::Ok);
    // Writing back what was read must reproduce the file exactly, so a difference in the stored
    // form shows up even where the parsed values compare equal.
    EXPECT_EQ(ReadAllBytes(dir.File("b.pcf")), ReadAllBytes(dir.File("a.pcf")));
}

struct TextCase {
    const char* name;
    std::u16string headerUnits;  // as stored, terminator included or not
    std::u16string expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case by name in
// failure messages.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class PcfTextEnd : public ::testing::TestWithParam<TextCase> {};

TEST_P(PcfTextEnd, TextEndsAtItsFirstZeroOrAfterItsLength)
{
    ExpectedPcf e;
    // The body and footer after the header show where parsing went on. For "ab\0cd\0" the header
    // ends at its first zero, yet all 12 stored bytes must be skipped before the body's signature.
    // The footer has length 0 and no terminator.
    e.Signature().Text(GetParam().headerUnits).Text(u"b\0"s).Text(u""s);
    e.Font({}).Font({}).Font({}).Signature();
    PrintConfig read;
    ASSERT_EQ(ParsePrintConfig(e.bytes.data(), e.bytes.size(), read), FileResult::Ok);
    EXPECT_EQ(read.header, GetParam().expected);
    EXPECT_EQ(read.body, u"b");
    EXPECT_EQ(read.footer, u"");
}

// The last case fills the header's 256 units, 512 bytes, without a terminator, and none of them
// may be dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcfTextEnd,
    ::testing::Values(TextCase{"terminated", u"abc\0"s, u"abc"}, TextCase{"unterminated", u"abc"s, u"abc"},
                      TextCase{"inner_zero", u"ab\0cd\0"s, u"ab"}, TextCase{"empty_length", u""s, u""},
                      TextCase{"full_capacity", std::u16string(256, u'x'), std::u16string(256, u'x')}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct LengthCase {
    const char* name;
    int text;         // 0 header, 1 body, 2 footer
    uint64_t length;  // the stored length field; the file holds that many bytes where it can
    bool accepted;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class PcfLength : public ::testing::TestWithParam<LengthCase> {};

// Builds a file whose other two texts are valid and empty, so that only the length under test can
// decide the result.
TEST_P(PcfLength, LengthsAboveCapacityOrOddAreRefused)
{
    const LengthCase& c = GetParam();
    ExpectedPcf e;
    e.Signature();
    for (int t = 0; t < 3; ++t) {
        if (t != c.text) {
            e.Text(u"\0"s);
            continue;
        }
        e.Signature().U64(c.length);
        // The cap keeps the huge lengths from being allocated. At 5000 it is still above 4098, so
        // the lengths just over a limit have all their bytes present and are not refused merely
        // because the file is short.
        e.bytes.resize(e.bytes.size() + static_cast<size_t>(std::min<uint64_t>(c.length, 5000)), 'z');
    }
    e.Font({}).Font({}).Font({}).Signature();
    PrintConfig read;
    // These marks show that a refused file leaves the output untouched. When the body or footer is
    // at fault, a valid header has already gone by, so a parser that filled the output as it went
    // would lose "kept".
    read.header = u"kept";
    read.bodyFont.height = 33;
    EXPECT_EQ(ParsePrintConfig(e.bytes.data(), e.bytes.size(), read),
              c.accepted ? FileResult::Ok : FileResult::BadFormat);
    if (!c.accepted) {
        EXPECT_EQ(read.header, u"kept");
        EXPECT_EQ(read.bodyFont.height, 33);
    }
}

// The limits are in bytes: 512, 4096 and 2048, that is 256, 2048 and 1024 units. Each is tried
// exactly and one unit above, which keeps the length even; 7 tests oddness alone, well below the
// limit. The second huge value is even, so its size alone must refuse it.
INSTANTIATE_TEST_SUITE_P(Cases, PcfLength,
                         ::testing::Values(LengthCase{"header_512", 0, 512, true},
                                           LengthCase{"header_514", 0, 514, false},
                                           LengthCase{"body_4096", 1, 4096, true},
                                           LengthCase{"body_4098", 1, 4098, false},
                                           LengthCase{"footer_2048", 2, 2048, true},
                                           LengthCase{"footer_2050", 2, 2050, false}, LengthCase{"odd", 1, 7, false},
                                           LengthCase{"huge", 1, std::numeric_limits<uint64_t>::max(), false},
                                           LengthCase{"huge_even", 2, uint64_t(1) << 62, false}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST(PrintConfigFile, EverySignatureIsComparedWithItsZeroByte)
{
    const std::vector<uint8_t> good = Serialise(SampleConfig());
    size_t checked = 0;
    for (size_t at = 0; at + 39 <= good.size(); ++at) {
        if (std::memcmp(&good[at], kPrintConfigSignature, 39) != 0) continue;
        std::vector<uint8_t> bad = good;
        // Offset 38 is the zero byte. The 38 visible characters still match, so a comparison that
        // stopped at them would accept this file.
        bad[at + 38] = 'x';
        PrintConfig read;
        EXPECT_EQ(ParsePrintConfig(bad.data(), bad.size(), read), FileResult::BadFormat) << at;
        ++checked;
    }
    // One opening signature, three before texts, three before fonts and one closing. The count
    // also fails the test if the search matched nothing.
    EXPECT_EQ(checked, 8u);
}

TEST(PrintConfigFile, FileCutAtEveryOffsetIsRefused)
{
    TempDir dir;
    const PrintConfig c = SampleConfig();
    std::vector<uint8_t> bytes = Serialise(c);
    // Every proper prefix is tried, from the empty one to the one that lacks only the zero byte of
    // the closing signature.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        PrintConfig read;
        read.footer = u"kept";
        EXPECT_EQ(ParsePrintConfig(bytes.data(), cut, read), FileResult::BadFormat);
        EXPECT_EQ(read.footer, u"kept");
    }
    // Repeats a few cuts through a real file: empty, the first signature without its zero, inside
    // the header text (which starts at 39 + 39 + 8 = 86), and one byte short.
    for (size_t cut : {size_t(0), size_t(38), size_t(100), bytes.size() - 1}) {
        WriteAllBytes(dir.File("cut.pcf"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
        PrintConfig read;
        EXPECT_EQ(ReadPrintConfigFile(dir.File("cut.pcf"), read), FileResult::BadFormat) << cut;
    }
    bytes.insert(bytes.end(), {1, 2, 3});
    PrintConfig read;
    ASSERT_EQ(ParsePrintConfig(bytes.data(), bytes.size(), read), FileResult::Ok);  // trailing bytes ignored
    ExpectSame(read, c);
}

TEST(PrintConfigFile, FailedExportNeverDestroysAnEarlierFile)
{
    TempDir dir;
    const std::string path = dir.File("p.pcf");
    PrintConfig first;
    first.header = u"first";
    ASSERT_EQ(WritePrintConfigFile(path, first), FileResult::Ok);
    const std::vector<uint8_t> before = ReadAllBytes(path);
    const PrintConfig second = SampleConfig();
    const uint64_t whole = Serialise(second).size();
    // The limits stop the write at once, after 3 bytes of the header text (offset 89, in the
    // middle of a unit), and just before the last byte.
    for (uint64_t limit : {uint64_t(0), uint64_t(39 + 39 + 8 + 3), whole - 1}) {
        EXPECT_EQ(WritePrintConfigFile(path, second, {limit}), FileResult::ShortWrite) << limit;
        EXPECT_EQ(ReadAllBytes(path), before);
    }
    // Only the earlier file may remain; a partial or temporary file left behind by a failed write
    // would raise the count.
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(PrintConfigFile, MissingFileFailsToOpen)
{
    TempDir dir;
    PrintConfig read;
    EXPECT_EQ(ReadPrintConfigFile(dir.File("none.pcf"), read), FileResult::OpenFailed);
    // The parent folders do not exist, so the writer has nowhere to create its file and must
    // report that as a failure to open.
    EXPECT_EQ(WritePrintConfigFile(dir.File("no/such/folder.pcf"), read), FileResult::OpenFailed);
}
