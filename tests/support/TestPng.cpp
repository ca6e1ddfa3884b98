// SPDX-License-Identifier: MIT
#include "support/TestPng.h"

#include <png.h>

#include <cstdio>
#include <vector>

// Asks `value` for every sample first, packs them into byte rows in memory, then opens the file
// and lets libpng encode the rows in one go.
bool WriteTestPng16(const std::string& path, uint32_t width, uint32_t height, int channels, bool interlaced,
                    const std::function<uint16_t(uint32_t x, uint32_t y, uint32_t s)>& value)
{
    std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(size_t(width) * channels * 2));
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (int s = 0; s < channels; ++s) {
                // With 3 channels, sample 1 of pixel 2 has index 7 and takes bytes 14 and 15;
                // 0x1234 is stored as 0x12, 0x34.
                const uint16_t v = value(x, y, uint32_t(s));
                rows[y][2 * (x * channels + s)] = png_byte(v >> 8);  // PNG samples are big-endian
                rows[y][2 * (x * channels + s) + 1] = png_byte(v & 0xFF);
            }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // A libpng error jumps back here with a nonzero value and goes on to the clean-up. The vectors
    // are built before this point, so the jump skips no destructor.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    else if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 16, channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first so that the file is closed even after a failure.
    return std::fclose(file) == 0 && ok;
}
