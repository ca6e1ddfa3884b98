// SPDX-License-Identifier: MIT
// TIFF through libtiff, in memory: pages are added to the bytes of an existing file, and files
// are read from the loader's bytes.
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "Codecs.h"
#include "FailureText.h"
#include "Resolution.h"
#include "TiffCalibration.h"
#include "TiffMemory.h"
#include "shared/AvailableCores.h"

namespace imagelib {
namespace {

uint16_t Compression(uint32_t option)
{
    return option == kTiffLzw ? COMPRESSION_LZW : option == kTiffDeflate ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_NONE;
}

// Row y of the bitmap as the file stores it: colour as red, green, blue.
void StoredRow(const SourceDib& dib, int32_t y, size_t used, uint8_t* row)
{
    const uint8_t* src = dib.Row(y);
    if (dib.bitCount != 24) {
        std::memcpy(row, src, used);
        return;
    }
    for (int32_t x = 0; x < dib.width; ++x) {
        row[3 * x] = src[3 * x + 2];
        row[3 * x + 1] = src[3 * x + 1];
        row[3 * x + 2] = src[3 * x];
    }
}

// One strip of Deflate data by ISA-L's fastest level, the horizontal predictor applied first
// (each sample less the same sample of the pixel on its left) when `predictor` gives the
// pixel's bytes.
bool DeflateStrip(const SourceDib& dib, uint32_t top, uint32_t rows, size_t used, size_t predictor,
                  std::vector<uint8_t>& out)
{
    std::vector<uint8_t> raw(size_t(rows) * used), levelBuffer(ISAL_DEF_LVL1_DEFAULT);
    for (uint32_t r = 0; r < rows; ++r) {
        uint8_t* row = raw.data() + size_t(r) * used;
        StoredRow(dib, int32_t(top + r), used, row);
        for (size_t i = used; predictor && i-- > predictor;) row[i] = uint8_t(row[i] - row[i - predictor]);
    }
    out.resize(raw.size() + raw.size() / 16 + 1024);
    isal_zstream z;
    isal_deflate_init(&z);
    z.level = 1;
    z.level_buf = levelBuffer.data();
    z.level_buf_size = uint32_t(levelBuffer.size());
    z.gzip_flag = IGZIP_ZLIB;
    z.end_of_stream = 1;
    z.next_in = raw.data();
    z.avail_in = uint32_t(raw.size());
    z.next_out = out.data();
    z.avail_out = uint32_t(out.size());
    while (z.internal_state.state != ZSTATE_END) {
        if (z.avail_out == 0) {
            const size_t done = out.size();
            out.resize(done + done / 2 + 1024);
            z.next_out = out.data() + done;
            z.avail_out = uint32_t(out.size() - done);
        }
        if (isal_deflate(&z) != COMP_OK) return false;
    }
    out.resize(out.size() - z.avail_out);
    return true;
}

// Deflate strips made on several threads, each taking the next strip not yet taken, then
// written in order, raw.
bool WriteDeflateStrips(TIFF* tiff, const SourceDib& dib, size_t used, size_t predictor, uint32_t rowsPerStrip)
{
    const uint32_t height = uint32_t(dib.height);
    const uint32_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    std::vector<std::vector<uint8_t>> out(strips);
    std::atomic<uint32_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        for (uint32_t s; !failed && (s = next++) < strips;) {
            const uint32_t top = s * rowsPerStrip;
            try {
                if (!DeflateStrip(dib, top, std::min(rowsPerStrip, height - top), used, predictor, out[s]))
                    failed = true;
            } catch (...) {
                failed = true;
            }
        }
    };
    std::vector<std::thread> workers;
    const size_t threads = std::min<size_t>({8, AvailableCores(), strips});
    for (size_t k = 1; k < threads; ++k) {
        try {
            workers.emplace_back(work);
        } catch (...) {
            break;  // fewer threads: those there take the strips
        }
    }
    work();
    for (std::thread& t : workers) t.join();
    for (uint32_t s = 0; s < strips && !failed; ++s)
        if (TIFFWriteRawStrip(tiff, s, out[s].data(), tmsize_t(out[s].size())) < 0) return false;
    return !failed;
}

bool WritePage(TIFF* tiff, const SourceDib& dib, TiffOptions options)
{
    const bool colour = dib.bitCount == 24;
    const bool gray = !colour && dib.IsGrayRamp();
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(dib.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(dib.height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(colour ? 8 : dib.bitCount));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(colour ? 3 : 1));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 colour ? PHOTOMETRIC_RGB
                 : gray ? PHOTOMETRIC_MINISBLACK
                        : PHOTOMETRIC_PALETTE);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, Compression(options.compression));
    // The horizontal predictor helps LZW and Deflate on continuous tones, not on indices.
    if (options.compression != kTiffNone && (colour || (gray && dib.bitCount == 8)))
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    if (options.append) TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    if (dib.xPelsPerMeter > 0 && dib.yPelsPerMeter > 0) {
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, dib.xPelsPerMeter / 100.0);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, dib.yPelsPerMeter / 100.0);
    }
    std::vector<uint16_t> map;
    if (!colour && !gray) {
        const size_t entries = size_t(1) << dib.bitCount;
        map.assign(3 * entries, 0);
        std::vector<Rgb> table = dib.PaletteCoveringPixels();
        for (size_t i = 0; i < table.size() && i < entries; ++i) {
            map[i] = uint16_t(table[i].r * 257);
            map[entries + i] = uint16_t(table[i].g * 257);
            map[2 * entries + i] = uint16_t(table[i].b * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + entries, map.data() + 2 * entries);
    }
    const size_t used = size_t((uint64_t(colour ? 24 : dib.bitCount) * uint64_t(dib.width) + 7) / 8);
    if (options.compression == kTiffDeflate) {
        // Strips of a quarter of a megabyte at least, so that each stream finds its repeats and
        // readers can take the strips on several cores.
        const uint32_t rows = std::max<uint32_t>(TIFFDefaultStripSize(tiff, 0), uint32_t((262144 + used - 1) / used));
        const uint32_t rowsPerStrip = std::min<uint32_t>(rows, uint32_t(dib.height));
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
        const size_t predictor = colour ? 3 : (gray && dib.bitCount == 8) ? 1 : 0;
        return WriteDeflateStrips(tiff, dib, used, predictor, rowsPerStrip) && TIFFWriteDirectory(tiff) != 0;
    }
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));

    // libtiff may change a row while encoding it (the predictor does), so each row is a copy.
    std::vector<uint8_t> row(used);
    for (int32_t y = 0; y < dib.height; ++y) {
        StoredRow(dib, y, used, row.data());
        if (TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) < 0) return false;
    }
    return TIFFWriteDirectory(tiff) != 0;
}

