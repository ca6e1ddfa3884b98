// SPDX-License-Identifier: MIT
// LZW and Deflate strips read on several cores give what the rows read one by one give: the
// same block, the same deep samples, the same refusal of a damaged strip. Deflate strips made
// on several cores hold the bitmap's pixels.
#include <gtest/gtest.h>
#include <sched.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Codecs.h"
#include "DibBlock.h"
#include "ImageLoader.h"
#include "SourceDib.h"

using namespace imagelib;

namespace {

struct StripFile {
    uint16_t compression, bits, samples;
    uint32_t rowsPerStrip;
};

std::vector<uint8_t> WriteTiff(const StripFile& f, uint32_t width, uint32_t height)
{
    char name[] = "/tmp/dimen-tiff-strips-XXXXXX";
    TIFFSetWarningHandler(nullptr);  // the legacy Deflate code is written on purpose
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    TIFF* tiff = TIFFOpen(name, "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, f.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, f.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, f.samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, f.compression);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, f.rowsPerStrip);
    std::mt19937 random(width + height);
    std::vector<uint8_t> row(size_t(width) * f.samples * f.bits / 8);
    for (uint32_t y = 0; y < height; ++y) {
        // Smooth tones with noise, so that the predictor and the codes have something to do.
        for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t((i / 7 + y / 3) + random() % 8);
        TIFFWriteScanline(tiff, row.data(), y, 0);
    }
    TIFFClose(tiff);
    std::ifstream in(name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(name);
    return bytes;
}

struct Result {
    void* block = nullptr;
    uint16_t* samples = nullptr;
    std::string error;
    Result() = default;
    Result(const Result&) = delete;
    ~Result()
    {
        std::free(block);
        std::free(samples);
    }
};

size_t BlockBytes(const void* block)
{
    const auto* h = static_cast<const uint8_t*>(block);
    auto at = [h](int i) {
        return uint32_t(h[i]) | uint32_t(h[i + 1]) << 8 | uint32_t(h[i + 2]) << 16 | uint32_t(h[i + 3]) << 24;
    };
    return size_t(40 + 4 * uint64_t(at(32)) + (uint64_t(h[14]) * at(4) + 31) / 32 * 4 * at(8));
}

// Loads with the deep samples asked for, on one core when `oneCore` (the rows one by one).
void Load(const std::vector<uint8_t>& file, bool oneCore, Result& out)
{
    cpu_set_t all, one;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    if (oneCore) sched_setaffinity(0, sizeof one, &one);
    PageRequest request;
    request.wantSamples = true;
    LoadLimits limits;
    limits.request = &request;
    LoadError error;
    out.block = LoadImageFromMemory(file.data(), file.size(), limits, error);
    out.samples = request.samples;
    out.error = error.text;
    if (oneCore) sched_setaffinity(0, sizeof all, &all);
}

void ExpectSame(const std::vector<uint8_t>& file, uint32_t width, uint32_t height)
{
    Result parallel, serial;
    Load(file, false, parallel);
    Load(file, true, serial);
    ASSERT_EQ(parallel.block != nullptr, serial.block != nullptr) << parallel.error << " / " << serial.error;
    EXPECT_EQ(parallel.error, serial.error);
    if (!serial.block) return;
    ASSERT_EQ(BlockBytes(parallel.block), BlockBytes(serial.block));
    EXPECT_EQ(std::memcmp(parallel.block, serial.block, BlockBytes(serial.block)), 0);
    ASSERT_EQ(parallel.samples != nullptr, serial.samples != nullptr);
    if (serial.samples) EXPECT_EQ(std::memcmp(parallel.samples, serial.samples, size_t(width) * height * 2), 0);
}

TEST(TiffStrips, ReadOnSeveralCoresAsOneByOne)
{
    const StripFile files[] = {
        {COMPRESSION_LZW, 8, 3, 7},   {COMPRESSION_ADOBE_DEFLATE, 8, 3, 16}, {COMPRESSION_DEFLATE, 8, 1, 5},
        {COMPRESSION_LZW, 16, 1, 9},  {COMPRESSION_ADOBE_DEFLATE, 16, 3, 4}, {COMPRESSION_LZW, 8, 3, 1},
        {COMPRESSION_LZW, 8, 3, 700},  // one strip: read as before
    };
    for (const StripFile& f : files) {
        SCOPED_TRACE("compression " + std::to_string(f.compression) + ", " + std::to_string(f.bits) + " bits, " +
                     std::to_string(f.samples) + " samples, " + std::to_string(f.rowsPerStrip) + " rows a strip");
        ExpectSame(WriteTiff(f, 301, 700), 301, 700);
    }
}

TEST(TiffStrips, ADamagedStripIsRefusedAsOneByOne)
{
    const StripFile f{COMPRESSION_LZW, 8, 3, 7};
    const std::vector<uint8_t> good = WriteTiff(f, 301, 700);
    // Strips follow the 8-byte header: spoil bytes of the data in the middle of the file.
    for (size_t at : {good.size() / 3, good.size() / 2}) {
        SCOPED_TRACE(at);
        std::vector<uint8_t> file = good;
        for (size_t i = at; i < at + 64; ++i) file[i] = uint8_t(file[i] * 37 + 11);
        ExpectSame(file, 301, 700);
    }
}

// Every kind the writer stores, small and in many strips: loaded back, the rows are the bitmap's
// (colour tables as the writer keeps them are checked by the round trips of the default options).
TEST(TiffStrips, DeflateStripsHoldTheBitmap)
{
    struct Kind {
        uint32_t bits;
        bool grayRamp;
    };
    for (const Kind kind : {Kind{1, true}, Kind{4, false}, Kind{8, true}, Kind{8, false}, Kind{24, false}}) {
        for (int32_t height : {1, 3, 900}) {
            SCOPED_TRACE(std::to_string(kind.bits) + " bits, " + std::to_string(height) + " rows");
            SourceDib dib;
            dib.width = 301;
            dib.height = height;
            dib.bitCount = kind.bits;
            dib.stride = (size_t(kind.bits) * 301 + 31) / 32 * 4;
            if (kind.bits <= 8)
                for (uint32_t i = 0; i < (1u << kind.bits); ++i) {
                    const uint8_t v = uint8_t(i * 255 / ((1u << kind.bits) - 1));
                    dib.palette.push_back(kind.grayRamp ? Rgb{v, v, v} : Rgb{v, uint8_t(255 - v), uint8_t(i)});
                }
            std::vector<uint8_t> bits(dib.stride * size_t(height));
            std::mt19937 random(kind.bits * 1000 + uint32_t(height));
            const size_t used = (size_t(kind.bits) * 301 + 7) / 8;
            for (int32_t y = 0; y < height; ++y)
                for (size_t i = 0; i < used; ++i) bits[size_t(y) * dib.stride + i] = uint8_t(i / 5 + y + random() % 4);
            if (kind.bits == 1 || kind.bits == 4)  // the bits past the last pixel stay clear
                for (int32_t y = 0; y < height; ++y)
                    bits[size_t(y) * dib.stride + used - 1] &= kind.bits == 1 ? 0xe0 : 0xf0;
            dib.bits = bits.data();
            std::vector<uint8_t> file;
            std::string error;
            ASSERT_TRUE(EncodeTiff(dib, {kTiffDeflate, false}, nullptr, file, error)) << error;
            Result loaded;
            Load(file, false, loaded);
            ASSERT_NE(loaded.block, nullptr) << loaded.error;
            SourceDib back;
            ASSERT_TRUE(ReadSourceDib(loaded.block, back, error)) << error;
            ASSERT_EQ(back.width, 301);
            ASSERT_EQ(back.height, height);
            for (int32_t y = 0; y < height; ++y) {
                const uint8_t* want = dib.Row(y);
                const uint8_t* got = back.Row(y);
                if (back.bitCount == dib.bitCount) {
                    ASSERT_EQ(std::memcmp(want, got, used), 0) << "row " << y;
                } else {  // 4-bit indices come back a byte each
                    for (int32_t x = 0; x < 301; ++x)
                        ASSERT_EQ(dib.Index(want, x), back.Index(got, x)) << y << ", " << x;
                }
            }
        }
    }
}

}  // namespace
