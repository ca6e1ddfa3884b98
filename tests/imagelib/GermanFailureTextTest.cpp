// SPDX-License-Identifier: MIT
// The reasons a save fails reach the caller in the user's language, through the
// save-options record as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "ImageLibTestSupport.h"
#include "support/CaseNames.h"

using namespace imagelib_test;

namespace {

// The language is chosen once, on first use; set it before any test runs.
const bool kGerman = [] {
    // The 1 replaces a value already in the environment, so the tests do not depend on the user's
    // own language. As the initialiser of a namespace-scope constant it runs before main.
    setenv("DIMEN_LANG", "de", 1);
    return true;
}();

std::vector<uint8_t> OneBitDib()
{
    return MakeIndexedDib(4, 2, 1, GrayRamp(1), [](int x, int) { return x & 1; });
}
std::vector<uint8_t> ColourDib()
{
    // x goes up to 3, so red reaches 180 and stays within a byte.
    return MakeColourDib(4, 2, [](int x, int) { return Colour{uint8_t(x * 60), 0, 0}; });
}

struct FailureCase {
    const char* name;
    uint32_t format;
    // Changes the option bytes before the save. An entry of {} is an empty function and is handed
    // to SaveWithRecord as it is.
    std::function<void(uint8_t* value)> options;
    // Makes the bitmap and the target in `dir`; returns the target's path.
    std::function<std::u16string(ScratchDir& dir, std::vector<uint8_t>& dib)> prepare;
    // The whole text, compared exactly, so a changed word in the catalogue has to be changed here
    // too.
    const char16_t* reason;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

const FailureCase kCases[] = {
    {"OneBitAsJpeg",
     kImageLibJpeg,
     {},
     [](ScratchDir& dir, std::vector<uint8_t>& dib) {
         // JPEG stores 8 and 24-bit bitmaps only, so one bit per pixel is enough to be refused.
         dib = OneBitDib();
         return U16(dir.Path("one.jpg"));
     },
     u"Das Format JPEG-Bild kann keine 1-Bit-Bilder speichern."},
    {"NoFileName",
     kImageLibPng,
     {},
     [](ScratchDir&, std::vector<uint8_t>& dib) {
         dib = ColourDib();
         return std::u16string();
     },
     u"Es wurde kein Dateiname angegeben."},
    {"UnknownFormatNumber",
     9,
     {},
     [](ScratchDir& dir, std::vector<uint8_t>& dib) {
         dib = ColourDib();
         return U16(dir.Path("x.img"));
     },
     u"Unbekannte Formatnummer 9."},
    {"CompressedBitmap",
     kImageLibBmp,
     {},
     [](ScratchDir& dir, std::vector<uint8_t>& dib) {
         // Starts from a 24-bit bitmap that BMP can store, leaving the compression field as the
         // only cause of failure.
         dib = ColourDib();
         dib[16] = 1;  // biCompression
         return U16(dir.Path("x.bmp"));
     },
     u"Komprimierte Bitmaps können nicht gespeichert werden."},
    {"JpegQualityZero", kImageLibJpeg, [](uint8_t* value) { std::memset(value, 0, 4); },
     [](ScratchDir& dir, std::vector<uint8_t>& dib) {
         dib = ColourDib();
         return U16(dir.Path("x.jpg"));
     },
     u"Die JPEG-Qualität muss zwischen 1 und 100 liegen."},
    {"PageAddedToAnotherKindOfFile", kImageLibTiff, [](uint8_t* value) { value[4] = 1; },
     [](ScratchDir& dir, std::vector<uint8_t>& dib) {
         dib = ColourDib();
         // The target must exist before the save and must not begin like a TIFF, which starts with
         // II or MM. These five bytes reach the check made when a page is to be added.
         WriteFile(dir.Path("notes.tif"), {'h', 'e', 'l', 'l', 'o'});
         return U16(dir.Path("notes.tif"));
     },
     u"Die vorhandene Datei ist keine TIFF-Datei; es kann ihr keine Seite hinzugefügt werden."},
};

class GermanFailure : public ::testing::TestWithParam<FailureCase> {};

// Prepares the bitmap and target, saves, and reads the reason back from the options record.
TEST_P(GermanFailure, TheRecordHoldsTheGermanReason)
{
    const FailureCase& c = GetParam();
    ScratchDir dir;
    std::vector<uint8_t> dib;
    // Must run before the save, since it fills dib through the reference. The scratch directory is
    // declared first and outlives the path inside it.
    const std::u16string path = c.prepare(dir, dib);
    std::u16string reason;
    EXPECT_FALSE(SaveWithRecord(path, dib.data(), c.format, c.options, reason));
    // Wrapped in a string so that the characters are compared, not the pointers.
    EXPECT_EQ(reason, std::u16string(c.reason));
}

INSTANTIATE_TEST_SUITE_P(Saves, GermanFailure, ::testing::ValuesIn(kCases), RowName());

}  // namespace