// ---- reading

struct TiffLayout {
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, photometric = 0, planar = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT;
    uint16_t orientation = ORIENTATION_TOPLEFT, compression = COMPRESSION_NONE;
    bool tiled = false;
};

bool Gray(const TiffLayout& t)
{
    return t.photometric == PHOTOMETRIC_MINISBLACK || t.photometric == PHOTOMETRIC_MINISWHITE;
}

// Layouts read row by row; everything else goes through libtiff's RGBA conversion.
bool ReadsDirectly(const TiffLayout& t)
{
    if (t.format != SAMPLEFORMAT_UINT || t.orientation != ORIENTATION_TOPLEFT) return false;
    if (t.samples > 1 && t.planar != PLANARCONFIG_CONTIG) return false;
    if (Gray(t)) return ((t.bits == 1 || t.bits == 2 || t.bits == 4) && t.samples == 1) || t.bits == 8 || t.bits == 16;
    if (t.photometric == PHOTOMETRIC_PALETTE)
        return t.samples == 1 && (t.bits == 1 || t.bits == 2 || t.bits == 4 || t.bits == 8);
    if (t.photometric == PHOTOMETRIC_RGB) return t.samples >= 3 && (t.bits == 8 || t.bits == 16);
    return false;
}

uint32_t Sample(const uint8_t* row, uint32_t index, uint16_t bits)
{
    switch (bits) {
    case 16: {
        uint16_t v;
        std::memcpy(&v, row + 2 * size_t(index), 2);
        return v;
    }  // libtiff swaps to host order
    case 8: return row[index];
    default: {
        size_t bit = size_t(index) * bits;
        return (row[bit >> 3] >> (8 - bits - (bit & 7))) & ((1u << bits) - 1);
    }
    }
}

