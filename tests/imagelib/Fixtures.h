// SPDX-License-Identifier: MIT
#pragma once
// Image files built byte by byte for the loader's tests: JPEG through libjpeg, and small PNG and
// TIFF files whose every field the test chooses, damaged ones included.
#include <cstdint>
#include <string>
#include <vector>

namespace imagelib_test {

struct JpegRecipe {
    int width = 16, height = 16;
    int components = 3;  // 1 gray, 3 colour, 4 CMYK
    bool progressive = false;
    bool jfif = true;         // a JFIF segment, with the density below
    uint8_t densityUnit = 0;  // 0 aspect only, 1 per inch, 2 per centimetre
    uint16_t xDensity = 1, yDensity = 1;
    std::vector<uint8_t> app1;  // an APP1 segment's contents ("Exif\0\0" ...), when not empty
};
// Pixels are a smooth pattern with some noise, so that the entropy-coded data is not tiny.
std::vector<uint8_t> MakeJpeg(const JpegRecipe& recipe);

// Offset of the first marker FF xx (a start-of-frame, say) at or after `from`, or npos.
size_t FindMarker(const std::vector<uint8_t>& file, uint8_t marker, size_t from = 2);
// Sets the height and width of the frame header of SOF0 or SOF2.
void PatchJpegSize(std::vector<uint8_t>& file, uint16_t width, uint16_t height);

// A PNG chunk: length, type, data and its CRC.
void AppendPngChunk(std::vector<uint8_t>& file, const char type[4], const std::vector<uint8_t>& data);
// Signature and IHDR of a non-interlaced PNG.
std::vector<uint8_t> PngHead(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType);
// zlib data of `rows` rows of `rowBytes` bytes each, filter byte 0, all zero samples.
std::vector<uint8_t> ZeroRowsDeflated(uint32_t rows, size_t rowBytes);

// A little-endian TIFF with one directory whose entries the test lists (tag, type, count, value
// or offset); `trailer` follows the directory and `trailerAt` tells its file offset, for values
// and strips placed there.
struct TiffEntry {
    uint16_t tag, type;
    uint32_t count, value;
};
std::vector<uint8_t> MakeTiff(const std::vector<TiffEntry>& entries, const std::vector<uint8_t>& trailer);
uint32_t TiffTrailerOffset(size_t entryCount);

}  // namespace imagelib_test
