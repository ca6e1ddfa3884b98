// SPDX-License-Identifier: MIT
#include "files/SaveTypes.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Checks, mostly through tables of cases, how file name extensions and the save types of a dialog
// determine each other, and how a save record is laid out in bytes. Patterns such as
// "*.tif;*.tiff" are turned into upper-case lists, which then serve to preselect a type, to keep a
// typed name in step with it and to settle the final path and format. A type is identified by its
// position, so the order of this list counts: PNG is 0, TIFF 1, BMP 2 and JPEG 3.
const std::vector<std::u16string> kPatternList = {u"*.PNG", u"*.TIF;*.TIFF", u"*.BMP;*.DIB", u"*.JPG;*.JPEG;*.JPE"};

TEST(PatternList, IsEachTypesPatternsInUpperCase)
{
    // The mixed case of "*.Tiff" shows that the patterns are converted. The display names play no
    // part in the result, which has one string per type in the same order.
    const std::vector<SaveType> types = {{0, u"Portable (*.png)", u"*.png"},
                                         {1, u"Tagged (*.tif;*.tiff)", u"*.tif;*.Tiff"}};
    EXPECT_EQ(BuildPatternList(types), (std::vector<std::u16string>{u"*.PNG", u"*.TIF;*.TIFF"}));
}

struct ContainCase {
    const char* name;
    std::u16string patterns;
    std::u16string extension;
    bool contained;
};
void PrintTo(const ContainCase& row, std::ostream* os) { *os << row.name; }

class PatternsContainTest : public ::testing::TestWithParam<ContainCase> {};

