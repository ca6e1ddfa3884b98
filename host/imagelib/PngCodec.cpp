// SPDX-License-Identifier: MIT
// PNG through libpng. libpng reports errors by longjmp, so the functions that call it keep
// only plain values (no objects with destructors) between their setjmp and the libpng calls.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Codecs.h"

namespace imagelib {
namespace {

struct PngMessage {
    char text[200] = {};
};

void OnPngError(png_structp png, png_const_charp message)
{
    auto* m = static_cast<PngMessage*>(png_get_error_ptr(png));
    std::snprintf(m->text, sizeof m->text, "%s", message ? message : "PNG error");
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// ---- writing

struct PngSink {
    std::vector<uint8_t>* out;
    bool failed;
};

void WriteToSink(png_structp png, png_bytep data, png_size_t length)
{
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    try {
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (...) {
        sink->failed = true;
    }
    if (sink->failed) png_error(png, "Not enough memory to write the PNG data.");
}
void FlushSink(png_structp) {}

struct PngWrite {
    const SourceDib* dib;
    const png_color* palette;
    int paletteSize;
    int colourType;
    int depth;
    int level;
    PngSink sink;
    PngMessage message;
};

bool RunPngWrite(PngWrite* w)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w->message, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const SourceDib& dib = *w->dib;
    png_set_write_fn(png, &w->sink, WriteToSink, FlushSink);
    png_set_compression_level(png, w->level);
    png_set_IHDR(png, info, png_uint_32(dib.width), png_uint_32(dib.height), w->depth, w->colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (w->colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, w->palette, w->paletteSize);
    if (dib.xPelsPerMeter > 0 && dib.yPelsPerMeter > 0)
        png_set_pHYs(png, info, png_uint_32(dib.xPelsPerMeter), png_uint_32(dib.yPelsPerMeter), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    if (w->colourType == PNG_COLOR_TYPE_RGB) png_set_bgr(png);  // the bitmap's rows are blue, green, red
    for (int32_t y = 0; y < dib.height; ++y) png_write_row(png, dib.Row(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---- reading

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t length)
{
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > src->size - src->at) png_error(png, "The PNG file is truncated.");
    std::memcpy(out, src->data + src->at, length);
    src->at += length;
}

enum class PngKind { Bilevel, Gray, Palette1, Palette, Colour };

struct PngRead {
    PngSource source;
    const LoadLimits* limits;
    DibBlock* block;
    uint8_t* buffer;  // malloc'd: one row, or the whole image of an interlaced file
    png_bytep* rows;  // malloc'd row pointers into buffer for an interlaced file
    PngMessage message;
    char limitText[200];
};

// Converts one row after libpng's packing (one sample per byte below 8 bits, 16-bit big-endian).
void ConvertRow(PngKind kind, int depth, uint32_t width, const uint8_t* src, uint8_t* dst)
{
    switch (kind) {
    case PngKind::Bilevel:
    case PngKind::Palette1:
        for (uint32_t x = 0; x < width; ++x)
            if (src[x]) dst[x >> 3] |= uint8_t(0x80 >> (x & 7));
        break;
    case PngKind::Gray:
        if (depth == 16) {
            for (uint32_t x = 0; x < width; ++x) dst[x] = Scale16To8(uint32_t(src[2 * x]) << 8 | src[2 * x + 1]);
        } else {
            const uint32_t top = (1u << depth) - 1;
            for (uint32_t x = 0; x < width; ++x) dst[x] = uint8_t(src[x] * 255u / top);
        }
        break;
    case PngKind::Palette: std::memcpy(dst, src, width); break;
    case PngKind::Colour:
        for (uint32_t x = 0; x < width; ++x) {
            if (depth == 16) {
                const uint8_t* p = src + 6 * x;
                dst[3 * x] = Scale16To8(uint32_t(p[4]) << 8 | p[5]);
                dst[3 * x + 1] = Scale16To8(uint32_t(p[2]) << 8 | p[3]);
                dst[3 * x + 2] = Scale16To8(uint32_t(p[0]) << 8 | p[1]);
            } else {
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
        }
        break;
    }
}

bool RunPngRead(PngRead* r)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r->message, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &r->source, ReadFromSource);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    // Alpha is dropped: colour and gray samples are kept as stored, not blended with a background.
    if (colourType & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
    if (depth < 8) png_set_packing(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    PngKind kind = PngKind::Colour;
    uint32_t bitCount = 24, colours = 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        kind = depth == 1 ? PngKind::Palette1 : PngKind::Palette;
        bitCount = depth == 1 ? 1 : 8;
        colours = 1u << depth;
    } else if (!(colourType & PNG_COLOR_MASK_COLOR)) {
        kind = depth == 1 ? PngKind::Bilevel : PngKind::Gray;
        bitCount = depth == 1 ? 1 : 8;
        colours = depth == 1 ? 2 : 256;
    }
    if (!AllocateUnderSetjmp(*r->block, width, height, bitCount, colours, *r->limits, r->limitText,
                             sizeof r->limitText))
        png_error(png, r->limitText);
    if (kind == PngKind::Gray || kind == PngKind::Bilevel) {
        r->block->SetGrayTable();
    } else if (colours) {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count))
            for (int i = 0; i < count && uint32_t(i) < colours; ++i)
                r->block->SetColour(uint32_t(i), palette[i].red, palette[i].green, palette[i].blue);
    }

    const size_t rowBytes = png_get_rowbytes(png, info);
    if (passes > 1) {
        if (!FitsUnderSetjmp(rowBytes, height, *r->limits)) png_error(png, "The PNG image is too large to load.");
        r->buffer = static_cast<uint8_t*>(std::malloc(rowBytes * height));
        r->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
        if (!r->buffer || !r->rows) png_error(png, "Not enough memory to load the image.");
        for (png_uint_32 y = 0; y < height; ++y) r->rows[y] = r->buffer + rowBytes * y;
        png_read_image(png, r->rows);
        for (png_uint_32 y = 0; y < height; ++y) ConvertRow(kind, depth, width, r->rows[y], r->block->Row(y));
    } else {
        r->buffer = static_cast<uint8_t*>(std::malloc(rowBytes));
        if (!r->buffer) png_error(png, "Not enough memory to load the image.");
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, r->buffer, nullptr);
            ConvertRow(kind, depth, width, r->buffer, r->block->Row(y));
        }
    }

    png_uint_32 xRes = 0, yRes = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &xRes, &yRes, &unit) && unit == PNG_RESOLUTION_METER && xRes <= INT32_MAX &&
        yRes <= INT32_MAX)
        r->block->SetResolution(int32_t(xRes), int32_t(yRes));
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool EncodePng(const SourceDib& dib, PngOptions options, std::vector<uint8_t>& out, std::string& error)
{
    if (options.level > 9) {
        error = "The PNG compression level must lie between 0 and 9.";
        return false;
    }
    std::vector<png_color> palette;
    PngWrite w{};
    w.dib = &dib;
    w.level = int(options.level);
    w.depth = dib.bitCount == 24 ? 8 : int(dib.bitCount);
    if (dib.bitCount == 24) {
        w.colourType = PNG_COLOR_TYPE_RGB;
    } else if (dib.IsGrayRamp()) {
        w.colourType = PNG_COLOR_TYPE_GRAY;  // index i of a gray ramp is the gray sample i
    } else {
        w.colourType = PNG_COLOR_TYPE_PALETTE;
        for (const Rgb& c : dib.PaletteCoveringPixels()) palette.push_back({c.r, c.g, c.b});
        w.palette = palette.data();
        w.paletteSize = int(palette.size());
    }
    out.clear();
    w.sink = {&out, false};
    if (!RunPngWrite(&w)) {
        error = w.message.text[0] ? w.message.text : "The PNG data could not be written.";
        return false;
    }
    return true;
}

void* DecodePng(const uint8_t* data, size_t size, const LoadLimits& limits, std::string& error)
{
    DibBlock block;
    PngRead r{};
    r.source = {data, size, 0};
    r.limits = &limits;
    r.block = &block;
    bool ok = RunPngRead(&r);
    std::free(r.buffer);
    std::free(r.rows);
    if (!ok) {
        error = r.message.text[0] ? r.message.text : "The PNG file could not be read.";
        return nullptr;
    }
    return block.Release();
}

}  // namespace imagelib
