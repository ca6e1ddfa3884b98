// SPDX-License-Identifier: MIT
#include "ImageLibTestSupport.h"

#include "support/TestBitmap.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace imagelib_test {
namespace {

// Builds packed bitmaps in memory for the tests and decodes, byte by byte, the blocks and records
// that the library fills. A block is a 40-byte header, a colour table for depths up to 8 bits,
// then rows stored bottom-up; Info decodes the header, and the pixel readers use its result to
// find a row. The load and save helpers go through the library's C entry points and convert
// between narrow strings and UTF-16 on the way. Header fields are assembled from single bytes, low
// byte first, so a block needs no particular alignment.
uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::vector<uint8_t> Bytes(const TestBitmap& bitmap) { return {bitmap.Data(), bitmap.Data() + bitmap.Length()}; }

uint32_t Rgb(const Colour& c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

// Rounds a row up to whole 32-bit words: 11 pixels of 24 bits are 264 bits, (264 + 31) / 32 = 9
// words, so 36 bytes.
size_t Stride(uint32_t bits, int32_t width) { return size_t((bits * uint32_t(width) + 31) / 32 * 4); }

}  // namespace

std::vector<uint8_t> MakeIndexedDib(int width, int height, int bits, const std::vector<Colour>& palette,
                                    const std::function<uint32_t(int, int)>& index, int32_t ppm)
{
    TestBitmap bitmap(width, height, static_cast<uint16_t>(bits), static_cast<uint32_t>(palette.size()));
    bitmap.SetResolution(ppm, ppm);
    for (size_t i = 0; i < palette.size(); ++i) bitmap.SetColour(static_cast<uint32_t>(i), Rgb(palette[i]));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.Set(x, y, index(x, y));
    return Bytes(bitmap);
}

std::vector<uint8_t> MakeColourDib(int width, int height, const std::function<Colour(int, int)>& colour, int32_t ppm)
{
    TestBitmap bitmap(width, height);
    bitmap.SetResolution(ppm, ppm);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.Set(x, y, Rgb(colour(x, y)));
    return Bytes(bitmap);
}

std::vector<Colour> GrayRamp(int bits)
{
    std::vector<Colour> ramp;
    // The division below is exact for 1, 2, 4 and 8 bits, since 1, 3, 15 and 255 all divide 255;
    // at 4 bits the steps are 17.
    int top = (1 << bits) - 1;
    for (int i = 0; i <= top; ++i) {
        auto v = uint8_t(i * 255 / top);
        ramp.push_back({v, v, v});
    }
    return ramp;
}

// Takes just the low byte of the 16-bit depth field, which is enough for depths below 256. The
// height is returned with its sign, and the pixel readers need it positive.
BlockInfo Info(const uint8_t* b)
{
    return {int32_t(Get32(b + 4)), int32_t(Get32(b + 8)),  uint32_t(b[14]),
            Get32(b + 32),         int32_t(Get32(b + 24)), int32_t(Get32(b + 28))};
}

uint32_t PixelIndex(const uint8_t* block, int x, int y)
{
    BlockInfo info = Info(block);
    // A colour count of 0 stands for a full table, so an 8-bit block then has 256 entries and its
    // pixels start at 40 + 1024 = 1064.
    uint32_t colours = info.bitCount <= 8 ? (info.colours ? info.colours : 1u << info.bitCount) : 0;
    // The bottom row is stored first, so with height 2 the top row (y = 0) is stored row 1.
    // Neither x nor y is checked; both must lie inside the image.
    const uint8_t* row = block + 40 + 4 * colours + size_t(info.height - 1 - y) * Stride(info.bitCount, info.width);
    switch (info.bitCount) {
    // The leftmost pixel sits in the highest bit: x = 8 is bit 7 of the second byte.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1u;
    case 4: return (x & 1) ? (row[x / 2] & 15u) : (row[x / 2] >> 4);
    default: return row[x];
    }
}

Colour PixelColour(const uint8_t* block, int x, int y)
{
    BlockInfo info = Info(block);
    if (info.bitCount <= 8) {
        // Table entries are four bytes in the order blue, green, red, unused, hence the reversed
        // indices.
        const uint8_t* e = block + 40 + 4 * PixelIndex(block, x, y);
        return {e[2], e[1], e[0]};
    }
    // Any depth above 8 is read as 24-bit, with no colour table between header and pixels.
    const uint8_t* p = block + 40 + size_t(info.height - 1 - y) * Stride(24, info.width) + 3 * size_t(x);
    return {p[2], p[1], p[0]};
}

// Widens char by char without decoding UTF-8, so only ASCII text comes through correctly.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string Ascii(const char16_t* text)
{
    std::string ascii;
    for (const char16_t* c = text; *c; ++c) ascii += *c < 128 ? char(*c) : '?';
    return ascii;
}

std::string FailureText(const uint8_t* record)
{
    std::string text;
    // The end of the record bounds the loop, so a text that fills its whole field needs no
    // terminator.
    for (size_t i = kImageLibFailureOffset; i < kImageLibRecordSize; i += 2) {
        char16_t c = char16_t(record[i] | record[i + 1] << 8);
        if (!c) break;
        text += c < 128 ? char(c) : '?';
    }
    return text;
}

std::u16string RecordFailureText(const uint8_t* record)
{
    std::u16string text;
    for (size_t i = kImageLibFailureOffset; i < kImageLibRecordSize; i += 2) {
        const char16_t c = char16_t(record[i] | record[i + 1] << 8);
        if (!c) break;
        text += c;
    }
    return text;
}

Block Load(const std::string& path, std::string* error)
{
    // Starts as "x", so an empty error afterwards means that the load itself cleared the buffer.
    char16_t buffer[300] = {u'x', 0};
    // The block takes ownership and releases the memory with std::free.
    Block block(static_cast<uint8_t*>(ImageLib_Load(U16(path).c_str(), buffer, 300)));
    if (error) *error = Ascii(buffer);
    return block;
}

bool SaveWithRecord(const std::u16string& path, const void* dib, uint32_t format,
                    const std::function<void(uint8_t*)>& edit, std::u16string& failure)
{
    uint8_t value[kImageLibOptionsSize] = {};
    iopt_get_default(value, format);
    // Runs after the defaults are in place, so a test changes just the bytes it cares about.
    if (edit) edit(value);
    uint8_t record[kImageLibRecordSize] = {};
    std::memcpy(record, &format, 4);
    std::memcpy(record + 4, value, 4);
    // Option bytes 4 and 5 go to record bytes 8 and 9; byte 10 stays zero, and option bytes 6 to 9
    // follow at the unaligned offset 11, hence the memcpy.
    record[8] = value[4];
    record[9] = value[5];
    std::memcpy(record + 11, value + 6, 4);
    const bool ok = ImageLib_Save(path.c_str(), dib, record) != 0;
    failure = RecordFailureText(record);
    return ok;
}

bool SaveAs(const std::string& path, const std::vector<uint8_t>& dib, uint32_t format, std::string* failure,
            const std::function<void(uint8_t*)>& edit)
{
    std::u16string text;
    const bool ok = SaveWithRecord(U16(path), dib.data(), format, edit, text);
    if (failure) {
        failure->clear();
        for (char16_t c : text) *failure += c < 128 ? char(c) : '?';
    }
    return ok;
}

std::string Extension(uint32_t format)
{
    return format == kImageLibPng    ? ".png"
           : format == kImageLibTiff ? ".tif"
           : format == kImageLibBmp  ? ".bmp"
                                     : ".jpg";
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty vector, not as an error.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

ScratchDir::ScratchDir()
{
    static int counter = 0;
    // The process id separates test programs running at the same time, the counter separates
    // folders within one process.
    dir_ = std::filesystem::temp_directory_path() /
           ("imagelib-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
}

ScratchDir::~ScratchDir()
{
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace imagelib_test
