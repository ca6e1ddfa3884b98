// SPDX-License-Identifier: MIT
#include "support/TestBitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// Lays out packed bitmaps byte by byte for tests: a 40-byte header, a colour table, then rows
// bottom up. The constructor fixes stride_ and bitsOffset_, and the setters write through them and
// return the object so that calls chain. The object owns its block until Release or a move takes
// it, after which pixels and colours can no longer be set. Put16 and Put32 store the low byte
// first whatever the machine's own order.
void Put16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v)
{
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

constexpr size_t kHeaderSize = 40;

}  // namespace

TestBitmap::TestBitmap(int32_t width, int32_t height, uint16_t bits, uint32_t clrUsed, size_t slack)
    : width_(width), height_(height), bits_(bits)
{
    // Above 8 bits there is no table; otherwise a clrUsed of 0 means the full one. For 4 bits that
    // is 16 entries, so the rows start at 40 + 64 = 104.
    const uint32_t entries = bits > 8 ? 0 : clrUsed != 0 ? clrUsed : (1u << bits);
    // Rounds each row up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 units, 12 bytes. The 64-bit product can't overflow for large widths.
    stride_ = static_cast<size_t>((int64_t{bits} * width + 31) / 32 * 4);
    bitsOffset_ = kHeaderSize + 4 * size_t{entries};
    // A negative height gets no rows, though the header still records it.
    block_.length = bitsOffset_ + stride_ * static_cast<size_t>(std::max(height, 0)) + slack;
    block_.data = static_cast<uint8_t*>(std::calloc(1, block_.length));
    uint8_t* h = block_.data;
    Put32(h + 0, kHeaderSize);
    Put32(h + 4, static_cast<uint32_t>(width));
    Put32(h + 8, static_cast<uint32_t>(height));
    Put16(h + 12, 1);  // planes
    Put16(h + 14, bits);
    Put32(h + 32, clrUsed);
}

// After Release or a move the pointer is null, and free does nothing with null.
TestBitmap::~TestBitmap() { std::free(block_.data); }

TestBitmap::TestBitmap(TestBitmap&& other) noexcept
    : block_(other.block_), width_(other.width_), height_(other.height_), bits_(other.bits_), stride_(other.stride_),
      bitsOffset_(other.bitsOffset_)
{
    // Without this both objects would free the same block.
    other.block_ = ImageBlock{};
}

TestBitmap& TestBitmap::operator=(TestBitmap&& other) noexcept
{
    // Self-assignment would otherwise free the block the object is about to keep.
    if (this != &other) {
        std::free(block_.data);
        block_ = other.block_;
        width_ = other.width_;
        height_ = other.height_;
        bits_ = other.bits_;
        stride_ = other.stride_;
        bitsOffset_ = other.bitsOffset_;
        other.block_ = ImageBlock{};
    }
    return *this;
}

TestBitmap& TestBitmap::SetColour(uint32_t index, uint32_t rgb)
{
    // Entries are stored blue, green, red, so 0x112233 becomes 33 22 11. The index must lie within
    // the table, or the write lands in the rows or beyond.
    uint8_t* e = block_.data + kHeaderSize + 4 * size_t{index};
    e[0] = static_cast<uint8_t>(rgb);
    e[1] = static_cast<uint8_t>(rgb >> 8);
    e[2] = static_cast<uint8_t>(rgb >> 16);
    return *this;
}

TestBitmap& TestBitmap::SetColours(const std::vector<uint32_t>& rgb)
{
    for (size_t i = 0; i < rgb.size(); ++i) SetColour(static_cast<uint32_t>(i), rgb[i]);
    return *this;
}

TestBitmap& TestBitmap::GrayTable()
{
    // The entry count isn't kept, so it is worked back from the offset: (104 − 40) / 4 = 16, which
    // gives grays in steps of 17.
    const uint32_t entries = static_cast<uint32_t>((bitsOffset_ - kHeaderSize) / 4);
    for (uint32_t i = 0; i < entries; ++i)
        SetColour(i, GrayRgb(static_cast<uint8_t>(i * 255 / std::max(1u, entries - 1))));
    return *this;
}