// The file's rows in order, from strips a scanline at a time or from a band of tiles, each tile
// row copied beside its neighbours (tile widths are multiples of 16, so tile rows end on a byte).
class RowReader {
public:
    RowReader(TIFF* tiff, const TiffLayout& t) : tiff_(tiff), t_(t) {}

    bool Start(const LoadLimits& limits, LoadError& error)
    {
        if (!t_.tiled) {
            // Samples per pixel are the file's word: a line may be far longer than the pixels' bytes.
            const tmsize_t lineSize = TIFFScanlineSize(tiff_);
            if (lineSize <= 0 || !CheckBufferSize(uint64_t(lineSize), 1, limits, error)) return false;
            line_.resize(size_t(lineSize));
            return true;
        }
        TIFFGetField(tiff_, TIFFTAG_TILEWIDTH, &tileWidth_);
        TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &tileLength_);
        const tmsize_t tileSize = TIFFTileSize(tiff_), tileRow = TIFFTileRowSize(tiff_);
        if (tileWidth_ == 0 || tileLength_ == 0 || tileSize <= 0 || tileRow <= 0) return false;
        tileRow_ = size_t(tileRow);
        const uint64_t across = (uint64_t(t_.width) + tileWidth_ - 1) / tileWidth_;
        if (!CheckBufferSize(across * tileRow_, tileLength_, limits, error)) return false;
        bandLine_ = size_t(across) * tileRow_;
        tile_.resize(size_t(tileSize));
        line_.resize(bandLine_ * tileLength_);
        return true;
    }

    const uint8_t* Row(uint32_t y)
    {
        if (!t_.tiled) return TIFFReadScanline(tiff_, line_.data(), y, 0) < 0 ? nullptr : line_.data();
        const uint32_t top = y - y % tileLength_;
        if (y == top) {
            for (uint32_t x = 0, i = 0; x < t_.width; x += tileWidth_, ++i) {
                if (TIFFReadTile(tiff_, tile_.data(), x, top, 0, 0) < 0) return nullptr;
                for (uint32_t r = 0; r < tileLength_; ++r)
                    std::memcpy(line_.data() + r * bandLine_ + i * tileRow_, tile_.data() + r * tileRow_, tileRow_);
            }
        }
        return line_.data() + size_t(y - top) * bandLine_;
    }

    size_t LineBytes() const { return t_.tiled ? bandLine_ : line_.size(); }

private:
    TIFF* tiff_;
    const TiffLayout& t_;
    uint32_t tileWidth_ = 0, tileLength_ = 0;
    size_t tileRow_ = 0, bandLine_ = 0;
    std::vector<uint8_t> tile_, line_;
};

