// SPDX-License-Identifier: MIT
#pragma once
// Small bitmaps built by hand, reading loader blocks back, and a scratch folder per test.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ImageLib.h"

namespace imagelib_test {

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A packed bitmap: palette given for 1, 4 and 8 bits (written as biClrUsed entries), and the
// pixel at (x, y from the top) as an index (indexed) or a colour (24-bit).
std::vector<uint8_t> MakeIndexedDib(int width, int height, int bits, const std::vector<Colour>& palette,
                                    const std::function<uint32_t(int, int)>& index, int32_t pelsPerMeter = 0);
std::vector<uint8_t> MakeColourDib(int width, int height, const std::function<Colour(int, int)>& colour,
                                   int32_t pelsPerMeter = 0);
std::vector<Colour> GrayRamp(int bits);

struct FreeBlock {
    void operator()(void* p) const { std::free(p); }
};
using Block = std::unique_ptr<uint8_t, FreeBlock>;

struct BlockInfo {
    int32_t width, height;
    uint32_t bitCount, colours;
    int32_t xPelsPerMeter, yPelsPerMeter;
};
BlockInfo Info(const uint8_t* block);
// Colour of pixel (x, y from the top) through the colour table where there is one.
Colour PixelColour(const uint8_t* block, int x, int y);
uint32_t PixelIndex(const uint8_t* block, int x, int y);

std::u16string U16(const std::string& s);
std::string Ascii(const char16_t* text);         // '?' for each character beyond ASCII
std::string FailureText(const uint8_t* record);  // ASCII part of the record's failure text
std::u16string RecordFailureText(const uint8_t* record);

// Loads with ImageLib_Load; the error text lands in `error`.
Block Load(const std::string& path, std::string* error = nullptr);

// Saves with a record for the format and its default options, optionally changed by `edit`.
bool SaveAs(const std::string& path, const std::vector<uint8_t>& dib, uint32_t format, std::string* failure = nullptr,
            const std::function<void(uint8_t* value)>& edit = {});
// The same with the path as given and the record's whole failure text.
bool SaveWithRecord(const std::u16string& path, const void* dib, uint32_t format,
                    const std::function<void(uint8_t* value)>& edit, std::u16string& failure);

// The file name extension of a format: ".png", ".tif", ".bmp" or ".jpg".
std::string Extension(uint32_t format);

std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A fresh folder for one test, removed afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace imagelib_test
