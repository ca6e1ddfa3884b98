// SPDX-License-Identifier: MIT
// TIFF through libtiff, in memory: pages are added to the bytes of an existing file, and files
// are read from the loader's bytes.
#include <cstdlib>
#include <cstring>

#include "Codecs.h"
#include "Resolution.h"
#include "TiffMemory.h"

namespace imagelib {
namespace {

uint16_t Compression(uint32_t option)
{
    return option == kTiffLzw ? COMPRESSION_LZW : option == kTiffDeflate ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_NONE;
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
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));

    // libtiff may change a row while encoding it (the predictor does), so each row is a copy.
    const size_t used = size_t((uint64_t(colour ? 24 : dib.bitCount) * uint64_t(dib.width) + 7) / 8);
    std::vector<uint8_t> row(used);
    for (int32_t y = 0; y < dib.height; ++y) {
        const uint8_t* src = dib.Row(y);
        if (colour) {
            for (int32_t x = 0; x < dib.width; ++x) {
                row[3 * x] = src[3 * x + 2];
                row[3 * x + 1] = src[3 * x + 1];
                row[3 * x + 2] = src[3 * x];
            }
        } else {
            std::memcpy(row.data(), src, used);
        }
        if (TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) < 0) return false;
    }
    return TIFFWriteDirectory(tiff) != 0;
}

// ---- reading

struct TiffLayout {
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, photometric = 0, planar = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    bool tiled = false;
};

bool Gray(const TiffLayout& t)
{
    return t.photometric == PHOTOMETRIC_MINISBLACK || t.photometric == PHOTOMETRIC_MINISWHITE;
}

// Layouts read row by row; everything else goes through libtiff's RGBA conversion.
bool ReadsDirectly(const TiffLayout& t)
{
    if (t.tiled || t.format != SAMPLEFORMAT_UINT || t.orientation != ORIENTATION_TOPLEFT) return false;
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

uint8_t To8(uint32_t v, uint16_t bits) { return bits == 16 ? Scale16To8(v) : uint8_t(v * 255u / ((1u << bits) - 1)); }

bool ReadDirect(TIFF* tiff, const TiffLayout& t, DibBlock& block, const LoadLimits& limits, std::string& error)
{
    const bool palette = t.photometric == PHOTOMETRIC_PALETTE;
    const bool bilevel = t.bits == 1;
    const uint32_t bitCount = bilevel ? 1 : (Gray(t) || palette) ? 8 : 24;
    const uint32_t colours = bilevel ? 2 : palette ? (1u << t.bits) : Gray(t) ? 256 : 0;
    const tmsize_t lineSize = TIFFScanlineSize(tiff);
    const uint64_t needed = (uint64_t(t.width) * t.bits * t.samples + 7) / 8;
    if (lineSize <= 0 || uint64_t(lineSize) < needed) {
        error = "The TIFF layout is not valid.";
        return false;
    }
    if (!block.Allocate(t.width, t.height, bitCount, colours, limits, error)) return false;
    if (palette) {
        uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
        if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &r, &g, &b) || !r || !g || !b) {
            error = "The TIFF palette image has no colour map.";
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
    std::vector<uint8_t> line(static_cast<size_t>(lineSize));
    for (uint32_t y = 0; y < t.height; ++y) {
        if (TIFFReadScanline(tiff, line.data(), y, 0) < 0) return false;
        uint8_t* dst = block.Row(y);
        if (bilevel) {
            std::memcpy(dst, line.data(), size_t(needed));
            continue;
        }
        for (uint32_t x = 0; x < t.width; ++x) {
            const uint32_t at = x * t.samples;
            if (palette) {
                dst[x] = uint8_t(Sample(line.data(), at, t.bits));
            } else if (Gray(t)) {
                uint8_t v = To8(Sample(line.data(), at, t.bits), t.bits);
                dst[x] = t.photometric == PHOTOMETRIC_MINISWHITE ? uint8_t(255 - v) : v;
            } else {
                dst[3 * x] = To8(Sample(line.data(), at + 2, t.bits), t.bits);
                dst[3 * x + 1] = To8(Sample(line.data(), at + 1, t.bits), t.bits);
                dst[3 * x + 2] = To8(Sample(line.data(), at, t.bits), t.bits);
            }
        }
    }
    return true;
}

bool ReadThroughRgba(TIFF* tiff, const TiffLayout& t, DibBlock& block, const LoadLimits& limits, std::string& error)
{
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff, message)) {
        error = message[0] ? message : "This kind of TIFF image is not supported.";
        return false;
    }
    if (!CheckBufferSize(uint64_t(t.width) * 4, t.height, limits, error)) return false;
    const bool gray = Gray(t);
    if (!block.Allocate(t.width, t.height, gray ? 8 : 24, gray ? 256 : 0, limits, error)) return false;
    if (gray) block.SetGrayTable();
    std::vector<uint32_t> raster(size_t(t.width) * t.height);
    if (!TIFFReadRGBAImageOriented(tiff, t.width, t.height, raster.data(), ORIENTATION_TOPLEFT, 0)) return false;
    for (uint32_t y = 0; y < t.height; ++y) {
        const uint32_t* src = raster.data() + size_t(y) * t.width;
        uint8_t* dst = block.Row(y);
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
    return true;
}

void ReadResolution(TIFF* tiff, DibBlock& block)
{
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) || !TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y)) return;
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
        error = "The TIFF compression is not one of none, LZW and Deflate.";
        return false;
    }
    const bool append = options.append && existing && !existing->empty();
    // libtiff would start a new file over bytes that are not TIFF; another kind of file is kept.
    if (append && !IsTiffSignature(*existing)) {
        error = "The existing file is not a TIFF file, so no page can be added to it.";
        return false;
    }
    out = append ? *existing : std::vector<uint8_t>();
    TiffMemory memory(out, uint64_t(1) << 31);
    TIFF* tiff = memory.Open(append ? "a" : "w");
    if (!tiff) {
        error = memory.error().empty() ? "The TIFF data could not be written." : memory.error();
        return false;
    }
    bool written = WritePage(tiff, dib, options);
    if (!memory.Close() || !written) {
        error = memory.error().empty() ? "The TIFF data could not be written." : memory.error();
        return false;
    }
    return true;
}

void* DecodeTiff(const uint8_t* data, size_t size, const LoadLimits& limits, std::string& error)
{
    TiffMemory memory(data, size, limits.maxBytes + (16 << 20));  // room for a strip beside the pixels
    TIFF* tiff = memory.Open("r");
    if (!tiff) {
        error = memory.error().empty() ? "The file is not a TIFF file." : memory.error();
        return nullptr;
    }
    TiffLayout t;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &t.width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &t.height)) {
        error = "The TIFF file has no image size.";
        return nullptr;
    }
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &t.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &t.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &t.planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &t.format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &t.orientation);
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &t.photometric))
        t.photometric = t.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    t.tiled = TIFFIsTiled(tiff) != 0;
    if (!CheckDimensions(t.width, t.height, limits, error)) return nullptr;

    DibBlock block;
    bool ok =
        ReadsDirectly(t) ? ReadDirect(tiff, t, block, limits, error) : ReadThroughRgba(tiff, t, block, limits, error);
    if (ok) ReadResolution(tiff, block);
    memory.Close();  // a page that was read in full stands, whatever libtiff reported on the way
    if (!ok) {
        if (error.empty()) error = memory.error().empty() ? "The TIFF file could not be read." : memory.error();
        return nullptr;
    }
    return block.Release();
}

}  // namespace imagelib