// LZW and Deflate strips on several cores, each thread with a handle of its own on the file and
// its rows converted straight into the block. False when the file has no such strips, the cores
// are taken (one core, or other images being decoded beside this one), or any strip fails: the
// rows are then read again one by one, and that reading decides.
template <class Convert>
bool ReadStripsInParallel(TIFF* tiff, ImageSource& source, const TiffLayout& t, const LoadLimits& limits,
                          const Convert& convert)
{
    if (t.tiled || (t.compression != COMPRESSION_LZW && t.compression != COMPRESSION_DEFLATE &&
                    t.compression != COMPRESSION_ADOBE_DEFLATE))
        return false;
    const uint32_t strips = TIFFNumberOfStrips(tiff);
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    const tmsize_t line = TIFFScanlineSize(tiff), stripSize = TIFFStripSize(tiff);
    if (strips < 2 || rowsPerStrip == 0 || line <= 0 || stripSize < line || uint64_t(strips) * rowsPerStrip < t.height)
        return false;
    // The decoded strips in flight stay within 8 MB beside the block.
    const size_t workers =
        std::min<size_t>({AvailableCores(), 8, strips, size_t((uint64_t(8) << 20) / uint64_t(stripSize))});
    LoadError unused;
    if (workers < 2 || DecodersAtWork() > 1 || !CheckBufferSize(uint64_t(stripSize), workers, limits, unused))
        return false;
    const tdir_t page = TIFFCurrentDirectory(tiff);
    std::atomic<bool> failed{false};
    auto work = [&](size_t first) {
        try {
            TiffMemory memory(source, limits.MaxBufferBytes());
            TIFF* own = memory.Open("r");
            if (!own || (page != 0 && !TIFFSetDirectory(own, page))) {
                failed = true;
                return;
            }
            std::vector<uint8_t> strip(static_cast<size_t>(stripSize));
            for (uint32_t s = uint32_t(first); s < strips && !failed; s += uint32_t(workers)) {
                const uint64_t top = uint64_t(s) * rowsPerStrip;
                if (top >= t.height) break;
                const uint32_t rows = uint32_t(std::min<uint64_t>(rowsPerStrip, t.height - top));
                const tmsize_t want = tmsize_t(rows) * line;
                if (want > stripSize || TIFFReadEncodedStrip(own, s, strip.data(), want) != want) {
                    failed = true;
                    break;
                }
                for (uint32_t r = 0; r < rows; ++r) convert(strip.data() + size_t(r) * size_t(line), uint32_t(top) + r);
            }
            memory.Close();
        } catch (...) {
            failed = true;
        }
    };
    std::vector<std::thread> threads;
    try {
        for (size_t k = 1; k < workers; ++k) threads.emplace_back(work, k);
    } catch (...) {
        failed = true;  // no thread to be had: the rows are read one by one
    }
    if (!failed) work(0);
    for (std::thread& thread : threads) thread.join();
    return !failed;
}

uint8_t To8(uint32_t v, uint16_t bits) { return bits == 16 ? Scale16To8(v) : uint8_t(v * 255u / ((1u << bits) - 1)); }

