// SPDX-License-Identifier: MIT
#pragma once
// 24-bit BMP files written pixel by pixel for the command-line tests.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// The members are in the order r, g, b, but the file wants blue first, so pixels are copied one
// member at a time.
struct Rgb {
    uint8_t r, g, b;
};

// A 24-bit BMP file: file header, information header, bottom-up rows padded to 4 bytes.
inline void WriteBmp(const std::string& path, int32_t width, int32_t height, const std::vector<Rgb>& topDown,
                     int32_t xPelsPerMeter)
{
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and gets 16.
    const int32_t stride = (width * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte information header. The zero fill supplies
    // the row padding and each header field not set below.
    std::vector<uint8_t> file(54 + static_cast<size_t>(stride) * height, 0);
    // Writes the lowest byte first, whatever the byte order of the machine.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    put32(38, static_cast<uint32_t>(xPelsPerMeter));
    put32(42, static_cast<uint32_t>(xPelsPerMeter));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const Rgb& c = topDown[static_cast<size_t>(y) * width + x];
            // The top row, y = 0, lands in the last row of the file.
            uint8_t* p = &file[54 + static_cast<size_t>(height - 1 - y) * stride + 3 * x];
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
        }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}
