// SPDX-License-Identifier: MIT
#include "DibPixels.h"

#include "shared/DibHeader.h"

// Unpacks a bitmap of 1, 4, 8 or 24 bits into rows from the top, one byte a pixel for gray and
// three for colour. The sizes in the descriptor are checked against its length before pixels are
// read, and `out` is left untouched when a check fails. The colour table is read next, as it
// decides between gray and colour and so the size of the output.
bool ReadDibPixels(const ImageDescriptor& image, DibPixels& out)
{
    if (!image.HasPixels() || image.lpBits < image.lpDib || image.nWidth <= 0 || image.nHeight <= 0) return false;
    const int32_t bits = image.nBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    if (image.nStride != DibStride(bits, image.nWidth)) return false;
    const uint64_t offset = static_cast<uint64_t>(image.lpBits - image.lpDib);
    const uint64_t rows = static_cast<uint64_t>(image.nStride) * static_cast<uint64_t>(image.nHeight);
    // Compared by subtraction after offset is known to fit, so that no sum can overflow.
    if (offset > image.nLength || rows > image.nLength - offset) return false;
    const size_t width = static_cast<size_t>(image.nWidth), height = static_cast<size_t>(image.nHeight);
    out.width = image.nWidth;
    out.height = image.nHeight;

    // The colour table as red, green, blue; gray when every entry is (v, v, v) with v its index.
    uint8_t table[256][3] = {};
    bool grayTable = true;
    if (bits <= 8) {
        const uint32_t listed = DibColourEntries(static_cast<uint32_t>(bits), DibHeader::Read(image.lpDib).clrUsed);
        const uint32_t entries = listed < (1u << bits) ? listed : (1u << bits);
        if (DibHeader::kSize + 4ull * entries > image.nLength) return false;
        const uint8_t* t = image.lpDib + DibHeader::kSize;
        for (uint32_t i = 0; i < entries; ++i) {
            table[i][0] = t[4 * i + 2];
            table[i][1] = t[4 * i + 1];
            table[i][2] = t[4 * i];
            // Only an 8-bit table of all 256 entries counts as gray; one entry out of place, or a
            // shorter table, gives colour output.
            grayTable = grayTable && bits == 8 && table[i][0] == i && table[i][1] == i && table[i][2] == i;
        }
        grayTable = grayTable && entries == 256;
    }
    out.gray = bits == 8 && grayTable;
    out.bytes.resize(width * height * (out.gray ? 1 : 3));
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* in = image.lpBits + (height - 1 - y) * static_cast<size_t>(image.nStride);
        uint8_t* to = out.bytes.data() + y * width * (out.gray ? 1 : 3);
        for (size_t x = 0; x < width; ++x) {
            if (bits == 24) {
                to[3 * x] = in[3 * x + 2];
                to[3 * x + 1] = in[3 * x + 1];
                to[3 * x + 2] = in[3 * x];
                continue;
            }
            const size_t perByte = 8 / static_cast<size_t>(bits);
            // The leftmost pixel sits in the highest bits. With 4 bits, x = 3 falls in byte 1 with
            // shift 8 - 4 * 2 = 0, its low half; x = 2 has shift 4.
            const unsigned shift = static_cast<unsigned>(8 - bits * static_cast<int32_t>(x % perByte + 1));
            const unsigned index = (in[x / perByte] >> shift) & ((1u << bits) - 1);
            if (out.gray) {
                to[x] = static_cast<uint8_t>(index);
            } else {
                to[3 * x] = table[index][0];
                to[3 * x + 1] = table[index][1];
                to[3 * x + 2] = table[index][2];
            }
        }
    }
    return true;
}