bool ReadDirect(TIFF* tiff, ImageSource& source, const TiffLayout& t, DibBlock& block, const LoadLimits& limits,
                LoadError& error)
{
    const bool palette = t.photometric == PHOTOMETRIC_PALETTE;
    const bool bilevel = t.bits == 1;
    const uint32_t bitCount = bilevel ? 1 : (Gray(t) || palette) ? 8 : 24;
    const uint32_t colours = bilevel ? 2 : palette ? (1u << t.bits) : Gray(t) ? 256 : 0;
    RowReader rows(tiff, t);
    const uint64_t needed = (uint64_t(t.width) * t.bits * t.samples + 7) / 8;
    if (!rows.Start(limits, error) || rows.LineBytes() < needed) {
        if (!error.text.empty()) return false;
        error.text = "The TIFF layout is not valid.";
        return false;
    }
    if (!block.Allocate(t.width, t.height, bitCount, colours, limits, error)) return false;
    // The gray values of 16-bit gray and colour pages, beside the bitmap.
    uint16_t* samples = nullptr;
    if (limits.request && t.bits == 16 && !palette) {
        if (!AllocateSamples(*limits.request, t.width, t.height, limits, error)) return false;
        samples = limits.request->samples;
    }
    if (palette) {
        uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
        if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &r, &g, &b) || !r || !g || !b) {
            error.text = "The TIFF palette image has no colour map.";
            return false;
        }
        // Some writers store 8-bit values in the 16-bit map.
        bool eightBit = true;
        for (uint32_t i = 0; i < colours; ++i) eightBit = eightBit && r[i] < 256 && g[i] < 256 && b[i] < 256;
        for (uint32_t i = 0; i < colours; ++i) {
            if (eightBit) block.SetColour(i, uint8_t(r[i]), uint8_t(g[i]), uint8_t(b[i]));
            else block.SetColour(i, Scale16To8(r[i]), Scale16To8(g[i]), Scale16To8(b[i]));
        }
    } else if (bilevel && t.photometric == PHOTOMETRIC_MINISWHITE) {
        block.SetColour(0, 255, 255, 255);
        block.SetColour(1, 0, 0, 0);
    } else if (colours) {
        block.SetGrayTable();
    }
    // One row of the file's samples into block row y (and its deep samples): rows apart may be
    // converted at the same time.
    auto convert = [&](const uint8_t* line, uint32_t y) {
        uint8_t* dst = block.Row(y);
        if (bilevel) {
            std::memcpy(dst, line, size_t(needed));
            return;
        }
        uint16_t* deep = samples ? samples + size_t(y) * t.width : nullptr;
        for (uint32_t x = 0; x < t.width; ++x) {
            const uint32_t at = x * t.samples;
            if (deep) {
                if (Gray(t)) {
                    const uint32_t v = Sample(line, at, 16);
                    deep[x] = uint16_t(t.photometric == PHOTOMETRIC_MINISWHITE ? 65535 - v : v);
                } else {
                    deep[x] = WeightedGray16(Sample(line, at, 16), Sample(line, at + 1, 16), Sample(line, at + 2, 16));
                }
            }
            if (palette) {
                dst[x] = uint8_t(Sample(line, at, t.bits));
            } else if (Gray(t)) {
                uint8_t v = To8(Sample(line, at, t.bits), t.bits);
                dst[x] = t.photometric == PHOTOMETRIC_MINISWHITE ? uint8_t(255 - v) : v;
            } else {
                dst[3 * x] = To8(Sample(line, at + 2, t.bits), t.bits);
                dst[3 * x + 1] = To8(Sample(line, at + 1, t.bits), t.bits);
                dst[3 * x + 2] = To8(Sample(line, at, t.bits), t.bits);
            }
        }
    };
    if (ReadStripsInParallel(tiff, source, t, limits, convert)) return true;
    for (uint32_t y = 0; y < t.height; ++y) {
        const uint8_t* line = rows.Row(y);
        if (!line) return false;
        convert(line, y);
    }
    return true;
}

// Everything else through libtiff's RGBA conversion, one band of strips or tiles at a time: the
// band's rows land in the block as soon as they are converted.
bool ReadThroughRgba(TiffMemory& memory, TIFF* tiff, const TiffLayout& t, DibBlock& block, const LoadLimits& limits,
                     LoadError& error)
{
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff, message)) {
        error.text = message[0] ? message : "This kind of TIFF image is not supported.";
        return false;
    }
    uint32_t bandRows = 0;
    if (t.tiled) TIFFGetField(tiff, TIFFTAG_TILELENGTH, &bandRows);
    else TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &bandRows);
    bandRows = std::max<uint32_t>(1, std::min(bandRows, t.height));
    if (!CheckBufferSize(uint64_t(t.width) * 4, bandRows, limits, error)) return false;
    const bool gray = Gray(t);
    if (!block.Allocate(t.width, t.height, gray ? 8 : 24, gray ? 256 : 0, limits, error)) return false;
    if (gray) block.SetGrayTable();
    // The conversion reads an uncompressed tile only into a raw buffer of exactly the tile's size
    // (a memory map gives that; reading from the descriptor, libtiff's own buffer is larger).
    if (t.tiled && t.compression == COMPRESSION_NONE) {
        const tmsize_t tileSize = TIFFTileSize(tiff);
        if (tileSize <= 0 || !CheckBufferSize(uint64_t(tileSize), 1, limits, error)) return false;
        if (!memory.UseReadBuffer(tileSize)) return false;
    }

    TIFFRGBAImage image;
    if (!TIFFRGBAImageBegin(&image, tiff, 1, message)) {  // 1: a damaged strip or tile ends the read
        error.text = message[0] ? message : "This kind of TIFF image is not supported.";
        return false;
    }
    // libtiff flips each band to the requested orientation; a file stored from the bottom up
    // then gives the image's bottom band first.
    image.req_orientation = ORIENTATION_TOPLEFT;
    const bool fromBottom = t.orientation == ORIENTATION_BOTLEFT || t.orientation == ORIENTATION_BOTRIGHT ||
                            t.orientation == ORIENTATION_LEFTBOT || t.orientation == ORIENTATION_RIGHTBOT;
    std::vector<uint32_t> band(size_t(t.width) * bandRows);
    bool ok = true;
    for (uint32_t first = 0; first < t.height && ok; first += bandRows) {
        const uint32_t rows = std::min(bandRows, t.height - first);
        image.row_offset = int(first);
        image.col_offset = 0;
        ok = TIFFRGBAImageGet(&image, band.data(), t.width, rows) != 0;
        for (uint32_t r = 0; r < rows && ok; ++r) {
            const uint32_t* src = band.data() + size_t(r) * t.width;
            uint8_t* dst = block.Row(fromBottom ? t.height - first - rows + r : first + r);
            for (uint32_t x = 0; x < t.width; ++x) {
                if (gray) {
                    dst[x] = uint8_t(TIFFGetR(src[x]));
                } else {
                    dst[3 * x] = uint8_t(TIFFGetB(src[x]));
                    dst[3 * x + 1] = uint8_t(TIFFGetG(src[x]));
                    dst[3 * x + 2] = uint8_t(TIFFGetR(src[x]));
                }
            }
        }
    }
    TIFFRGBAImageEnd(&image);
    return ok;
}

