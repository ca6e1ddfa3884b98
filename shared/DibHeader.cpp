// SPDX-License-Identifier: MIT
#include "shared/DibHeader.h"

#include "shared/ByteIO.h"

// Converts a 40-byte bitmap header between bytes and fields and works out where a packed bitmap's
// colour table and rows lie. ComputeDibLayout checks the block's length before Read, which checks
// nothing itself, then derives colour count, stride and offset from the fields.
DibHeader DibHeader::Read(const uint8_t* in)
{
    DibHeader h;
    h.size = GetU32(in + 0);
    h.width = GetI32(in + 4);
    h.height = GetI32(in + 8);
    h.planes = GetU16(in + 12);
    h.bitCount = GetU16(in + 14);
    h.compression = GetU32(in + 16);
    h.sizeImage = GetU32(in + 20);
    h.xPelsPerMeter = GetI32(in + 24);
    h.yPelsPerMeter = GetI32(in + 28);
    h.clrUsed = GetU32(in + 32);
    h.clrImportant = GetU32(in + 36);
    return h;
}

void DibHeader::Write(uint8_t* out) const
{
    PutU32(out + 0, size);
    PutI32(out + 4, width);
    PutI32(out + 8, height);
    PutU16(out + 12, planes);
    PutU16(out + 14, bitCount);
    PutU32(out + 16, compression);
    PutU32(out + 20, sizeImage);
    PutI32(out + 24, xPelsPerMeter);
    PutI32(out + 28, yPelsPerMeter);
    PutU32(out + 32, clrUsed);
    PutU32(out + 36, clrImportant);
}

// Rounds a row up to whole 32-bit words: 24 bits × 5 pixels = 120, and 151 / 32 = 4 words, 16
// bytes.
int64_t DibStride(int64_t bitCount, int64_t width) { return ((bitCount * width + 31) / 32) * 4; }

uint32_t DibColourEntries(uint32_t bitCount, uint32_t clrUsed)
{
    if (bitCount > 8) return 0;
    return clrUsed != 0 ? clrUsed : (1u << bitCount);
}

DibLayout ComputeDibLayout(const uint8_t* block, size_t length)
{
    DibLayout l;
    if (!block || length < DibHeader::kSize) return l;
    l.header = DibHeader::Read(block);
    l.bitCount = l.header.bitCount & 0xFF;
    l.colourEntries = DibColourEntries(l.bitCount, l.header.clrUsed);
    l.stride = DibStride(l.bitCount, l.header.width);
    // 4ull keeps the product in 64 bits: 0x40000000 entries would give 0 in 32.
    l.bitsOffset = DibHeader::kSize + 4ull * l.colourEntries;
    const bool sane = l.header.size >= DibHeader::kSize && l.header.width > 0 && l.header.height > 0 &&
                      l.bitCount > 0 && l.stride > 0;
    if (!sane) return l;
    const uint64_t rows = static_cast<uint64_t>(l.stride) * static_cast<uint64_t>(l.header.height);
    l.bitmapLength = l.bitsOffset + rows;
    // Tests the offset first, so length - bitsOffset can't wrap below zero.
    l.fits = l.bitsOffset <= length && rows <= length - l.bitsOffset;
    return l;
}
