// SPDX-License-Identifier: MIT
// The extension table, the information records, CanSave and the option defaults, read as raw
// bytes the way the plug-in reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "ImageLibTestSupport.h"

using namespace imagelib_test;

namespace {

// Checks the library's tables and its save rules through the same exported calls and byte offsets
// a caller uses. ExtensionEntries walks the extension table and DisplayName reads the name out of
// an information record, both turning UTF-16 into plain strings here. The first tests compare the
// two sources with each other. CanSaveTable then runs each pair of format and bit count through
// both ImageLib_CanSave and a real save, and the last tests cover refused arguments and the
// default options.
std::string Ascii(const char16_t* s)
{
    std::string out;
    for (; s && *s; ++s) out += char(*s);
    return out;
}

// Entries of 12 bytes: pointer at 0, format number at 8; ended by a null pointer.
std::multimap<uint32_t, std::string> ExtensionEntries()
{
    // A multimap, because one format can have several extensions, as tif and tiff do.
    std::multimap<uint32_t, std::string> entries;
    const auto* bytes = reinterpret_cast<const uint8_t*>(ImageLib_ExtFmt());
    for (;; bytes += 12) {
        const char16_t* ext = nullptr;
        uint32_t format = 0;
        // Copied rather than read through a cast pointer: with 12-byte entries the second pointer
        // lies at offset 12, which is not aligned for eight bytes.
        std::memcpy(&ext, bytes, 8);
        std::memcpy(&format, bytes + 8, 4);
        if (!ext) break;
        entries.emplace(format, Ascii(ext));
    }
    return entries;
}

std::string DisplayName(uint32_t format)
{
    const auto* info = static_cast<const uint8_t*>(ImageLib_GetFmtInfo(format));
    // No record gives an empty name, which the test of the information records relies on for
    // unknown numbers.
    if (!info) return "";
    const char16_t* name = nullptr;
    std::memcpy(&name, info + 20, 8);
    return Ascii(name);
}

}  // namespace

TEST(FormatTable, ExtensionsNameTheFourFormats)
{
    auto entries = ExtensionEntries();
    std::map<std::string, uint32_t> byExtension;
    for (auto& [format, ext] : entries) byExtension[ext] = format;
    // at() throws when an extension is missing, which fails the test instead of adding an empty
    // entry.
    EXPECT_EQ(byExtension.at("png"), kImageLibPng);
    EXPECT_EQ(byExtension.at("tif"), kImageLibTiff);
    EXPECT_EQ(byExtension.at("tiff"), kImageLibTiff);
    EXPECT_EQ(byExtension.at("bmp"), kImageLibBmp);
    EXPECT_EQ(byExtension.at("jpg"), kImageLibJpeg);
    EXPECT_EQ(byExtension.at("jpeg"), kImageLibJpeg);
    for (auto& [format, ext] : entries) {
        // Extensions are stored without their dot.
        EXPECT_EQ(ext.find('.'), std::string::npos) << ext;
        EXPECT_NE(ImageLib_GetFmtInfo(format), nullptr) << ext;
    }
}

TEST(FormatTable, InformationRecordsExistForTheFormatsOnly)
{
    std::set<uint32_t> formats;
    for (auto& [format, ext] : ExtensionEntries()) formats.insert(format);
    // The numbers found in the extension table are the measure: a record and a name must exist for
    // those and for no other number below 16.
    for (uint32_t format = 0; format < 16; ++format) {
        bool known = formats.count(format) > 0;
        EXPECT_EQ(ImageLib_GetFmtInfo(format) != nullptr, known) << format;
        EXPECT_EQ(!DisplayName(format).empty(), known) << format;
    }
    EXPECT_EQ(DisplayName(kImageLibPng), "Portable Network Graphics");
    EXPECT_EQ(DisplayName(kImageLibJpeg), "JPEG");
}

struct CanSaveRow {
    uint32_t format;
    int bits;
    bool storable;
};

// The result becomes part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
const char* FormatName(uint32_t format)
{
    switch (format) {
    case kImageLibPng: return "Png";
    case kImageLibTiff: return "Tiff";
    case kImageLibBmp: return "Bmp";
    case kImageLibJpeg: return "Jpeg";
    default: return "Other";
    }
}
void PrintTo(const CanSaveRow& r, std::ostream* os)
{
    *os << FormatName(r.format) << " " << r.bits << " bits: " << (r.storable ? "stored" : "refused");
}

class CanSaveTable : public ::testing::TestWithParam<CanSaveRow> {};

