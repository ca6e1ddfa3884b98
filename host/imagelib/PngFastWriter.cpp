// SPDX-License-Identifier: MIT
#include "PngFastWriter.h"
#include "FailureText.h"
#include "shared/AvailableCores.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

namespace imagelib {
namespace {

constexpr uint32_t kMinBandRows = 64;
constexpr size_t kMaxChunk = 1 << 20;  // IDAT chunks of a megabyte

void PutBig32(std::vector<uint8_t>& v, uint32_t x)
{
    for (int i = 3; i >= 0; --i) v.push_back(uint8_t(x >> (8 * i)));
}

// Deflate output in a malloc'd buffer that grows without being cleared first.
struct OutputBuffer {
    uint8_t* data = nullptr;
    size_t capacity = 0;
    size_t size = 0;  // bytes written, once the band is done
    OutputBuffer() = default;
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;
    ~OutputBuffer() { std::free(data); }
    bool Grow(size_t to)
    {
        auto* bigger = static_cast<uint8_t*>(std::realloc(data, to));
        if (!bigger) return false;
        data = bigger;
        capacity = to;
        return true;
    }
};

// Runs deflate over what is in z's input, growing `out` whenever its room is used up; a row that
// ends the stream is done once the stream is.
bool Deflate(isal_zstream& z, OutputBuffer& out)
{
    for (;;) {
        if (z.avail_out == 0) {
            const size_t used = out.capacity;
            if (!out.Grow(used + used / 2 + 65536)) return false;
            z.next_out = out.data + used;
            z.avail_out = uint32_t(out.capacity - used);
        }
        if (isal_deflate(&z) != COMP_OK) return false;
        const bool done = z.avail_in == 0 && z.avail_out != 0;
        if (done && (!z.end_of_stream || z.internal_state.state == ZSTATE_END)) return true;
    }
}

void Chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t length)
{
    PutBig32(out, uint32_t(length));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + length);
    PutBig32(out, crc32_gzip_refl(0, out.data() + start, out.size() - start));
}

// One band of rows, deflated on its own: a raw deflate stream that ends on a byte boundary (the
// last band's ends the data), and the Adler-32 of the filtered bytes it holds.
struct Band {
    uint32_t first = 0, rows = 0;
    OutputBuffer deflated;
    uLong adler = 1;
    uint64_t length = 0;  // filtered bytes
    bool failed = false;
};

class BandCoder {
public:
    BandCoder(const SourceDib& dib, const PngLayout& layout) : dib_(dib), layout_(layout)
    {
        const uint64_t bits =
            uint64_t(dib.width) * uint64_t(layout.depth) * (layout.colourType == PNG_COLOR_TYPE_RGB ? 3 : 1);
        rowBytes_ = size_t((bits + 7) / 8);
        // Continuous tones as differences to the row above; indices and packed pixels as they are.
        up_ =
            layout.colourType == PNG_COLOR_TYPE_RGB || (layout.colourType == PNG_COLOR_TYPE_GRAY && layout.depth == 8);
    }

    size_t RowBytes() const { return rowBytes_; }

    void Code(Band& band, bool last) const
    {
        // ISA-L's fastest level: its hash matching, several times as fast as zlib's level 1.
        std::vector<uint8_t> filtered(rowBytes_ + 1), levelBuffer(ISAL_DEF_LVL1_DEFAULT);
        // Photographs keep about half their bytes; the buffer grows for anything more.
        if (!band.deflated.Grow((rowBytes_ + 1) * band.rows / 2 + 65536)) {
            band.failed = true;
            return;
        }
        isal_zstream z;
        isal_deflate_init(&z);
        z.level = 1;
        z.level_buf = levelBuffer.data();
        z.level_buf_size = uint32_t(levelBuffer.size());
        z.next_out = band.deflated.data;
        z.avail_out = uint32_t(band.deflated.capacity);
        for (uint32_t r = 0; r < band.rows && !band.failed; ++r) {
            Filter(band.first + r, filtered.data());
            band.adler = isal_adler32(uint32_t(band.adler), filtered.data(), filtered.size());
            band.length += filtered.size();
            z.next_in = filtered.data();
            z.avail_in = uint32_t(filtered.size());
            // The band ends on a byte boundary (a sync flush), the last one with the final block.
            const bool end = r + 1 == band.rows;
            z.flush = end && !last ? SYNC_FLUSH : NO_FLUSH;
            z.end_of_stream = end && last;
            band.failed = !Deflate(z, band.deflated);
        }
        band.deflated.size = band.deflated.capacity - z.avail_out;
    }

private:
    // Row y from the top, filtered, into out[0] (the filter type) and on: straight from the
    // bitmap's rows, red and blue swapped into PNG's order on the way.
    void Filter(uint32_t y, uint8_t* out) const
    {
        const uint8_t* row = dib_.Row(int32_t(y));
        const uint8_t* above = y > 0 ? dib_.Row(int32_t(y - 1)) : nullptr;
        uint8_t* to = out + 1;
        out[0] = up_ ? 2 : 0;
        if (layout_.colourType == PNG_COLOR_TYPE_RGB) {
            for (size_t i = 0; i < rowBytes_; i += 3) {
                to[i] = uint8_t(row[i + 2] - (above ? above[i + 2] : 0));
                to[i + 1] = uint8_t(row[i + 1] - (above ? above[i + 1] : 0));
                to[i + 2] = uint8_t(row[i] - (above ? above[i] : 0));
            }
        } else if (up_) {
            for (size_t i = 0; i < rowBytes_; ++i) to[i] = uint8_t(row[i] - (above ? above[i] : 0));
        } else {
            std::memcpy(to, row, rowBytes_);
            if (const int spare = int(rowBytes_ * 8 - uint64_t(dib_.width) * layout_.depth))
                to[rowBytes_ - 1] &= uint8_t(0xFF << spare);  // bits past the last pixel are zero
        }
    }

