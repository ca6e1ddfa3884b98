// SPDX-License-Identifier: MIT
#include "PngPlainReader.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "PngUnfilter.h"

namespace imagelib {
namespace {

constexpr uint32_t Name(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}
constexpr uint32_t kIHDR = Name("IHDR"), kPLTE = Name("PLTE"), kIDAT = Name("IDAT"), kpHYs = Name("pHYs");
constexpr uint32_t kMaxChunk = 0x7fffffff;
// Longer chunks before the image data are refused or dropped by libpng; it decides those files.
constexpr uint32_t kMaxInfoChunk = 8000000;
// Deflate turns at most 258 bytes into a length and a distance code of one bit each.
constexpr uint64_t kDeflateMaxRatio = 1032;
constexpr size_t kBandBytes = 256 * 1024, kMinBandBytes = 64 * 1024;

uint32_t Big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

bool IsCritical(uint32_t name) { return !(name & 0x20000000u); }
// Every byte of a chunk's name is an ASCII letter.
bool IsValidName(uint32_t name)
{
    for (int i = 0; i < 4; ++i) {
        const uint8_t c = uint8_t(name >> (8 * i));
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

// Chunks read through the sequential reader, each one's CRC kept as its bytes pass.
class Chunks {
public:
    explicit Chunks(ImageSource& source) : reader_(source) {}

    bool ReadSignature()
    {
        static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        uint8_t head[8];
        return reader_.Read(head, 8) == 8 && std::memcmp(head, kSignature, 8) == 0;
    }
    // The next chunk's header; its data follows.
    bool Next()
    {
        uint8_t header[8];
        if (reader_.Read(header, 8) != 8) return false;
        length_ = Big32(header);
        name_ = Big32(header + 4);
        left_ = length_;
        crc_ = crc32_gzip_refl(0, header + 4, 4);
        return length_ <= kMaxChunk && IsValidName(name_);
    }
    uint32_t name() const { return name_; }
    uint32_t length() const { return length_; }
    uint32_t left() const { return left_; }
    uint64_t FileLeft() const { return reader_.Left(); }

    bool Read(uint8_t* out, size_t n)
    {
        if (n > left_ || reader_.Read(out, n) != n) return false;
        crc_ = crc32_gzip_refl(crc_, out, n);
        left_ -= uint32_t(n);
        return true;
    }
    // The chunk's data from where it stands, as much as the buffer holds; then Consume.
    const uint8_t* Peek(size_t& available)
    {
        const uint8_t* at = reader_.Fill(available);
        available = at ? std::min<size_t>(available, left_) : 0;
        return at;
    }
    void Consume(const uint8_t* at, size_t n)
    {
        crc_ = crc32_gzip_refl(crc_, at, n);
        reader_.Skip(n);
        left_ -= uint32_t(n);
    }
    // Passes over the rest of the data and checks the CRC.
    bool Finish()
    {
        while (left_) {
            size_t available = 0;
            const uint8_t* at = Peek(available);
            if (!at || !available) return false;
            Consume(at, available);
        }
        uint8_t stored[4];
        return reader_.Read(stored, 4) == 4 && Big32(stored) == crc_;
    }

private:
    SequentialReader reader_;
    uint32_t length_ = 0, name_ = 0, left_ = 0, crc_ = 0;
};

struct Header {
    uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0;
};

// The kinds libpng reads without complaint; interlaced files are left to it.
bool IsPlainHeader(const uint8_t* d, Header& h)
{
    h.width = Big32(d);
    h.height = Big32(d + 4);
    h.depth = d[8];
    h.colourType = d[9];
    if (h.width == 0 || h.height == 0 || h.width > 1000000 || h.height > 1000000) return false;
    if (d[10] != 0 || d[11] != 0 || d[12] != 0) return false;  // compression, filter, interlace
    switch (h.colourType) {
    case 0: return h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8 || h.depth == 16;
    case 3: return h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8;
    case 2:
    case 4:
    case 6: return h.depth == 8 || h.depth == 16;
    default: return false;
    }
}

int Channels(int colourType)
{
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// The longest image data chunk that libpng takes without a word, for this image.
uint64_t IdatLimit(const Header& h)
{
    const uint64_t rowFactor = uint64_t(h.width) * uint64_t(Channels(h.colourType)) * (h.depth > 8 ? 2 : 1) + 1;
    uint64_t limit = h.height > 0xffffffffu / rowFactor ? kMaxChunk : h.height * rowFactor;
    limit += 6 + 5 * (limit / std::min<uint64_t>(rowFactor, 32566) + 1);
    return std::min<uint64_t>(limit, kMaxChunk);
}

class PlainReader {
public:
    PlainReader(ImageSource& source, const LoadLimits& limits) : chunks_(source), limits_(limits) {}

    void* Read()
    {
        if (!ReadInfo() || !AllocateBlock() || !ReadRows()) return nullptr;
        if (resolution_) block_.SetResolution(xRes_, yRes_);
        return block_.Release();
    }

private:
    // Signature, header and the chunks up to the first image data.
    bool ReadInfo()
    {
        uint8_t ihdr[13];
        if (!chunks_.ReadSignature() || !chunks_.Next() || chunks_.name() != kIHDR || chunks_.length() != 13 ||
            !chunks_.Read(ihdr, 13) || !chunks_.Finish() || !IsPlainHeader(ihdr, h_))
            return false;
        const bool palette = h_.colourType == 3;
        for (;;) {
            if (!chunks_.Next()) return false;
            const uint32_t name = chunks_.name();
            if (name == kIDAT) break;
            if (chunks_.length() > kMaxInfoChunk) return false;
            if (name == kPLTE) {
                // A palette where one belongs, once, with one entry at least and no more than the depth indexes.
                const uint32_t length = chunks_.length();
                if (!palette || paletteCount_ || length == 0 || length % 3 || length / 3 > (1u << h_.depth))
                    return false;
                uint8_t table[768];
                if (!chunks_.Read(table, length) || !chunks_.Finish()) return false;
                paletteCount_ = length / 3;
                std::memcpy(palette_, table, length);
                continue;
            }
            if (IsCritical(name)) return false;
            // The first resolution of the right length is the file's; libpng drops the others.
            if (name == kpHYs && chunks_.length() == 9 && !physSeen_) {
                uint8_t d[9];
                if (!chunks_.Read(d, 9) || !chunks_.Finish()) return false;
                physSeen_ = true;
                const uint32_t x = Big32(d), y = Big32(d + 4);
                resolution_ = d[8] == 1 && x <= INT32_MAX && y <= INT32_MAX;
                xRes_ = int32_t(x);
                yRes_ = int32_t(y);
                continue;
            }
            if (!chunks_.Finish()) return false;
        }
        return !palette || paletteCount_;
    }

    bool AllocateBlock()
    {
        LoadError error;
        if (!CheckDimensions(h_.width, h_.height, limits_, error)) return false;
        const uint64_t bits = uint64_t(h_.depth) * uint64_t(Channels(h_.colourType));
        rawRow_ = size_t((uint64_t(h_.width) * bits + 7) / 8);
        pixelBytes_ = size_t(std::max<uint64_t>(1, bits / 8));
        // What is left of the file, from the first image data on, holds at least the compressed rows.
        if (!CheckCompressionBound(uint64_t(rawRow_) * h_.height, chunks_.FileLeft(), kDeflateMaxRatio, error))
            return false;
        // The stream's own count of output bytes is 32 bits wide.
        if ((uint64_t(rawRow_) + 1) * h_.height > 0xffff0000u) return false;
        PageRequest* request = limits_.request;
        if (request) {
            if (request->wantSamples && h_.depth == 16 && h_.colourType != 3) return false;
            request->sampleBits = uint32_t(h_.depth);
        }
        const bool palette = h_.colourType == 3, gray = h_.colourType == 0 || h_.colourType == 4;
        const uint32_t bitCount = h_.depth == 1 && (palette || gray) ? 1 : (palette || gray) ? 8 : 24;
        const uint32_t colours = palette ? (1u << h_.depth) : gray ? (h_.depth == 1 ? 2 : 256) : 0;
        // A band of rows inflated at a time: up to the compressed data's size, so that the memory
        // beside the block stays within it, and 64 KB at least, so that each call does some work.
        const size_t bandBytes = size_t(std::clamp<uint64_t>(chunks_.FileLeft(), kMinBandBytes, kBandBytes));
        bandRows_ = std::max<size_t>(1, bandBytes / (rawRow_ + 1));
        if (!block_.Allocate(h_.width, h_.height, bitCount, colours, limits_, error)) return false;
        if (gray) block_.SetGrayTable();
        for (uint32_t i = 0; palette && i < paletteCount_; ++i)
            block_.SetColour(i, palette_[3 * i], palette_[3 * i + 1], palette_[3 * i + 2]);
        return true;
    }

    // The next bytes of image data, across the image data chunks; null at their end (then
    // `idatEnded_` is set: the last one's CRC is checked and the chunk after it is not image data)
    // or on damage.
    const uint8_t* Input(size_t& available)
    {
        available = 0;
        if (idatEnded_) return nullptr;
        while (chunks_.left() == 0) {
            if (!chunks_.Finish() || !chunks_.Next() || chunks_.length() > idatLimit_) return nullptr;
            if (chunks_.name() != kIDAT) {
                idatEnded_ = true;
                return nullptr;
            }
        }
        const uint8_t* at = chunks_.Peek(available);
        return available ? at : nullptr;
    }

    // The two bytes before the deflate data: deflate with a 32 KB window, no preset dictionary.
    bool ReadZlibHeader()
    {
        uint8_t head[2];
        for (uint8_t& b : head) {
            size_t available = 0;
            const uint8_t* at = Input(available);
            if (!at) return false;
            b = *at;
            chunks_.Consume(at, 1);
        }
        return head[0] == 0x78 && !(head[1] & 0x20) && (uint32_t(head[0]) << 8 | head[1]) % 31 == 0;
    }

    // Inflates into `out` until it is full or the stream ends; false on damaged data.
    bool Inflate(uint8_t* out, size_t n, size_t& produced)
    {
        produced = 0;
        while (produced < n && state_.block_state != ISAL_BLOCK_FINISH) {
            // The inflate reads ahead: the last of its output may come after the last input.
            size_t available = 0;
            const uint8_t* at = Input(available);
            if (!at && !idatEnded_) return false;
            state_.next_in = const_cast<uint8_t*>(at);
            state_.avail_in = uint32_t(std::min<size_t>(available, UINT32_MAX));
            state_.next_out = out + produced;
            state_.avail_out = uint32_t(n - produced);
            const uint32_t given = state_.avail_in, room = state_.avail_out;
            // Bytes handed back beyond those given lie after the stream's end in an earlier chunk.
            if (isal_inflate(&state_) != ISAL_DECOMP_OK || state_.avail_in > given) return false;
            const size_t used = given - state_.avail_in, made = room - state_.avail_out;
            if (used) chunks_.Consume(at, used);
            produced += made;
            if (used == 0 && made == 0 && state_.block_state != ISAL_BLOCK_FINISH) return false;
        }
        return true;
    }

    bool ReadRows()
    {
        idatLimit_ = IdatLimit(h_);
        if (chunks_.length() > idatLimit_ || !ReadZlibHeader()) return false;
        isal_inflate_init(&state_);
        state_.crc_flag = ISAL_ZLIB_NO_HDR_VER;

        const size_t rowStride = rawRow_ + 1;
        const RowConverter convert = ConverterFor(h_.colourType, h_.depth, h_.width);
        std::vector<uint8_t> band(bandRows_ * rowStride), previous(rawRow_, 0);
        for (uint32_t y = 0; y < h_.height;) {
            const size_t rows = std::min<size_t>(bandRows_, h_.height - y);
            size_t produced = 0;
            if (!Inflate(band.data(), rows * rowStride, produced) || produced != rows * rowStride) return false;
            const uint8_t* above = previous.data();
            for (size_t r = 0; r < rows; ++r, ++y) {
                uint8_t* row = band.data() + r * rowStride;
                if (!Unfilter(row[0], row + 1, above, rawRow_, pixelBytes_)) return false;
                convert(row + 1, block_.Row(y));
                above = row + 1;
            }
            std::memcpy(previous.data(), above, rawRow_);
        }
        // The stream ends with the rows and its check value, and so does the chunk it ends in.
        uint8_t extra[64];
        size_t more = 0;
        if (!Inflate(extra, sizeof extra, more) || more != 0 || state_.block_state != ISAL_BLOCK_FINISH) return false;
        return idatEnded_ || (chunks_.left() == 0 && chunks_.Finish());
    }

    Chunks chunks_;
    const LoadLimits& limits_;
    Header h_;
    uint8_t palette_[768] = {};
    uint32_t paletteCount_ = 0;
    bool resolution_ = false, physSeen_ = false;
    int32_t xRes_ = 0, yRes_ = 0;
    size_t rawRow_ = 0, pixelBytes_ = 1, bandRows_ = 1;
    bool idatEnded_ = false;
    uint64_t idatLimit_ = 0;
    inflate_state state_{};
    DibBlock block_;
};

}  // namespace

void* ReadPlainPng(ImageSource& source, const LoadLimits& limits)
{
    try {
        auto reader = std::make_unique<PlainReader>(source, limits);  // the inflate state is some 40 KB
        return reader->Read();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace imagelib