TestBitmap& TestBitmap::SetResolution(int32_t xPelsPerMeter, int32_t yPelsPerMeter)
{
    Put32(block_.data + 24, static_cast<uint32_t>(xPelsPerMeter));
    Put32(block_.data + 28, static_cast<uint32_t>(yPelsPerMeter));
    return *this;
}

// y counts from the top, so with height 4, y = 0 is the last row in memory.
uint8_t* TestBitmap::Row(int32_t y) const
{
    return block_.data + bitsOffset_ + stride_ * static_cast<size_t>(height_ - 1 - y);
}

TestBitmap& TestBitmap::Set(int32_t x, int32_t y, uint32_t value)
{
    uint8_t* row = Row(y);
    // The value is 0xRRGGBB from 16 bits up; at 8 bits and below its low bits are a table index.
    const uint8_t r = static_cast<uint8_t>(value >> 16), g = static_cast<uint8_t>(value >> 8),
                  b = static_cast<uint8_t>(value);
    switch (bits_) {
    case 1: {
        // Pixel 10 is in byte 1 at shift 5. The mask clears its old bit and leaves its seven
        // neighbours alone.
        const int shift = 7 - x % 8;  // the first pixel in the top bit
        row[x / 8] = static_cast<uint8_t>((row[x / 8] & ~(1 << shift)) | ((value & 1) << shift));
        break;
    }
    case 4: {
        const int shift = x % 2 == 0 ? 4 : 0;  // the first pixel in the high nibble
        row[x / 2] = static_cast<uint8_t>((row[x / 2] & ~(0xF << shift)) | ((value & 0xF) << shift));
        break;
    }
    case 8: row[x] = static_cast<uint8_t>(value); break;
    // Five bits per channel with red highest: 0xFF8000 gives 31, 16 and 0, stored as 0x7E00.
    case 16: Put16(row + 2 * x, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)); break;
    case 24:
    case 32: {
        uint8_t* p = row + static_cast<size_t>(bits_ / 8) * x;
        // At 32 bits the fourth byte of the pixel is left as it was.
        p[0] = b;
        p[1] = g;
        p[2] = r;
        break;
    }
    default: break;  // no pixel layout of its own (2 bits): left as zeros
    }
    return *this;
}

TestBitmap& TestBitmap::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t value)
{
    for (int32_t row = y; row < y + height; ++row)
        for (int32_t column = x; column < x + width; ++column) Set(column, row, value);
    return *this;
}

// The caller now has to free the block; clearing block_ stops the destructor from freeing it too.
ImageBlock TestBitmap::Release()
{
    const ImageBlock block = block_;
    block_ = ImageBlock{};
    return block;
}

std::vector<uint8_t> TestBitmap::BmpFile() const
{
    // Leaves the slack out, so the file ends with the last row.
    const size_t bitmap = bitsOffset_ + stride_ * static_cast<size_t>(height_);
    std::vector<uint8_t> file(14 + bitmap);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file.data() + 2, static_cast<uint32_t>(file.size()));
    // Where the rows start in the file: for a full 8-bit table, 14 + 40 + 1024 = 1078.
    Put32(file.data() + 10, static_cast<uint32_t>(14 + bitsOffset_));
    std::memcpy(file.data() + 14, block_.data, bitmap);
    return file;
}

bool TestBitmap::WriteBmp(const std::string& path) const
{
    const std::vector<uint8_t> file = BmpFile();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A failed open makes the write do nothing and the result false.
    return static_cast<bool>(out);
}

TestBitmap GrayNoise(int32_t width, int32_t height, uint32_t seed)
{
    TestBitmap noise(width, height, 8);
    noise.GrayTable();
    uint32_t state = seed;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps at 32 bits, so a seed gives the same image everywhere. The
            // top byte is used because the low bits of such a generator repeat quickly; seed 0
            // starts with 60.
            state = state * 1664525u + 1013904223u;
            noise.Set(x, y, state >> 24);
        }
    return noise;
}