// Each piece between semicolons is compared whole, ignoring case, from behind its first dot.
// "*.TAR.GZ" thus gives "TAR.GZ", which matches that extension but not "GZ", and a piece without a
// dot, such as "README", is compared as it stands.
TEST_P(PatternsContainTest, ComparesEachPieceAfterItsFirstDot)
{
    EXPECT_EQ(PatternsContain(GetParam().patterns, GetParam().extension), GetParam().contained);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternsContainTest,
                         ::testing::Values(ContainCase{"FirstPiece", u"*.TIF;*.TIFF", u"TIF", true},
                                           ContainCase{"LaterPiece", u"*.TIF;*.TIFF", u"TIFF", true},
                                           ContainCase{"IgnoresCase", u"*.JPG;*.JPEG", u"jPeG", true},
                                           ContainCase{"NoPrefixMatch", u"*.TIFF", u"TIF", false},
                                           ContainCase{"NoSuffixMatch", u"*.TIF", u"TIFF", false},
                                           ContainCase{"WholePieceWithoutDot", u"README;*.TXT", u"README", true},
                                           ContainCase{"AfterFirstDotOnly", u"*.TAR.GZ", u"GZ", false},
                                           ContainCase{"AfterFirstDotKeepsTheRest", u"*.TAR.GZ", u"TAR.GZ", true},
                                           ContainCase{"EmptyExtensionNotInPatterns", u"*.PNG", u"", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected value is an index into kPatternList. Since 0 is also the result when nothing
// matches, rows that test for no match use an extension of another type where they have one.
struct PreselectCase {
    const char* name;
    std::u16string initialName;
    size_t expected;
};
void PrintTo(const PreselectCase& row, std::ostream* os) { *os << row.name; }

class PreselectTest : public ::testing::TestWithParam<PreselectCase> {};

TEST_P(PreselectTest, SelectsTheFirstTypeHoldingTheExtension)
{
    EXPECT_EQ(PreselectType(GetParam().initialName, kPatternList), GetParam().expected);
}

// For "a.jpg.bmp" the last dot decides, giving 2 and not 3. Blanks are trimmed before the dot's
// position is judged, so "  .bmp" counts as a name starting with its dot, has no extension and
// gives 0, not 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreselectTest,
    ::testing::Values(PreselectCase{"Empty", u"", 0}, PreselectCase{"NoDot", u"picture", 0},
                      PreselectCase{"DotFirst", u".jpg", 0}, PreselectCase{"NothingAfterDot", u"picture.", 0},
                      PreselectCase{"Unknown", u"picture.gif", 0}, PreselectCase{"Second", u"picture.tiff", 1},
                      PreselectCase{"LowerCaseTyped", u"a.jpe", 3}, PreselectCase{"MixedCase", u"a.DiB", 2},
                      PreselectCase{"LastDotCounts", u"a.jpg.bmp", 2}, PreselectCase{"BlanksTrimmed", u"  a.bmp  ", 2},
                      PreselectCase{"BlanksBeforeDotFirst", u"  .bmp", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstExtension, FollowsTheFirstDotUpToTheFirstSemicolon)
{
    // The case is kept as written, "tif" here and "PNG" below; lowering it is left to the caller's
    // side, as FixFileName shows.
    EXPECT_EQ(FirstExtension(u"*.tif;*.tiff"), u"tif");
    EXPECT_EQ(FirstExtension(u"*.PNG"), u"PNG");
    EXPECT_EQ(FirstExtension(u""), u"");
}

TEST(FormatOfExtension, LooksTheExtensionUpIgnoringCase)
{
    // The lookup gets only a pointer, so the entry with a null extension marks the end of the
    // table.
    const ImageLibExtEntry table[] = {{u"png", 4}, {u"tif", 7}, {u"tiff", 7}, {nullptr, 0}};
    EXPECT_EQ(FormatOfExtension(table, u"TIFF"), 7u);
    EXPECT_EQ(FormatOfExtension(table, u"Png"), 4u);
    // 0 means no format, both for an extension that isn't listed and for a null table.
    EXPECT_EQ(FormatOfExtension(table, u"gif"), 0u);
    EXPECT_EQ(FormatOfExtension(nullptr, u"png"), 0u);
}

// An expected nullopt means that the name box is to be left as it is, which differs from replacing
// its text with an empty string.
struct FixCase {
    const char* name;
    std::u16string box;
    std::u16string upperPatterns;
    std::u16string firstExtension;
    std::optional<std::u16string> expected;
};
void PrintTo(const FixCase& row, std::ostream* os) { *os << row.name; }

class FixFileNameTest : public ::testing::TestWithParam<FixCase> {};

TEST_P(FixFileNameTest, KeepsTheNameInStepWithTheType)
{
    const FixCase& c = GetParam();
    EXPECT_EQ(FixFileName(c.box, c.upperPatterns, c.firstExtension), c.expected);
}

// An extension the type accepts keeps its typed case, as in "cells.TiFf". One that is added or
// swapped in comes out in lower case, so "JPG" turns "cells.png" into "cells.jpg". Only the part
// after the last dot is replaced, and a folder is dropped unless no name follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixFileNameTest,
    ::testing::Values(FixCase{"NoExtensionGetsFirst", u"cells", u"*.TIF;*.TIFF", u"tif", u"cells.tif"},
                      FixCase{"OwnExtensionKeptInTypedCase", u"cells.TiFf", u"*.TIF;*.TIFF", u"tif", u"cells.TiFf"},
                      FixCase{"ForeignExtensionReplaced", u"cells.png", u"*.JPG;*.JPEG", u"JPG", u"cells.jpg"},
                      FixCase{"OnlyLastExtensionReplaced", u"a.b.png", u"*.BMP", u"bmp", u"a.b.bmp"},
                      FixCase{"FolderDropped", u"/tmp/x/cells.png", u"*.PNG", u"png", u"cells.png"},
                      FixCase{"FolderOnlyLeftAlone", u"/tmp/x/", u"*.PNG", u"png", std::nullopt},
                      FixCase{"EmptyLeftAlone", u"", u"*.PNG", u"png", std::nullopt},
                      FixCase{"TrailingDot", u"cells.", u"*.PNG", u"png", u"cells.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// Path and chosen are what the dialog returns; savedAs and type are what the save must use. They
// differ when the extension overrules the chosen type.
struct TargetCase {
    const char* name;
    std::u16string path;
    size_t chosen;
    std::u16string savedAs;
    size_t type;
};
void PrintTo(const TargetCase& row, std::ostream* os) { *os << row.name; }

class ResolveSaveTargetTest : public ::testing::TestWithParam<TargetCase> {};

// Colour types in the codec library's order: PNG, TIFF, BMP, JPEG.
TEST_P(ResolveSaveTargetTest, TheExtensionAlwaysTellsTheFormat)
{
    // The number in each type equals its position here, so chosen and type can be read as either.
    const std::vector<SaveType> types = {
        {0, u"P", u"*.png"}, {1, u"T", u"*.tif;*.tiff"}, {2, u"B", u"*.bmp;*.dib"}, {3, u"J", u"*.jpg;*.jpeg;*.jpe"}};
    const SaveTarget target = ResolveSaveTarget(GetParam().path, GetParam().chosen, types);
    EXPECT_EQ(target.path, GetParam().savedAs);
    EXPECT_EQ(target.type, GetParam().type);
}

// An unknown extension is kept and the chosen type's first one appended, giving "unknown.xyz.png",
// where FixFileName would replace it. A trailing dot isn't doubled: "cells." with type 3 becomes
// "cells.jpg". Only dots after the last slash count, and a name that starts with its only dot has
// no extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveSaveTargetTest,
    ::testing::Values(TargetCase{"OwnExtension", u"/d/shot.png", 0, u"/d/shot.png", 0},
                      TargetCase{"OtherTypesExtensionChoosesIt", u"/d/mismatch.jpg", 0, u"/d/mismatch.jpg", 3},
                      TargetCase{"LaterPatternOfAType", u"/d/a.tiff", 3, u"/d/a.tiff", 1},
                      TargetCase{"ExtensionInAnyCaseKeptAsTyped", u"/d/B.JPEG", 2, u"/d/B.JPEG", 3},
                      TargetCase{"UnknownExtensionGetsTheChosenOnes", u"/d/unknown.xyz", 0, u"/d/unknown.xyz.png", 0},
                      TargetCase{"NoExtension", u"/d/cells", 1, u"/d/cells.tif", 1},
                      TargetCase{"TrailingDot", u"/d/cells.", 3, u"/d/cells.jpg", 3},
                      TargetCase{"DotInTheFolderOnly", u"/d/v1.jpg/cells", 0, u"/d/v1.jpg/cells.png", 0},
                      TargetCase{"HiddenFileNameIsNoExtension", u"/d/.png", 2, u"/d/.png.bmp", 2},
                      TargetCase{"ExtensionOfNoOfferedType", u"/d/scan.gif", 2, u"/d/scan.gif.bmp", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveSaveTarget, AFormatNotOfferedForTheBitmapIsAnUnknownExtension)
{
    // JPEG can't store a 1-bit bitmap, so the dialog doesn't offer it.
    const std::vector<SaveType> bilevel = {{0, u"P", u"*.png"}, {1, u"T", u"*.tif;*.tiff"}, {2, u"B", u"*.bmp"}};
    // With no type holding "jpg", the chosen type's extension is appended, so the file's last
    // extension still agrees with the PNG data written.
    const SaveTarget target = ResolveSaveTarget(u"mask.jpg", 0, bilevel);
    EXPECT_EQ(target.path, u"mask.jpg.png");
    EXPECT_EQ(target.type, 0u);
}

TEST(SaveRecord, PlacesFormatAndOptionBytesAsTheCodecLibraryReadsThem)
{
    std::array<uint8_t, kImageLibRecordSize> record;
    record.fill(0xEE);  // every byte not named must come out zero
    // Twelve different values, so a byte that lands in the wrong place can't go unnoticed.
    const OptionsValue value = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B};
    PackSaveRecord(record.data(), 0x04030201u, value);

    std::array<uint8_t, kImageLibRecordSize> expected{};
    // The format 0x04030201 is stored lowest byte first in bytes 0 to 3. The first six options
    // fill bytes 4 to 9, byte 10 stays zero and the next four take bytes 11 to 14. The last two
    // options, 0x1A and 0x1B, don't appear in the record.
    const uint8_t head[] = {0x01, 0x02, 0x03, 0x04, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x00, 0x16, 0x17, 0x18, 0x19};
    std::copy(std::begin(head), std::end(head), expected.begin());
    EXPECT_EQ(record, expected);
}

TEST(SaveRecord, FailureTextIsReadUpToItsTerminatorOrTheFieldsEnd)
{
    std::array<uint8_t, kImageLibRecordSize> record{};
    // In a record of zeros the first unit is already the terminator, so the text is empty.
    EXPECT_EQ(RecordFailureText(record.data()), u"");
    const char16_t text[] = u"Disk full \u00e9";
    for (size_t i = 0; text[i]; ++i) {
        // Each UTF-16 unit is written low byte first, so U+00E9 becomes E9 followed by 00. The
        // terminator needs no writing because the record starts out zero.
        record[kImageLibFailureOffset + 2 * i] = static_cast<uint8_t>(text[i]);
        record[kImageLibFailureOffset + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
    EXPECT_EQ(RecordFailureText(record.data()), u"Disk full \u00e9");

    // Every unit is now 0x6161 and none is zero, so the length of the field alone has to stop the
    // reading.
    std::fill(record.begin() + kImageLibFailureOffset, record.end(), uint8_t('a'));  // no terminator at all
    EXPECT_EQ(RecordFailureText(record.data()).size(), kImageLibFailureUnits);
}

}  // namespace
