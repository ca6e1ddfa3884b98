// SPDX-License-Identifier: MIT
#include "image/CBaseDib.h"

#include "support/TestBitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

// Checks how the wrapper locates pixel rows in a packed bitmap and who owns the memory. Each test
// takes a block out of TestBitmap and frees it itself at the end. Where the wrapper sits in an
// inner scope, it is destroyed first, so that using or freeing the block afterwards shows the
// block outlived it.
struct GeometryCase {
    int32_t width;
    uint16_t bits;
    uint32_t clrUsed;
    int32_t stride;
    size_t bitsOffset;
};
std::string GeometryName(const GeometryCase& c)
{
    return std::to_string(c.width) + "Wide" + std::to_string(c.bits) + "Bits" + std::to_string(c.clrUsed) + "Colours";
}
void PrintTo(const GeometryCase& c, std::ostream* os)
{
    *os << GeometryName(c) << ": stride " << c.stride << ", rows at " << c.bitsOffset;
}

class WrapperGeometry : public ::testing::TestWithParam<GeometryCase> {};

// Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 15 bytes, so the stride is 16.
// The rows begin after the 40-byte header and 4 bytes for each colour table entry.
TEST_P(WrapperGeometry, StrideAndPixelRowsOffset)
{
    const GeometryCase& c = GetParam();
    ImageBlock block = TestBitmap(c.width, 3, c.bits, c.clrUsed).Release();
    {
        CBaseDib dib(block);
        const ImageDescriptor d = dib.Describe();
        EXPECT_EQ(dib.Stride(), c.stride);
        EXPECT_EQ(d.nStride, c.stride);
        // Measured from the descriptor's own start, so the check holds whichever memory the
        // descriptor points into.
        EXPECT_EQ(static_cast<size_t>(d.lpBits - d.lpDib), c.bitsOffset);
        EXPECT_EQ(d.nWidth, c.width);
        EXPECT_EQ(d.nHeight, 3);
        EXPECT_EQ(d.nBitCount, c.bits);
        EXPECT_TRUE(d.HasPixels());
    }
    std::free(block.data);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapperGeometry,
    ::testing::Values(GeometryCase{10, 8, 0, 12, 40 + 4 * 256},  // 8 bits, colours used 0 → 256 entries
                      GeometryCase{10, 8, 16, 12, 40 + 64},      // 16 entries: rows 64 bytes after the header
                      GeometryCase{5, 24, 0, 16, 40},            // no colour table
                      GeometryCase{33, 1, 0, 8, 40 + 8},         // 1 bit, 33 wide → 8 bytes
                      GeometryCase{3, 4, 0, 4, 40 + 64}),
    [](const auto& info) { return GeometryName(info.param); });

TEST(CBaseDib, WorkCopyHasTheFullAllocatedLengthAndLeavesTheBlock)
{
    ImageBlock raw = TestBitmap(4, 4, 24, 0, 100).Release();
    // The allocator may round a request up, so the expected length is asked of it instead of being
    // worked out from the header.
    const size_t allocated = malloc_usable_size(raw.data);
    ImageBlock block = AdoptHostBlock(raw.data);
    EXPECT_EQ(block.length, allocated);
    // With 24 bits there is no colour table, so byte 40 is the first pixel byte.
    block.data[40] = 0x5A;
    {
        CBaseDib dib(block);
        ASSERT_NE(dib.WorkCopy(), nullptr);
        EXPECT_EQ(dib.WorkLength(), allocated);
        EXPECT_EQ(std::memcmp(dib.WorkCopy(), block.data, allocated), 0);
    }
    EXPECT_EQ(block.data[40], 0x5A);  // the block survives the wrapper
    ReleaseImageBlock(block);
}

// In place the wrapper describes the block itself, copies nothing and frees nothing.
TEST(CBaseDib, InPlaceReadsTheBlockItself)
{
    ImageBlock block = TestBitmap(5, 3, 24).Release();
    {
        const CBaseDib dib(block, CBaseDib::CopyMode::InPlace);
        EXPECT_EQ(dib.WorkCopy(), block.data);
        const ImageDescriptor d = dib.Describe();
        EXPECT_EQ(d.lpDib, block.data);
        EXPECT_EQ(d.lpBits, block.data + DibHeader::kSize);
        EXPECT_TRUE(d.HasPixels());
    }
    block.data[DibHeader::kSize] = 1;  // still ours to write and release
    ReleaseImageBlock(block);
}

TEST(AdoptHostBlock, ZeroesTheSlackBehindTheBitmap)
{
    ImageBlock raw = TestBitmap(4, 4, 24, 0, 50).Release();
    const size_t bitmapLength = 40 + 12 * 4;  // 4 rows of 12 bytes
    // Fills the extra bytes with a nonzero value, so that zeros found later must have been written
    // by AdoptHostBlock. The loop below runs to the block's full length, which may reach beyond
    // these 50 bytes.
    std::memset(raw.data + bitmapLength, 0xCC, 50);
    ImageBlock block = AdoptHostBlock(raw.data);
    for (size_t i = bitmapLength; i < block.length; ++i) ASSERT_EQ(block.data[i], 0) << i;
    ReleaseImageBlock(block);
}

// The real bitmap has 3 rows of 32 bytes, 96 in all, while the changed header claims 30000 rows,
// or 960000 bytes. The row count must be held against the block's length before pixels are
// offered.
TEST(ImageDescriptor, HeaderClaimingMoreRowsThanTheBlockHasNoPixels)
{
    ImageBlock block = TestBitmap(10, 3, 24, 0).Release();
    DibHeader h = DibHeader::Read(block.data);
    h.height = 30000;
    // Read gives a separate header, so the new height reaches the block only through this write.
    h.Write(block.data);
    {
        CBaseDib dib(block);
        EXPECT_FALSE(dib.Describe().HasPixels());
    }
    std::free(block.data);
}