// How many decoded bytes one byte of a compression scheme can give at most, or 0 for schemes
// without a useful floor (the fax codes, JBIG, LZMA, Zstandard and the like).
uint64_t MaxRatio(uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;  // two bytes repeat one byte 128 times
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return 1032;
    case COMPRESSION_LZW: return 4096;  // a 9-bit code stands for a string of at most 4096 bytes
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG: return 2048;  // one bit at least for each 8 × 8 block of a component
    default: return 0;
    }
}

// The file must be able to hold the pixels that the directory declares.
bool PlausibleSize(TIFF* tiff, const TiffLayout& t, uint64_t fileSize, LoadError& error)
{
    // libtiff's own sizes of the decoded strips or tiles, subsampled chroma included.
    const uint64_t raw =
        t.tiled ? uint64_t(TIFFTileSize64(tiff)) * TIFFNumberOfTiles(tiff)
                : uint64_t(TIFFVStripSize64(tiff, t.height)) * (t.planar == PLANARCONFIG_SEPARATE ? t.samples : 1);
    return CheckCompressionBound(raw, fileSize, MaxRatio(t.compression), error);
}

// ImageJ's scale, then OME's, then the resolution tags in their own unit. Stacks keep the
// description of ImageJ and OME in their first page alone: `firstDescription` is that one.
void ReadResolution(TIFF* tiff, DibBlock& block, const std::string& firstDescription)
{
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    const bool tags = TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) && TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y);
    const char* description = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEDESCRIPTION, &description) || !description)
        description = firstDescription.empty() ? nullptr : firstDescription.c_str();
    if (description) {
        std::optional<PelsPerMeter> scale = tags ? ImageJScale(description, x, y) : std::nullopt;
        if (!scale) scale = OmeScale(description);
        if (scale) {
            block.SetResolution(scale->x, scale->y);
            return;
        }
    }
    if (!tags) return;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    block.SetResolution(PelsPerMeterFromTiff(x, unit), PelsPerMeterFromTiff(y, unit));
}

bool IsTiffSignature(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 8) return false;
    bool little = bytes[0] == 'I' && bytes[1] == 'I' && (bytes[2] == 42 || bytes[2] == 43) && bytes[3] == 0;
    bool big = bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && (bytes[3] == 42 || bytes[3] == 43);
    return little || big;
}

}  // namespace

