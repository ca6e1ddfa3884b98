// SPDX-License-Identifier: MIT
#include "Fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <zlib.h>

namespace imagelib_test {

// Builds the bytes of test images in memory, so that a test can set or damage single fields. JPEG
// data comes from libjpeg and can be searched and patched afterwards. A PNG is put together from
// PngHead and further chunks, with ZeroRowsDeflated supplying the image data. For a TIFF the
// caller asks TiffTrailerOffset where the trailer will land, enters offsets based on it, and then
// calls MakeTiff.
std::vector<uint8_t> MakeJpeg(const JpegRecipe& recipe)
{
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    // Null and zero make jpeg_mem_dest allocate the buffer itself, which is why it is released
    // with free below.
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = JDIMENSION(recipe.width);
    info.image_height = JDIMENSION(recipe.height);
    info.input_components = recipe.components;
    info.in_color_space = recipe.components == 1 ? JCS_GRAYSCALE : recipe.components == 4 ? JCS_CMYK : JCS_RGB;
    // Depends on the colour space set above and resets the other parameters, so quality,
    // progression and the JFIF fields have to come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (recipe.progressive) jpeg_simple_progression(&info);
    info.write_JFIF_header = recipe.jfif ? TRUE : FALSE;
    info.density_unit = recipe.densityUnit;
    info.X_density = recipe.xDensity;
    info.Y_density = recipe.yDensity;
    jpeg_start_compress(&info, TRUE);
    // libjpeg takes extra markers only between jpeg_start_compress and the first scanline.
    if (!recipe.app1.empty()) jpeg_write_marker(&info, JPEG_APP0 + 1, recipe.app1.data(), unsigned(recipe.app1.size()));
    std::vector<uint8_t> row(size_t(recipe.width) * recipe.components);
    uint32_t noise = 12345;
    while (info.next_scanline < info.image_height) {
        for (size_t i = 0; i < row.size(); ++i) {
            // The fixed seed gives the same file on each run. The top four bits add 0 to 15 to the
            // pattern, and the sum wraps at 256.
            noise = noise * 1103515245u + 12345u;
            row[i] = uint8_t((i * 7 + info.next_scanline * 3) + (noise >> 28));
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The size is final only after jpeg_finish_compress, and the copy must be made before the
    // buffer is freed.
    std::vector<uint8_t> out(data, data + size);
    std::free(data);
    return out;
}

size_t FindMarker(const std::vector<uint8_t>& file, uint8_t marker, size_t from)
{
    // Compares byte pairs without stepping over segments, so a match inside a segment's contents
    // counts too.
    for (size_t i = from; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == marker) return i;
    return std::string::npos;
}

void PatchJpegSize(std::vector<uint8_t>& file, uint16_t width, uint16_t height)
{
    size_t at = FindMarker(file, 0xC0);
    if (at == std::string::npos) at = FindMarker(file, 0xC2);
    if (at == std::string::npos) std::abort();
    // After the marker come two length bytes and one precision byte, so height is at 5 and width
    // at 7, high byte first: 17000 is stored as 42 68 hex.
    file[at + 5] = uint8_t(height >> 8);
    file[at + 6] = uint8_t(height);
    file[at + 7] = uint8_t(width >> 8);
    file[at + 8] = uint8_t(width);
}

namespace {
void Put32Big(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 3; i >= 0; --i) v.push_back(uint8_t(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
}  // namespace

void AppendPngChunk(std::vector<uint8_t>& file, const char type[4], const std::vector<uint8_t>& data)
{
    Put32Big(file, uint32_t(data.size()));
    // The length counts the data alone, while the CRC covers type and data, so its start is noted
    // after the length is written.
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    Put32Big(file, uint32_t(crc32(0, file.data() + start, uInt(file.size() - start))));
}

std::vector<uint8_t> PngHead(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType)
{
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    Put32Big(ihdr, width);
    Put32Big(ihdr, height);
    ihdr.insert(ihdr.end(), {depth, colourType, 0, 0, 0});
    AppendPngChunk(file, "IHDR", ihdr);
    return file;
}

std::vector<uint8_t> ZeroRowsDeflated(uint32_t rows, size_t rowBytes)
{
    const std::vector<uint8_t> raw(size_t(rows) * (rowBytes + 1), 0);
    // Goes in as the room available and comes back as the bytes used, hence the resize.
    uLongf length = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(length);
    if (compress2(out.data(), &length, raw.data(), uLong(raw.size()), 9) != Z_OK) std::abort();
    out.resize(length);
    return out;
}

// Header, entry count, 12 bytes per entry and the next-directory offset: ten entries give 8 + 2 +
// 120 + 4 = 134.
uint32_t TiffTrailerOffset(size_t entryCount) { return uint32_t(8 + 2 + 12 * entryCount + 4); }

std::vector<uint8_t> MakeTiff(const std::vector<TiffEntry>& entries, const std::vector<uint8_t>& trailer)
{
    std::vector<uint8_t> file = {'I', 'I', 42, 0, 8, 0, 0, 0};
    Put16(file, uint16_t(entries.size()));
    for (const TiffEntry& e : entries) {
        Put16(file, e.tag);
        Put16(file, e.type);
        Put32(file, e.count);
        if (e.type == 3 && e.count == 1) {  // a SHORT value sits in the entry's first two bytes
            Put16(file, uint16_t(e.value));
            Put16(file, 0);
        } else {
            // Holds a LONG value itself, or the file offset of data too long for four bytes.
            Put32(file, e.value);
        }
    }
    Put32(file, 0);  // no next directory
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
}

}  // namespace imagelib_test
