// SPDX-License-Identifier: MIT
// PNG through libpng. libpng reports errors by longjmp, so the functions that call it keep
// only plain values (no objects with destructors) between their setjmp and the libpng calls.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Codecs.h"
#include "FailureText.h"
#include "PngFastWriter.h"
#include "PngPlainReader.h"

namespace imagelib {
namespace {

struct PngMessage {
    char text[200] = {};
    bool warningsFatal = false;  // set while rows are read: a warning then means damaged image data
};

void OnPngError(png_structp png, png_const_charp message)
{
    auto* m = static_cast<PngMessage*>(png_get_error_ptr(png));
    std::snprintf(m->text, sizeof m->text, "%s", message ? message : "PNG error");
    png_longjmp(png, 1);
}
// "Not enough image data" and its kind arrive as warnings, and libpng would pad the rows.
void OnPngWarning(png_structp png, png_const_charp message)
{
    if (static_cast<PngMessage*>(png_get_error_ptr(png))->warningsFatal) OnPngError(png, message);
}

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
    png_set_compression_buffer_size(png, 1 << 18);  // fewer, larger IDAT chunks: 12 bytes each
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

void ReadFromSource(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<SequentialReader*>(png_get_io_ptr(png));
    if (reader->Read(out, length) != length)
        png_error(png, reader->Failed() ? reader->Error().c_str() : "The PNG file is truncated.");
}

// Deflate turns at most 258 bytes into a length and a distance code of one bit each.
constexpr uint64_t kDeflateMaxRatio = 1032;

struct PngRead {
    SequentialReader* reader;
    const LoadLimits* limits;
    LoadError* error;
    DibBlock* block;
    PngMessage message;
    std::vector<uint8_t> raw;  // the rows of 16-bit samples, when they are kept
};

// libpng's transforms give each kind the block's own row layout, so rows are decoded in place:
// 1-bit gray and palette rows as they are, other indices one per byte, gray of 2 and 4 bits
// expanded to 8, 16-bit samples scaled to 8 (rounded, as v × 255 / 65535), colour as B, G, R.
bool RunPngRead(PngRead* r)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r->message, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, r->reader, ReadFromSource);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (!CheckDimensions(width, height, *r->limits, *r->error)) png_error(png, r->error->text.c_str());
    const int channels = png_get_channels(png, info);
    const uint64_t rawRow = (uint64_t(width) * uint64_t(depth) * uint64_t(channels) + 7) / 8;
    // What is left of the file holds at least the compressed rows.
    if (!CheckCompressionBound(rawRow * height, r->reader->Left(), kDeflateMaxRatio, *r->error))
        png_error(png, r->error->text.c_str());

    const bool palette = colourType == PNG_COLOR_TYPE_PALETTE;
    const bool gray = !(colourType & PNG_COLOR_MASK_COLOR);
    PageRequest* request = r->limits->request;
    if (request) request->sampleBits = uint32_t(depth);
    // 16-bit samples wanted as they are: decoded whole (interlaced passes fill in the same rows),
    // then scaled into the block beside their gray values.
    const bool deep = request && request->wantSamples && depth == 16 && !palette;
    if (colourType & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
    if (depth == 16 && !deep) png_set_scale_16(png);
    if (palette && depth > 1 && depth < 8) png_set_packing(png);
    if (gray && depth > 1 && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (!palette && !gray && !deep) png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const uint32_t bitCount = depth == 1 && (palette || gray) ? 1 : (palette || gray) ? 8 : 24;
    const uint32_t colours = palette ? (1u << depth) : gray ? (depth == 1 ? 2 : 256) : 0;
    if (!r->block->Allocate(width, height, bitCount, colours, *r->limits, *r->error))
        png_error(png, r->error->text.c_str());
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (!deep && rowBytes > r->block->stride()) png_error(png, "The PNG layout is not supported.");
    if (gray) {
        r->block->SetGrayTable();
    } else if (colours) {
        png_colorp table = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &table, &count))
            for (int i = 0; i < count && uint32_t(i) < colours; ++i)
                r->block->SetColour(uint32_t(i), table[i].red, table[i].green, table[i].blue);
    }

