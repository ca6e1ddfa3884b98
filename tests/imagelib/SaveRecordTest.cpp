// SPDX-License-Identifier: MIT
// The 540-byte save-options record: which bytes carry the options value, the failure text, and
// saving without a record.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstring>

#include "ImageLibTestSupport.h"
#include "SaveRecord.h"

using namespace imagelib_test;

namespace {

// No channel wraps at 16 x 12: red ends at 240 and green at 220.
std::vector<uint8_t> SmallColourDib(int32_t ppm = 0)
{
    return MakeColourDib(
        16, 12,
        [](int x, int y) {
            return Colour{uint8_t(x * 16), uint8_t(y * 20), 77};
        },
        ppm);
}

// A file that can't be opened counts as 0 pages, which no expectation accepts, so it fails the
// test without a separate check.
int TiffPages(const std::string& path)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff) return 0;
    int pages = TIFFNumberOfDirectories(tiff);
    TIFFClose(tiff);
    return pages;
}

// Returns 0 for a file that can't be opened, which equals none of the compression tags expected
// below.
uint16_t TiffCompression(const std::string& path)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    uint16_t compression = 0;
    if (tiff) TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
    if (tiff) TIFFClose(tiff);
    return compression;
}

}  // namespace

TEST(SaveRecord, ValueBytesAreReadFromTheirRecordBytes)
{
    // Record bytes 4-7 hold value bytes 0-3, 8 and 9 bytes 4 and 5, 11-14 bytes 6-9; byte 10 and
    // bytes 15 on belong to no value byte, and value bytes 10-11 are not passed.
    uint8_t record[kImageLibRecordSize];
    // Each byte holds its own position, so a value byte tells where it was read from. Positions
    // from 256 on repeat the low numbers.
    for (size_t i = 0; i < kImageLibRecordSize; ++i) record[i] = uint8_t(i);
    imagelib::OptionsValue value = imagelib::RecordOptions(record);
    // The step from 9 to 11 is the skipped record byte 10, and the two zeros at the end are value
    // bytes that get nothing from the record.
    const uint8_t expected[kImageLibOptionsSize] = {4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 0, 0};
    for (size_t i = 0; i < kImageLibOptionsSize; ++i) EXPECT_EQ(value[i], expected[i]) << "value byte " << i;
    // The format is in record bytes 0 to 3 with the low byte first, so 0, 1, 2, 3 read as
    // 0x03020100.
    EXPECT_EQ(imagelib::RecordFormat(record), 0x03020100u);
}