    const SourceDib& dib_;
    const PngLayout& layout_;
    size_t rowBytes_ = 0;
    bool up_ = false;
};

}  // namespace

bool WritePngFast(const SourceDib& dib, const PngLayout& layout, unsigned threads, std::vector<uint8_t>& out,
                  std::string& error)
{
    const BandCoder coder(dib, layout);
    const uint32_t height = uint32_t(dib.height);
    if (threads == 0) threads = unsigned(std::min<size_t>(8, AvailableCores()));
    // The deflate counts its room in 32 bits: no band holds more than a gigabyte.
    const uint64_t filtered = uint64_t(coder.RowBytes() + 1) * height;
    const uint32_t count = std::max(
        {1u, std::min<uint32_t>(threads, height / kMinBandRows), uint32_t(filtered / (uint64_t(1) << 30) + 1)});
    std::vector<Band> bands(count);
    for (uint32_t i = 0; i < count; ++i) {
        bands[i].first = uint32_t(uint64_t(height) * i / count);
        bands[i].rows = uint32_t(uint64_t(height) * (i + 1) / count) - bands[i].first;
    }
    std::vector<std::thread> workers;
    for (uint32_t i = 1; i < count; ++i) {
        try {
            workers.emplace_back([&coder, &bands, i, count] { coder.Code(bands[i], i + 1 == count); });
        } catch (const std::system_error& e) {
            ReportFewerThreads("the PNG writer", workers.size() + 1, count, e.code().value());
            coder.Code(bands[i], i + 1 == count);  // no thread to be had: this one does it
        }
    }
    coder.Code(bands[0], count == 1);
    for (std::thread& t : workers) t.join();

    // One zlib stream: the header of the fastest level, the bands' deflate data, the Adler-32.
    uLong adler = 1;
    size_t total = 2 + 4;
    for (const Band& b : bands) {
        if (b.failed) {
            error = FailureText(u"ids_imagelib_fail_encode", {"PNG"});
            return false;
        }
        adler = adler32_combine(adler, b.adler, z_off_t(b.length));
        total += b.deflated.size;
    }
    const uint8_t zlibHeader[2] = {0x78, 0x01};
    const uint8_t zlibEnd[4] = {uint8_t(adler >> 24), uint8_t(adler >> 16), uint8_t(adler >> 8), uint8_t(adler)};
    std::vector<std::pair<const uint8_t*, size_t>> pieces = {{zlibHeader, 2}};
    for (const Band& b : bands) pieces.emplace_back(b.deflated.data, b.deflated.size);
    pieces.emplace_back(zlibEnd, 4);

    out.clear();
    out.reserve(total + total / kMaxChunk * 12 + 1024);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), signature, signature + 8);
    std::vector<uint8_t> header;
    PutBig32(header, uint32_t(dib.width));
    PutBig32(header, height);
    header.insert(header.end(), {uint8_t(layout.depth), uint8_t(layout.colourType), 0, 0, 0});
    Chunk(out, "IHDR", header.data(), header.size());
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<uint8_t> table;
        for (const Rgb& c : layout.palette) table.insert(table.end(), {c.r, c.g, c.b});
        Chunk(out, "PLTE", table.data(), table.size());
    }
    if (dib.xPelsPerMeter > 0 && dib.yPelsPerMeter > 0) {
        std::vector<uint8_t> phys;
        PutBig32(phys, uint32_t(dib.xPelsPerMeter));
        PutBig32(phys, uint32_t(dib.yPelsPerMeter));
        phys.push_back(1);  // per metre
        Chunk(out, "pHYs", phys.data(), phys.size());
    }
    // The stream in IDAT chunks of up to a megabyte, cut wherever the size says.
    size_t piece = 0, offset = 0;
    for (size_t left = total; left > 0;) {
        const size_t length = std::min(kMaxChunk, left);
        PutBig32(out, uint32_t(length));
        const size_t start = out.size();
        out.insert(out.end(), {'I', 'D', 'A', 'T'});
        for (size_t need = length; need > 0;) {
            const auto& p = pieces[piece];
            const size_t take = std::min(need, p.second - offset);
            out.insert(out.end(), p.first + offset, p.first + offset + take);
            need -= take;
            offset += take;
            if (offset == p.second) ++piece, offset = 0;
        }
        PutBig32(out, crc32_gzip_refl(0, out.data() + start, out.size() - start));
        left -= length;
    }
    Chunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace imagelib
