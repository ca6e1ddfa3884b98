// SPDX-License-Identifier: MIT
// BMP files, written and read directly: a 14-byte file header before the packed bitmap.
#include <algorithm>
#include <cstring>

#include "Codecs.h"
#include "FailureText.h"

namespace imagelib {
namespace {

// Writes bitmaps as BMP files and reads BMP files into bitmap blocks. EncodeBmp builds the whole
// file in a byte vector. DecodeBmp checks the header, the dimensions, the colour table and the
// file's length before it allocates the block, then fills it through ReadRowsInPlace when the
// depth stays the same and through ReadRowsConverted when it changes. Multi-byte numbers are put
// together byte by byte, low byte first, so the code doesn't depend on the machine's byte order or
// on alignment.
uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void Put32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

// A channel of a 16- or 32-bit pixel under its mask, scaled to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
    explicit Channel(uint32_t m) : mask(m)
    {
        // A zero mask has no lowest set bit, and the search below would never end. max stays 0,
        // and Get then returns 0 for the channel.
        if (!m) return;
        while (!((m >> shift) & 1u)) ++shift;
        // The largest value the channel can hold: mask 0x7C00 gives shift 10 and max 31.
        max = m >> shift;
    }
    uint8_t Get(uint32_t pixel) const
    {
        if (!max) return 0;
        // Adding max / 2 rounds to the nearest: 16 of 31 gives (4080 + 15) / 31 = 132, and 31
        // gives 255. The product is taken in 64 bits because a wide mask times 255 doesn't fit in
        // 32.
        return uint8_t((uint64_t((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

}  // namespace

bool EncodeBmp(const SourceDib& dib, std::vector<uint8_t>& out, std::string& error)
{
    const uint64_t table = 4 * uint64_t(dib.palette.size());
    const uint64_t image = uint64_t(dib.stride) * uint64_t(dib.height);
    const uint64_t offset = 14 + 40 + table;
    // The file stores its total size and the pixel offset in 32-bit fields, so the sum is made in
    // 64 bits and refused if it doesn't fit.
    if (offset + image > UINT32_MAX) {
        error = FailureText(u"ids_imagelib_fail_bmpsize");
        return false;
    }
    out.clear();
    out.reserve(size_t(offset + image));
    out.push_back('B');
    out.push_back('M');
    Put32(out, uint32_t(offset + image));
    Put32(out, 0);
    Put32(out, uint32_t(offset));
    Put32(out, 40);
    Put32(out, uint32_t(dib.width));
    // A positive height tells readers that the bottom row comes first, which is the order the rows
    // are copied in below.
    Put32(out, uint32_t(dib.height));
    Put16(out, 1);
    Put16(out, uint16_t(dib.bitCount));
    Put32(out, 0);
    Put32(out, uint32_t(image));
    // A negative resolution is written as 0, which means not given.
    Put32(out, uint32_t(std::max(dib.xPelsPerMeter, 0)));
    Put32(out, uint32_t(std::max(dib.yPelsPerMeter, 0)));
    Put32(out, uint32_t(dib.palette.size()));
    Put32(out, 0);
    for (const Rgb& c : dib.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // Rows keep their bottom-up order; the padding after the last pixel's byte is zeroed.
    const size_t used = size_t((uint64_t(dib.bitCount) * uint64_t(dib.width) + 7) / 8);
    // Unused bits in the last byte of a row. A 1-bit row of 10 pixels uses 2 bytes with 6 bits to
    // spare, so keep is 0xC0 and clears the low six.
    const int spare = int(used * 8 - uint64_t(dib.bitCount) * uint64_t(dib.width));
    const uint8_t keep = uint8_t(0xFF << spare);
    for (int32_t stored = 0; stored < dib.height; ++stored) {
        const uint8_t* row = dib.bits + size_t(stored) * dib.stride;
        size_t at = out.size();
        out.insert(out.end(), row, row + used);
        out[at + used - 1] &= keep;
        out.insert(out.end(), dib.stride - used, 0);
    }
    return true;
}

namespace {

// Rows whose bytes are the block's own (1, 8 and 24 bits): one read of the whole pixel array
// straight into the block, then the row order turned for top-down files.
bool ReadRowsInPlace(ImageSource& source, uint64_t pixelOffset, bool topDown, uint32_t bits, DibBlock& block,
                     LoadError& error)
{
    const size_t stride = block.stride();
    const uint32_t height = block.height();
    if (!source.ReadAt(pixelOffset, block.Bits(), stride * height, error.text)) return false;
    if (topDown) {
        std::vector<uint8_t> swap(stride);
        // Swapping up to the middle is enough: with 5 rows, 0 trades with 4 and 1 with 3, and row
        // 2 stays where it is.
        for (uint32_t y = 0; y < height / 2; ++y) {
            uint8_t* a = block.Row(y);
            uint8_t* b = block.Row(height - 1 - y);
            std::memcpy(swap.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, swap.data(), stride);
        }
    }
    // The file's row padding may hold anything; the block's is zero.
    const size_t used = (size_t(bits) * block.width() + 7) / 8;
    if (used < stride)
        for (uint32_t y = 0; y < height; ++y) std::memset(block.Row(y) + used, 0, stride - used);
    return true;
}

// 4-, 16- and 32-bit rows, converted through a band of at most about a megabyte.
bool ReadRowsConverted(ImageSource& source, uint64_t pixelOffset, uint64_t stride, bool topDown, uint32_t bits,
                       const uint32_t masks[3], DibBlock& block, LoadError& error)
{
    const uint32_t width = block.width(), height = block.height();
    // As many rows as fit in 1 MiB, but no more than the image has: a stride of 4000 gives 262. A
    // single row longer than that would give 0, so at least one is read.
    const uint32_t bandRows = uint32_t(std::max<uint64_t>(1, std::min<uint64_t>(height, (1u << 20) / stride)));
    std::vector<uint8_t> band(size_t(stride) * bandRows);
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (uint32_t first = 0; first < height; first += bandRows) {
        const uint32_t rows = std::min(bandRows, height - first);
        if (!source.ReadAt(pixelOffset + stride * first, band.data(), size_t(stride) * rows, error.text)) return false;
        for (uint32_t r = 0; r < rows; ++r) {
            const uint32_t stored = first + r;  // counted from the file's first row
            const uint8_t* src = band.data() + size_t(stride) * r;
            // Row 0 of the block is the top of the picture, so the first row of a bottom-up file
            // goes to the last one.
            uint8_t* dst = block.Row(topDown ? stored : height - 1 - stored);
            if (bits == 4) {
                // Two pixels share a byte, the left one in the high half: 0x3A becomes 3 and 10.
                for (uint32_t x = 0; x < width; ++x) dst[x] = (x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4);
                continue;
            }
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t p = bits == 16 ? U16(src + 2 * x) : U32(src + 4 * x);
                dst[3 * x] = blue.Get(p);
                dst[3 * x + 1] = green.Get(p);
                dst[3 * x + 2] = red.Get(p);
            }
        }
    }
    return true;
}

}  // namespace

void* DecodeBmp(ImageSource& source, const LoadLimits& limits, LoadError& error)
{
    const uint64_t size = source.Size();
    // The file header and the info header's fields up to the colour masks of larger headers.
    uint8_t head[14 + 52] = {};
    // 26 bytes is the file header plus the smallest info header, the 12-byte one. A file shorter
    // than head leaves the rest of it zero.
    if (size < 14 + 12) {
        error.text = "The file is not a BMP file.";
        return nullptr;
    }
    if (!source.ReadAt(0, head, size_t(std::min<uint64_t>(size, sizeof head)), error.text)) return nullptr;
    const uint8_t* data = head;
    if (data[0] != 'B' || data[1] != 'M') {
        error.text = "The file is not a BMP file.";
        return nullptr;
    }
    const uint32_t pixelOffset = U32(data + 10);
    const uint32_t headerSize = U32(data + 14);
    const bool core = headerSize == 12;
    // The size is known to be at least 26 here, so size - 14 can't wrap around.
    if (!core && (headerSize < 40 || headerSize > size - 14)) {
        error.text = "The BMP header is not valid.";
        return nullptr;
    }
    const uint8_t* h = data + 14;
    int64_t width = core ? U16(h + 4) : int32_t(U32(h + 4));
    // Held in 64 bits because the height may be negative, and turning the lowest 32-bit value
    // positive would overflow in 32.
    int64_t height = core ? U16(h + 6) : int32_t(U32(h + 8));
    const uint32_t bits = core ? U16(h + 10) : U16(h + 14);
    const uint32_t compression = core ? 0 : U32(h + 16);
    // A negative height marks a file whose first row is the top one.
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    if (width <= 0 || height <= 0) {
        error.text = "The BMP file has no valid size.";
        return nullptr;
    }
    if (!CheckDimensions(uint64_t(width), uint64_t(height), limits, error)) return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        error.text = "BMP files of " + std::to_string(bits) + " bits per pixel are not supported.";
        return nullptr;
    }
    const bool bitfields = compression == 3 || compression == 6;
    if (!(compression == 0 || (bitfields && (bits == 16 || bits == 32)))) {
        error.text = "Compressed BMP files are not supported.";
        return nullptr;
    }

    // Masks of 16- and 32-bit pixels: in the header from 52 bytes on, else just after it.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    // The highest byte of a 32-bit pixel belongs to none of these masks, so it is dropped.
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    uint64_t tableAt = 14 + uint64_t(headerSize);
    if (bitfields) {
        const uint64_t maskAt = headerSize >= 52 ? 14 + 40 : tableAt;
        uint8_t maskBytes[12];
        if (maskAt + 12 > size || !source.ReadAt(maskAt, maskBytes, sizeof maskBytes, error.text)) {
            error.text = "The BMP file is truncated.";
            return nullptr;
        }
        for (int i = 0; i < 3; ++i) masks[i] = U32(maskBytes + 4 * i);
        if (headerSize < 52) tableAt += 12;
    }

    const uint32_t entrySize = core ? 3 : 4;
    uint32_t entries = 0;
    std::vector<uint8_t> table;
    if (bits <= 8) {
        uint32_t used = core ? 0 : U32(h + 32);
        // A count of 0 stands for the full table, and a larger one is cut to it: at 8 bits both 0
        // and 300 give 256 entries.
        entries = (used == 0 || used > (1u << bits)) ? (1u << bits) : used;
        table.resize(size_t(entries) * entrySize);
        if (tableAt + table.size() > size || !source.ReadAt(tableAt, table.data(), table.size(), error.text)) {
            error.text = "The BMP colour table is truncated.";
            return nullptr;
        }
    }
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes.
    const uint64_t stride = (uint64_t(bits) * uint64_t(width) + 31) / 32 * 4;
    // Tested before the block is allocated, so a short file that claims a large picture doesn't
    // cost that much memory.
    if (uint64_t(pixelOffset) + stride * uint64_t(height) > size) {
        error.text = "The BMP file is truncated.";
        return nullptr;
    }

    // 1-bit stays 1-bit; 4- and 8-bit become 8-bit indexed with the full table of their depth.
    const uint32_t outBits = bits == 1 ? 1 : bits <= 8 ? 8 : 24;
    DibBlock block;
    if (!block.Allocate(uint32_t(width), uint32_t(height), outBits, bits <= 8 ? (1u << bits) : 0, limits, error))
        return nullptr;
    // Entries are stored blue, green, red. Above 8 bits there are none, and the loop does nothing.
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* e = table.data() + size_t(i) * entrySize;
        block.SetColour(i, e[2], e[1], e[0]);
    }
    // Equal depths are 1, 8 and 24 bits; 4 grows to 8, while 16 and 32 become 24.
    const bool ok = bits == outBits
                        ? ReadRowsInPlace(source, pixelOffset, topDown, bits, block, error)
                        : ReadRowsConverted(source, pixelOffset, stride, topDown, bits, masks, block, error);
    if (!ok) return nullptr;
    // The 12-byte header has no resolution fields; these offsets would lie past its end, in the
    // colours or pixels.
    if (!core) block.SetResolution(int32_t(U32(h + 24)), int32_t(U32(h + 28)));
    return block.Release();
}

}  // namespace imagelib