// Asks CanSave first and then really saves the same bitmap, so the two answers cannot drift apart.
TEST_P(CanSaveTable, SaysWhichBitCountsAFormatStores)
{
    const CanSaveRow row = GetParam();
    std::vector<uint8_t> dib =
        row.bits == 24 ? MakeColourDib(3, 2, [](int, int) { return Colour{}; })
                       : MakeIndexedDib(3, 2, row.bits, row.bits <= 8 ? GrayRamp(row.bits) : std::vector<Colour>{},
                                        [](int, int) { return 0u; });
    // Offset 14 is the low byte of biBitCount. The 16 and 32-bit rows get their depth written
    // here, and since these are all expected to be refused, their pixels do not matter.
    if (row.bits != 1 && row.bits != 4 && row.bits != 8 && row.bits != 24) dib[14] = uint8_t(row.bits);
    uint8_t record[kImageLibRecordSize] = {};
    // The record begins with the format number; the rest stays zero.
    std::memcpy(record, &row.format, 4);
    EXPECT_EQ(ImageLib_CanSave(dib.data(), record) != 0, row.storable);
    // ImageLib_Save agrees with CanSave.
    ScratchDir dir;
    std::string failure;
    EXPECT_EQ(SaveAs(dir.Path("x.img"), dib, row.format, &failure), row.storable) << failure;
    if (!row.storable) {
        // The reason must name the depth, such as "16-bit images", so a save that failed for some
        // other cause does not pass as a refusal.
        EXPECT_NE(failure.find(std::to_string(row.bits) + "-bit images"), std::string::npos) << failure;
    }
}

INSTANTIATE_TEST_SUITE_P(FormatsByBits, CanSaveTable,
                         ::testing::Values(CanSaveRow{kImageLibPng, 1, true}, CanSaveRow{kImageLibPng, 4, true},
                                           CanSaveRow{kImageLibPng, 8, true}, CanSaveRow{kImageLibPng, 24, true},
                                           CanSaveRow{kImageLibPng, 16, false}, CanSaveRow{kImageLibPng, 32, false},
                                           CanSaveRow{kImageLibTiff, 1, true}, CanSaveRow{kImageLibTiff, 4, true},
                                           CanSaveRow{kImageLibTiff, 8, true}, CanSaveRow{kImageLibTiff, 24, true},
                                           CanSaveRow{kImageLibTiff, 32, false}, CanSaveRow{kImageLibBmp, 1, true},
                                           CanSaveRow{kImageLibBmp, 4, true}, CanSaveRow{kImageLibBmp, 8, true},
                                           CanSaveRow{kImageLibBmp, 24, true}, CanSaveRow{kImageLibBmp, 16, false},
                                           CanSaveRow{kImageLibJpeg, 1, false}, CanSaveRow{kImageLibJpeg, 4, false},
                                           CanSaveRow{kImageLibJpeg, 8, true}, CanSaveRow{kImageLibJpeg, 24, true},
                                           CanSaveRow{kImageLibJpeg, 32, false}),
                         [](const ::testing::TestParamInfo<CanSaveRow>& info) {
                             // Gives names like Png24Bits. They must be unique, so a pair of
                             // format and bit count may appear only once in the table.
                             return std::string(FormatName(info.param.format)) + std::to_string(info.param.bits) +
                                    "Bits";
                         });

TEST(FormatTable, CanSaveRefusesUnknownFormatsAndBadHeaders)
{
    std::vector<uint8_t> dib = MakeColourDib(3, 2, [](int, int) { return Colour{}; });
    uint8_t record[kImageLibRecordSize] = {};
    // All four formats store 24-bit bitmaps, so a refusal here can only come from the number. One
    // byte is enough because the others are zero and the low byte comes first.
    record[0] = 4;
    EXPECT_EQ(ImageLib_CanSave(dib.data(), record), 0);
    // PNG would accept this bitmap, so each refusal below is due to the one thing changed: a null
    // bitmap, a null record or the compression field.
    record[0] = kImageLibPng;
    EXPECT_EQ(ImageLib_CanSave(nullptr, record), 0);
    EXPECT_EQ(ImageLib_CanSave(dib.data(), nullptr), 0);
    dib[16] = 1;  // run-length compressed
    EXPECT_EQ(ImageLib_CanSave(dib.data(), record), 0);
}

TEST(FormatTable, DefaultsAndDialogsPerFormat)
{
    struct Row {
        uint32_t format;
        uint32_t first;  // value bytes 0-3
        int dialog;
    } rows[] = {{kImageLibPng, 1, 1}, {kImageLibTiff, 1, 1}, {kImageLibBmp, 0, 0}, {kImageLibJpeg, 90, 1}, {9, 0, 0}};
    // Format 9 stands for an unknown number: it gets all-zero options and no dialog.
    for (const Row& row : rows) {
        uint8_t value[kImageLibOptionsSize];
        // The filler shows that the call writes the whole record: a byte it left alone would still
        // be AB and fail the zero check below.
        std::memset(value, 0xAB, sizeof value);
        // The call returns the buffer it was given, and null for null.
        EXPECT_EQ(iopt_get_default(value, row.format), value);
        uint32_t first = 0;
        std::memcpy(&first, value, 4);
        EXPECT_EQ(first, row.first) << row.format;
        for (size_t i = 4; i < kImageLibOptionsSize; ++i) EXPECT_EQ(value[i], 0) << row.format << " byte " << i;
        EXPECT_EQ(iopt_bDlg(row.format), row.dialog) << row.format;
    }
    EXPECT_EQ(iopt_get_default(nullptr, kImageLibPng), nullptr);
}