bool EncodeTiff(const SourceDib& dib, TiffOptions options, const std::vector<uint8_t>* existing,
                std::vector<uint8_t>& out, std::string& error)
{
    if (options.compression > kTiffDeflate) {
        error = FailureText(u"ids_imagelib_fail_tiffcompression");
        return false;
    }
    const bool append = options.append && existing && !existing->empty();
    // libtiff would start a new file over bytes that are not TIFF; another kind of file is kept.
    if (append && !IsTiffSignature(*existing)) {
        error = FailureText(u"ids_imagelib_fail_nottiff");
        return false;
    }
    out = append ? *existing : std::vector<uint8_t>();
    TiffMemory memory(out, uint64_t(1) << 31);
    TIFF* tiff = memory.Open(append ? "a" : "w");
    if (!tiff) {
        error = memory.error().empty() ? FailureText(u"ids_imagelib_fail_encode", {"TIFF"}) : memory.error();
        return false;
    }
    bool written = WritePage(tiff, dib, options);
    if (!memory.Close() || !written) {
        error = memory.error().empty() ? FailureText(u"ids_imagelib_fail_encode", {"TIFF"}) : memory.error();
        return false;
    }
    return true;
}

bool ProbeTiff(ImageSource& source, uint32_t& pageCount, uint32_t& sampleBits, LoadError& error)
{
    TiffMemory memory(source, LoadLimits().MaxBufferBytes());
    TIFF* tiff = memory.Open("r");
    if (!tiff) {
        error.text = memory.error().empty() ? "The file is not a TIFF file." : memory.error();
        return false;
    }
    uint16_t bits = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    sampleBits = bits;
    pageCount = uint32_t(TIFFNumberOfDirectories(tiff));
    memory.Close();
    return true;
}

void* DecodeTiff(ImageSource& source, const LoadLimits& limits, LoadError& error)
{
    TiffMemory memory(source, limits.MaxBufferBytes());
    TIFF* tiff = memory.Open("r");
    if (!tiff) {
        error.text = memory.error().empty() ? "The file is not a TIFF file." : memory.error();
        return nullptr;
    }
    std::string firstDescription;
    if (PageRequest* request = limits.request) {
        const char* description = nullptr;
        if (request->page > 0 && TIFFGetField(tiff, TIFFTAG_IMAGEDESCRIPTION, &description) && description)
            firstDescription = description;
        request->pageCount = uint32_t(TIFFNumberOfDirectories(tiff));
        if (request->page > 0 &&
            (request->page >= request->pageCount || !TIFFSetDirectory(tiff, tdir_t(request->page)))) {
            error.text = "The TIFF file has " + std::to_string(request->pageCount) +
                         (request->pageCount == 1 ? " page" : " pages") + "; there is no page " +
                         std::to_string(request->page + 1) + ".";
            return nullptr;
        }
    }
    TiffLayout t;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &t.width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &t.height)) {
        error.text = "The TIFF file has no image size.";
        return nullptr;
    }
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &t.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &t.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &t.planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &t.format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &t.orientation);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &t.compression);
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &t.photometric))
        t.photometric = t.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    t.tiled = TIFFIsTiled(tiff) != 0;
    if (limits.request) limits.request->sampleBits = t.bits;
    // libtiff reads a damaged directory with stand-in values (a palette image whose colour map is
    // cut off becomes gray): such an image is refused, not shown wrong.
    if (!memory.fallback().empty()) {
        error.text = "The TIFF file is damaged: " + memory.fallback();
        return nullptr;
    }
    if (!CheckDimensions(t.width, t.height, limits, error) || !PlausibleSize(tiff, t, source.Size(), error))
        return nullptr;

    DibBlock block;
    bool ok = ReadsDirectly(t) ? ReadDirect(tiff, source, t, block, limits, error)
                               : ReadThroughRgba(memory, tiff, t, block, limits, error);
    if (ok) ReadResolution(tiff, block, firstDescription);
    // Damaged strips fail the reads above; libtiff's other messages on the way don't undo a page
    // read in full.
    memory.Close();
    if (!ok) {
        if (error.text.empty())
            error.text = memory.error().empty() ? "The TIFF file could not be read." : memory.error();
        return nullptr;
    }
    return block.Release();
}

}  // namespace imagelib