    // Interlaced passes fill in the same rows, so every pass writes into the block.
    r->message.warningsFatal = true;
    if (!deep) {
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, r->block->Row(y), nullptr);
    } else {
        const size_t channels16 = gray ? 1 : 3;
        if (rowBytes != size_t(width) * channels16 * 2 || !CheckBufferSize(rowBytes, height, *r->limits, *r->error) ||
            !AllocateSamples(*request, width, height, *r->limits, *r->error))
            png_error(png, r->error->text.empty() ? "The PNG layout is not supported." : r->error->text.c_str());
        r->raw.assign(rowBytes * height, 0);
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, r->raw.data() + rowBytes * y, nullptr);
        for (png_uint_32 y = 0; y < height; ++y) {
            const uint8_t* in = r->raw.data() + rowBytes * y;  // big-endian samples
            uint8_t* out = r->block->Row(y);
            uint16_t* values = request->samples + size_t(y) * width;
            for (png_uint_32 x = 0; x < width; ++x) {
                uint32_t v[3];
                for (size_t c = 0; c < channels16; ++c)
                    v[c] = uint32_t(in[2 * (channels16 * x + c)]) << 8 | in[2 * (channels16 * x + c) + 1];
                if (gray) {
                    values[x] = uint16_t(v[0]);
                    out[x] = Scale16To8(v[0]);
                } else {
                    values[x] = WeightedGray16(v[0], v[1], v[2]);
                    out[3 * x] = Scale16To8(v[2]);
                    out[3 * x + 1] = Scale16To8(v[1]);
                    out[3 * x + 2] = Scale16To8(v[0]);
                }
            }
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
        error = FailureText(u"ids_imagelib_fail_level");
        return false;
    }
    // Level 1, the default, is the fast one: ISA-L's fastest level, in bands on several threads
    // (about half the time of zlib's run-length matching on photographs, a tenth larger). The
    // other levels keep zlib's search and libpng's choice of filter for each row, slower and smaller.
    if (options.level == 1) {
        PngLayout layout{PNG_COLOR_TYPE_RGB, 8, {}};
        if (dib.bitCount != 24) {
            layout.depth = int(dib.bitCount);
            layout.colourType = dib.IsGrayRamp() ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE;
            if (layout.colourType == PNG_COLOR_TYPE_PALETTE) layout.palette = dib.PaletteCoveringPixels();
        }
        return WritePngFast(dib, layout, 0, out, error);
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
    // Room for the whole file up front: deflate never grows data by more than a little, and
    // pages of the reserve that are never written cost nothing.
    const uint64_t raw =
        uint64_t(dib.height) *
        ((uint64_t(dib.width) * uint64_t(w.depth) * (w.colourType == PNG_COLOR_TYPE_RGB ? 3 : 1) + 7) / 8 + 1);
    out.reserve(size_t(raw + raw / 1000 + 4096));
    w.sink = {&out, false};
    if (!RunPngWrite(&w)) {
        if (w.sink.failed) error = FailureText(u"ids_imagelib_fail_memory");
        else if (w.message.text[0]) error = w.message.text;
        else error = FailureText(u"ids_imagelib_fail_encode", {"PNG"});
        return false;
    }
    return true;
}

void* DecodePng(ImageSource& source, const LoadLimits& limits, LoadError& error)
{
    if (void* block = ReadPlainPng(source, limits)) return block;
    return DecodePngWithLibpng(source, limits, error);
}

void* DecodePngWithLibpng(ImageSource& source, const LoadLimits& limits, LoadError& error)
{
    DibBlock block;
    SequentialReader reader(source);
    PngRead r{};
    r.reader = &reader;
    r.limits = &limits;
    r.error = &error;
    r.block = &block;
    if (!RunPngRead(&r)) {
        error.text = r.message.text[0] ? r.message.text : "The PNG file could not be read.";
        return nullptr;
    }
    return block.Release();
}

}  // namespace imagelib