TEST(SaveRecord, ByteFourAddsATiffPageAndOtherwiseReplaces)
{
    ScratchDir dir;
    std::string path = dir.Path("stack.tif");
    // Value byte 4 lies in record byte 8. Setting it to 1 asks for a further page instead of a new
    // file.
    auto append = [](uint8_t* value) { value[4] = 1; };
    ASSERT_TRUE(SaveAs(path, SmallColourDib(), kImageLibTiff, nullptr, append));  // no file yet: a new one
    EXPECT_EQ(TiffPages(path), 1);
    ASSERT_TRUE(SaveAs(path, SmallColourDib(), kImageLibTiff, nullptr, append));
    // The third page differs in size and bit count from the first two. Its width of 5 against 16
    // also lets the load below tell which page it got.
    std::vector<uint8_t> gray = MakeIndexedDib(5, 4, 8, GrayRamp(8), [](int x, int y) { return uint32_t(x * 50 + y); });
    ASSERT_TRUE(SaveAs(path, gray, kImageLibTiff, nullptr, append));
    EXPECT_EQ(TiffPages(path), 3);
    // The first page is what the loader shows.
    Block first = Load(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(Info(first.get()).width, 16);
    // The same call without the edit must drop all three pages and leave one.
    ASSERT_TRUE(SaveAs(path, gray, kImageLibTiff));
    EXPECT_EQ(TiffPages(path), 1);
}

TEST(SaveRecord, AddingToAFileThatIsNoTiffFailsAndKeepsIt)
{
    ScratchDir dir;
    std::string path = dir.Path("notes.tif");
    WriteFile(path, {'h', 'e', 'l', 'l', 'o'});
    std::string failure;
    // Adding a page needs a readable TIFF. The 5 bytes of text must still be there afterwards, so
    // a failed append may not fall back to starting a new file.
    EXPECT_FALSE(SaveAs(path, SmallColourDib(), kImageLibTiff, &failure, [](uint8_t* v) { v[4] = 1; }));
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(ReadFile(path).size(), 5u);
}

TEST(SaveRecord, CompressionAndQualityComeFromValueBytesZeroToThree)
{
    ScratchDir dir;
    const struct {
        uint32_t option;
        uint16_t tag;
    } tiffRows[] = {{0, COMPRESSION_NONE}, {1, COMPRESSION_LZW}, {2, COMPRESSION_ADOBE_DEFLATE}};
    // Value byte 0 means something different for each format: here it picks the TIFF compression,
    // and below it is the JPEG quality. The tag is read back with libtiff, as the pixels alone
    // would not show which compression was used.
    for (auto row : tiffRows) {
        std::string path = dir.Path("c" + std::to_string(row.option) + ".tif");
        ASSERT_TRUE(
            SaveAs(path, SmallColourDib(), kImageLibTiff, nullptr, [&](uint8_t* v) { v[0] = uint8_t(row.option); }));
        EXPECT_EQ(TiffCompression(path), row.tag) << row.option;
    }
    // A noisy picture shrinks a lot at quality 10 against quality 100.
    auto noisy = MakeColourDib(64, 64, [](int x, int y) {
        return Colour{uint8_t(x * 37 ^ y * 11), uint8_t(x * y), uint8_t(y * 91)};
    });
    std::string low = dir.Path("low.jpg"), high = dir.Path("high.jpg");
    ASSERT_TRUE(SaveAs(low, noisy, kImageLibJpeg, nullptr, [](uint8_t* v) { v[0] = 10; }));
    ASSERT_TRUE(SaveAs(high, noisy, kImageLibJpeg, nullptr, [](uint8_t* v) { v[0] = 100; }));
    // The quality-10 file must be less than half the size of the other. A value byte that was
    // ignored would give two files of equal size.
    EXPECT_LT(ReadFile(low).size() * 2, ReadFile(high).size());
}

// A save that must fail, and a part of the text it must give. An empty edit is for cases where the
// path or format is already the reason.
struct FailureRow {
    const char* name;
    std::string path;
    uint32_t format;
    std::function<void(uint8_t*)> edit;
    const char* expected;  // part of the failure text
};
void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

class SaveFailures : public ::testing::TestWithParam<FailureRow> {};

TEST_P(SaveFailures, GiveAReadableText)
{
    const FailureRow& row = GetParam();
    std::string failure;
    EXPECT_FALSE(SaveAs(row.path, SmallColourDib(), row.format, &failure, row.edit));
    EXPECT_NE(failure.find(row.expected), std::string::npos) << failure;
}

// The option cases each use a value just outside the range: PNG level 10 where zlib ends at 9,
// JPEG quality 0 and TIFF compression 3 after the valid 0 to 2. Only a fragment of the text is
// compared, so the wording around it may change.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailures,
    ::testing::Values(
        FailureRow{
            "MissingFolder", "/nonexistent-folder-of-imagelib/x.png", kImageLibPng, {}, "No such file or directory"},
        FailureRow{"ReadOnlyFileSystem", "/proc/imagelib-test.png", kImageLibPng, {}, "No such file or directory"},
        FailureRow{"UnknownFormat", "/tmp/x.png", 12, {}, "Unknown image format number 12"},
        FailureRow{"PngLevel", "/tmp/x.png", kImageLibPng, [](uint8_t* v) { v[0] = 10; }, "compression level"},
        FailureRow{"JpegQuality", "/tmp/x.jpg", kImageLibJpeg, [](uint8_t* v) { v[0] = 0; }, "quality"},
        FailureRow{"TiffCompression", "/tmp/x.tif", kImageLibTiff, [](uint8_t* v) { v[0] = 3; }, "compression"}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the library directly, because the same record has to go through both saves for an old text
// to be there at all.
TEST(SaveRecord, SuccessClearsAnOldFailureText)
{
    ScratchDir dir;
    uint8_t record[kImageLibRecordSize] = {};
    // Puts 44 in the low byte of the format number, which the save must refuse with a text in the
    // record.
    record[0] = 44;
    std::vector<uint8_t> dib = SmallColourDib();
    std::u16string path = U16(dir.Path("a.png"));
    EXPECT_EQ(ImageLib_Save(path.c_str(), dib.data(), record), 0);
    EXPECT_FALSE(FailureText(record).empty());
    record[0] = kImageLibPng;
    // Record byte 4 is value byte 0, the PNG compression level. The other three format bytes are
    // still zero, so replacing byte 0 above was enough to change the format.
    record[4] = 6;
    EXPECT_EQ(ImageLib_Save(path.c_str(), dib.data(), record), 1);
    EXPECT_EQ(FailureText(record), "");
}

// Looks at the first bytes of each file, since the name alone doesn't prove which format was
// written. The names also cover upper and mixed case and both spellings of the JPEG and TIFF
// extensions or one of them.
TEST(SaveRecord, WithoutARecordTheExtensionPicksTheFormat)
{
    ScratchDir dir;
    std::vector<uint8_t> dib = SmallColourDib(2000000);
    const struct {
        const char* name;
        std::vector<uint8_t> signature;
    } rows[] = {{"dimen.png", {0x89, 'P', 'N', 'G'}},
                {"a.JPG", {0xFF, 0xD8, 0xFF}},
                {"b.tiff", {'I', 'I', 42, 0}},
                {"c.Bmp", {'B', 'M'}},
                {"d.jpeg", {0xFF, 0xD8, 0xFF}}};
    for (const auto& row : rows) {
        std::string path = dir.Path(row.name);
        ASSERT_EQ(ImageLib_Save(U16(path).c_str(), dib.data(), nullptr), 1) << row.name;
        std::vector<uint8_t> bytes = ReadFile(path);
        // std::equal reads as many bytes as the signature has, so a shorter file has to stop the
        // test first.
        ASSERT_GE(bytes.size(), row.signature.size());
        EXPECT_TRUE(std::equal(row.signature.begin(), row.signature.end(), bytes.begin())) << row.name;
    }
    // No extension, an unsupported one, and a dot that belongs to the folder and not to the file
    // name: each must fail instead of falling back to some default format.
    for (const char* name : {"noext", "x.gif", "folder.png/x"})
        EXPECT_EQ(ImageLib_Save(U16(dir.Path(name)).c_str(), dib.data(), nullptr), 0) << name;
}

TEST(SaveRecord, AFailedSaveLeavesTheExistingFile)
{
    ScratchDir dir;
    std::string path = dir.Path("keep.png");
    // These three bytes are no image, so any attempt to write over the file would be visible.
    WriteFile(path, {1, 2, 3});
    std::string failure;
    // Level 99 is refused, and the file must keep its old contents even though the save was aimed
    // at it.
    EXPECT_FALSE(SaveAs(path, SmallColourDib(), kImageLibPng, &failure, [](uint8_t* v) { v[0] = 99; }));
    EXPECT_EQ(ReadFile(path), (std::vector<uint8_t>{1, 2, 3}));
    // Nor does a successful save leave anything beside the file.
    ASSERT_TRUE(SaveAs(path, SmallColourDib(), kImageLibPng));
    // The scratch folder holds only this test's file, so a count of 1 proves that no temporary
    // file stays behind after the failed save and the good one.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}
