// SPDX-License-Identifier: MIT
// The plain PNG reader gives libpng's bytes for every kind it reads, and leaves every file with
// anything out of the ordinary to libpng, so that loading gives libpng's result for those too.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "ImageLoader.h"
#include "ImageSource.h"
#include "PngPlainReader.h"

using namespace imagelib;
using namespace imagelib_test;

namespace {

// Colour type and depth are the codes of the PNG header; depth counts the bits of one sample, not
// of a pixel, so {2, 16} is 48 bits a pixel.
struct Kind {
    uint8_t colourType, depth;
};
// Samples a pixel: 3 for RGB (2), 2 for gray with alpha (4), 4 for RGB with alpha (6). Gray (0)
// and palette (3) share the last branch with 1.
int ChannelsOf(uint8_t colourType) { return colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1; }

// The defaults give the small RGB image that the tests of damaged files start from: 7 rows of 1 +
// 13 * 3 = 40 bytes, so 280 bytes before compression.
struct PngParts {
    uint32_t width = 13, height = 7;
    Kind kind{2, 8};
    int windowBits = 15;
    size_t idatPiece = 0;  // image data chunks of this many bytes, 0 for one chunk
};

// Gives a whole zlib stream, with its header and closing Adler-32. A window of 15 bits is 32 KB,
// one of 14 bits 16 KB, and the stream's header states it.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw, int windowBits)
{
    z_stream z{};
    if (deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
    // deflateBound is the most this input can take, so a single call with Z_FINISH must reach the
    // stream's end; any other result aborts the test program.
    std::vector<uint8_t> out(deflateBound(&z, uLong(raw.size())));
    // zlib declares next_in without const by default, but deflate only reads from it.
    z.next_in = const_cast<uint8_t*>(raw.data());
    z.avail_in = uInt(raw.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Random samples; each row's filter byte is its number modulo 5, so every filter is undone.
std::vector<uint8_t> RawRows(const PngParts& p, uint32_t rows)
{
    // Rows are rounded up to whole bytes: 13 pixels of 1 bit take (13 + 7) / 8 = 2 bytes, 13 RGB
    // pixels of 8 bits take 39.
    const size_t rowBytes = (size_t(p.width) * p.kind.depth * ChannelsOf(p.kind.colourType) + 7) / 8;
    // The seed leaves out the number of rows, so asking for one row fewer or more gives the same
    // rows with the last dropped or another added. The cases with a wrong row count rely on this.
    std::mt19937 random(p.width * 31 + p.kind.colourType * 7 + p.kind.depth);
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < rows; ++y) {
        raw.push_back(uint8_t(y % 5));
        for (size_t i = 0; i < rowBytes; ++i) raw.push_back(uint8_t(random()));
    }
    return raw;
}

// Cuts the stream without regard to rows or deflate blocks; the last chunk takes what is left.
void AppendImageData(std::vector<uint8_t>& file, const std::vector<uint8_t>& stream, size_t piece)
{
    if (!piece) piece = stream.size();
    for (size_t at = 0; at < stream.size(); at += piece)
        AppendPngChunk(file, "IDAT",
                       {stream.begin() + long(at), stream.begin() + long(std::min(stream.size(), at + piece))});
}

std::vector<uint8_t> MakePng(const PngParts& p)
{
    std::vector<uint8_t> file = PngHead(p.width, p.height, p.kind.depth, p.kind.colourType);
    // The two densities differ, so a reader that swapped the axes would give another header than
    // libpng.
    AppendPngChunk(file, "pHYs", {0, 0, 0x0e, 0xc4, 0, 0, 0x0b, 0x13, 1});  // 3780 × 2835 per metre
    AppendPngChunk(file, "tEXt", {'A', 0, 'b'});
    if (p.kind.colourType == 3) {
        std::vector<uint8_t> table;
        // 3 << depth is the full table, three bytes for each possible index: 6 at depth 1, 768 at
        // depth 8. RawRows draws indices at random, so a shorter table would leave some without a
        // colour.
        for (int i = 0; i < 3 << p.kind.depth; ++i) table.push_back(uint8_t(i * 37));
        AppendPngChunk(file, "PLTE", table);
    }
    AppendImageData(file, Deflate(RawRows(p, p.height), p.windowBits), p.idatPiece);
    AppendPngChunk(file, "IEND", {});
    return file;
}

// Works out the length from the bitmap header alone: 40 bytes, 4 for each colour the header
// counts, and rows padded to 4 bytes. The 13 × 7 image at 24 bits has rows of (312 + 31) / 32 * 4
// = 40 bytes, so 40 + 7 * 40 = 320 in all.
size_t BlockBytes(const void* block)
{
    const auto* h = static_cast<const uint8_t*>(block);
    auto at = [h](int i) {
        return uint32_t(h[i]) | uint32_t(h[i + 1]) << 8 | uint32_t(h[i + 2]) << 16 | uint32_t(h[i + 3]) << 24;
    };
    // Held in 64 bits so that the product with the width below cannot wrap at 32.
    const uint64_t bits = h[14];
    return size_t(40 + 4 * uint64_t(at(32)) + (bits * at(4) + 31) / 32 * 4 * at(8));
}

// Owns a block that came from malloc and frees it at the end of the scope, also when a failed
// ASSERT leaves the test early. A null block is fine, as free ignores it.
struct Loaded {
    void* block = nullptr;
    std::string error;
    Loaded() = default;
    // A copy would free the same block a second time.
    Loaded(const Loaded&) = delete;
    ~Loaded() { std::free(block); }
};

// Opens its own source over the bytes, so the reference does not depend on how far the plain
// reader got in the other one.
void ReadWithLibpng(const std::vector<uint8_t>& file, Loaded& out)
{
    MemorySource source(file.data(), file.size());
    LoadError error;
    out.block = DecodePngWithLibpng(source, LoadLimits{}, error);
    out.error = error.text;
}

// The order matters: both blocks must exist before their headers are read, and the lengths must
// agree before memcmp runs over them. A failed ASSERT leaves only this function, and the caller
// goes on.
void ExpectSameBlocks(void* a, void* b)
{
    ASSERT_TRUE(a && b);
    ASSERT_EQ(BlockBytes(a), BlockBytes(b));
    EXPECT_EQ(std::memcmp(a, b, BlockBytes(a)), 0);
}

TEST(PngPlainReader, GivesLibpngsBytesForEveryKindItReads)
{
    // These are the 15 pairs of colour type and depth that PNG allows.
    const Kind kinds[] = {{0, 1}, {0, 2}, {0, 4},  {0, 8}, {0, 16}, {3, 1}, {3, 2}, {3, 4},
                          {3, 8}, {4, 8}, {4, 16}, {2, 8}, {2, 16}, {6, 8}, {6, 16}};
    for (const Kind& kind : kinds) {
        // One pixel is the shortest row, 13 leaves the last byte partly filled at depths 1, 2 and
        // 4, and 16 fills whole bytes at every depth.
        for (uint32_t width : {1u, 13u, 16u}) {
            PngParts parts;
            parts.kind = kind;
            parts.width = width;
            SCOPED_TRACE("colour type " + std::to_string(kind.colourType) + ", depth " + std::to_string(kind.depth) +
                         ", width " + std::to_string(width));
            const std::vector<uint8_t> file = MakePng(parts);
            MemorySource source(file.data(), file.size());
            Loaded plain, reference;
            plain.block = ReadPlainPng(source, LoadLimits{});
            ReadWithLibpng(file, reference);
            ExpectSameBlocks(plain.block, reference.block);
        }
    }
}

// 904 bytes a row: a band of 256 KB holds 290 rows, so three or six bands.
TEST(PngPlainReader, ReadsBandsAcrossManySmallChunks)
{
    for (uint32_t height : {700u, 1500u}) {
        SCOPED_TRACE(height);
        PngParts parts;
        parts.width = 301;
        parts.height = height;
        // Random samples hardly compress, so even 700 rows make more than 600 chunks, whose
        // borders fall in the middle of rows.
        parts.idatPiece = 1000;
        const std::vector<uint8_t> file = MakePng(parts);
        MemorySource source(file.data(), file.size());
        Loaded plain, reference;
        plain.block = ReadPlainPng(source, LoadLimits{});
        ReadWithLibpng(file, reference);
        ExpectSameBlocks(plain.block, reference.block);
    }
}

// The inflate takes in the stream's last bytes before it has given out all their rows: small
// zlib data for many bands of rows, in chunks of a few bytes or in one.
TEST(PngPlainReader, GivesTheLastRowsAfterTheLastInput)
{
    for (size_t piece : {size_t(0), size_t(7)}) {
        for (uint32_t height : {1000u, 2000u}) {
            SCOPED_TRACE(std::to_string(height) + " rows, chunks of " + std::to_string(piece));
            std::vector<uint8_t> file = PngHead(301, height, 8, 2);
            // 903 is the samples of one row, 301 pixels of 3 bytes.
            AppendImageData(file, ZeroRowsDeflated(height, 903), piece);
            AppendPngChunk(file, "IEND", {});
            MemorySource source(file.data(), file.size());
            Loaded plain, reference;
            plain.block = ReadPlainPng(source, LoadLimits{});
            ReadWithLibpng(file, reference);
            ExpectSameBlocks(plain.block, reference.block);
        }
    }
}

TEST(PngPlainReader, StopsAtABadFilterInAnyBand)
{
    PngParts parts;
    parts.width = 301;
    parts.height = 1500;
    // The first row, one well inside the image and the last one, so the fault turns up at the
    // start, in the middle and at the very end of the decoding.
    for (uint32_t badRow : {0u, 600u, 1499u}) {
        SCOPED_TRACE(badRow);
        std::vector<uint8_t> raw = RawRows(parts, parts.height);
        // A row is 1 + 903 bytes, so row 600 has its filter byte at 600 * 904 = 542400. Filters go
        // from 0 to 4, which makes 5 the first bad one. The stream is compressed after the change,
        // so its check value fits and only the filter is wrong.
        raw[size_t(badRow) * (301 * 3 + 1)] = 5;
        std::vector<uint8_t> file = PngHead(parts.width, parts.height, 8, 2);
        AppendImageData(file, Deflate(raw, 15), 4096);
        AppendPngChunk(file, "IEND", {});
        MemorySource source(file.data(), file.size());
        Loaded plain, reference;
        plain.block = ReadPlainPng(source, LoadLimits{});
        EXPECT_EQ(plain.block, nullptr);
        ReadWithLibpng(file, reference);
        EXPECT_EQ(reference.block, nullptr);
    }
}

// Offset of the data of the first chunk of this type.
size_t ChunkData(const std::vector<uint8_t>& file, const char* type)
{
    // Starts after the 8-byte signature. Each step adds the data's length and 12 for the length,
    // type and CRC fields: from IHDR at 8, with 13 bytes of data, to 33. A type that is not there
    // aborts.
    for (size_t at = 8; at + 8 <= file.size();) {
        const uint32_t length =
            uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 | file[at + 3];
        if (std::memcmp(&file[at + 4], type, 4) == 0) return at + 8;
        at += 12 + length;
    }
    std::abort();
}

// Splits the stream over two chunks so that another can stand between them. It adds no palette,
// even for colour type 3, which is how one case below gets its file.
std::vector<uint8_t> WithImageData(const PngParts& p, const std::vector<uint8_t>& stream, const char* between = nullptr)
{
    std::vector<uint8_t> file = PngHead(p.width, p.height, p.kind.depth, p.kind.colourType);
    const size_t half = stream.size() / 2;
    AppendPngChunk(file, "IDAT", {stream.begin(), stream.begin() + long(half)});
    if (between) AppendPngChunk(file, between, {1, 2, 3});
    AppendPngChunk(file, "IDAT", {stream.begin() + long(half), stream.end()});
    AppendPngChunk(file, "IEND", {});
    return file;
}

TEST(PngPlainReader, LeavesFilesOutOfTheOrdinaryToLibpng)
{
    const PngParts good;
    const std::vector<uint8_t> stream = Deflate(RawRows(good, good.height), 15);
    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>()> make;
    };
    const Case cases[] = {
        {"image data CRC",
         [&] {
             auto f = MakePng(good);
             // Flips a bit inside the compressed data and leaves the chunk's stored CRC as it was.
             f[ChunkData(f, "IDAT") + 4 + 20] ^= 1;
             return f;
         }},
        {"text CRC, which libpng only warns of",
         [&] {
             auto f = MakePng(good);
             // The text chunk holds 3 bytes, so offset 3 is the first byte of its CRC.
             f[ChunkData(f, "tEXt") + 3] ^= 1;
             return f;
         }},
        {"bytes after the stream",
         [&] {
             auto s = stream;
             s.push_back(0);
             return WithImageData(good, s);
         }},
        {"check value",
         [&] {
             auto s = stream;
             s.back() ^= 1;
             return WithImageData(good, s);
         }},
        {"a row short", [&] { return WithImageData(good, Deflate(RawRows(good, good.height - 1), 15)); }},
        {"a row too many", [&] { return WithImageData(good, Deflate(RawRows(good, good.height + 1), 15)); }},
        {"filter type 5",
         [&] {
             auto r = RawRows(good, good.height);
             r[0] = 5;
             return WithImageData(good, Deflate(r, 15));
         }},
        {"cut in the stream",
         [&] {
             auto s = stream;
             // The last 4 bytes are the Adler-32, so 5 bytes of compressed data go with them.
             s.resize(s.size() - 9);
             return WithImageData(good, s);
         }},
        {"a chunk between the image data", [&] { return WithImageData(good, stream, "tEXt"); }},
        {"an unknown critical chunk",
         [&] {
             auto f = PngHead(13, 7, 8, 2);
             // The capital first letter marks a chunk as critical: a decoder that does not know it
             // may not skip it.
             AppendPngChunk(f, "ABcD", {});
             AppendImageData(f, stream, 0);
             AppendPngChunk(f, "IEND", {});
             return f;
         }},
        {"interlaced",
         [&] {
             std::vector<uint8_t> f = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
             // Written out by hand for its last byte, 1, which selects Adam7 interlacing.
             AppendPngChunk(f, "IHDR", {0, 0, 0, 13, 0, 0, 0, 7, 8, 2, 0, 0, 1});
             AppendImageData(f, Deflate(RawRows(good, 15), 15), 0);  // the seven passes' rows
             AppendPngChunk(f, "IEND", {});
             return f;
         }},
        {"palette image without its palette",
         [&] {
             PngParts p;
             p.kind = {3, 8};
             return WithImageData(p, Deflate(RawRows(p, p.height), 15));
         }},
        {"a window of 16 KB",
         [&] {
             PngParts p;
             p.windowBits = 14;
             return MakePng(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = c.make();
        MemorySource source(file.data(), file.size());
        Loaded plain, loaded, reference;
        plain.block = ReadPlainPng(source, LoadLimits{});
        EXPECT_EQ(plain.block, nullptr);
        LoadError error;
        // Goes through the public loader from the bytes themselves, to see that a refusal by the
        // plain reader still ends in libpng's bitmap or message.
        loaded.block = LoadImageFromMemory(file.data(), file.size(), LoadLimits{}, error);
        ReadWithLibpng(file, reference);
        // Some of these files load and others fail; the two paths must agree on which before there
        // is a block or a message to compare.
        ASSERT_EQ(loaded.block != nullptr, reference.block != nullptr);
        if (reference.block) ExpectSameBlocks(loaded.block, reference.block);
        else EXPECT_EQ(error.text, reference.error);
    }
}

}  // namespace
