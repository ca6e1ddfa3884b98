// SPDX-License-Identifier: MIT
// JPEG through libjpeg(-turbo). Errors leave by longjmp, so the functions that call the library
// keep only plain values between their setjmp and the library's calls.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <csetjmp>
#include <jpeglib.h>
#include <jerror.h>

#include "Codecs.h"
#include "Resolution.h"

namespace imagelib {
namespace {

constexpr int kMaxScans = 500;       // progressive files with endless scans take forever to decode
constexpr long kMaxWarnings = 1000;  // so do files made of nothing but corrupt data

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char text[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info)
{
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->text);
    std::longjmp(e->jump, 1);
}

// Warnings pass, except a premature end of the data: a truncated file is refused, not padded.
void OnJpegMessage(j_common_ptr info, int level)
{
    if (level >= 0) return;
    if (info->err->msg_code == JWRN_JPEG_EOF || ++info->err->num_warnings > kMaxWarnings) OnJpegError(info);
}

JpegError* InstallErrors(JpegError* e)
{
    jpeg_std_error(&e->mgr);
    e->mgr.error_exit = OnJpegError;
    e->mgr.emit_message = OnJpegMessage;
    return e;
}

// ---- writing: a destination that grows a malloc'd buffer

struct JpegSink {
    jpeg_destination_mgr mgr;
    uint8_t* data;
    size_t size;    // bytes allocated
    size_t filled;  // bytes finished before the current free space
};

void SinkInit(j_compress_ptr info)
{
    auto* s = reinterpret_cast<JpegSink*>(info->dest);
    s->mgr.next_output_byte = s->data;
    s->mgr.free_in_buffer = s->size;
}

boolean SinkGrow(j_compress_ptr info)
{
    auto* s = reinterpret_cast<JpegSink*>(info->dest);
    size_t bigger = s->size * 2;
    auto* data = static_cast<uint8_t*>(std::realloc(s->data, bigger));
    if (!data) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    s->filled = s->size;
    s->data = data;
    s->mgr.next_output_byte = data + s->size;
    s->mgr.free_in_buffer = bigger - s->size;
    s->size = bigger;
    return TRUE;
}

void SinkTerm(j_compress_ptr info)
{
    auto* s = reinterpret_cast<JpegSink*>(info->dest);
    s->filled = s->size - s->mgr.free_in_buffer;
}

struct JpegWrite {
    const SourceDib* dib;
    int quality;
    bool gray;       // one gray component, else three colour components
    bool expand;     // rows of palette indices are expanded through the table
    uint8_t* row;    // malloc'd row for expanded rows
    Rgb table[256];  // the colour table, padded with black so that every index has a colour
    JpegSink sink;
    JpegError error;
};

bool RunJpegWrite(JpegWrite* w)
{
    jpeg_compress_struct info;
    info.err = &InstallErrors(&w->error)->mgr;
    if (setjmp(w->error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    const SourceDib& dib = *w->dib;
    w->sink.mgr.init_destination = SinkInit;
    w->sink.mgr.empty_output_buffer = SinkGrow;
    w->sink.mgr.term_destination = SinkTerm;
    info.dest = &w->sink.mgr;
    info.image_width = JDIMENSION(dib.width);
    info.image_height = JDIMENSION(dib.height);
    info.input_components = w->gray ? 1 : 3;
    info.in_color_space = w->gray ? JCS_GRAYSCALE : w->expand ? JCS_RGB : JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, w->quality, TRUE);
    JpegDensity density = ChooseJpegDensity(dib.xPelsPerMeter, dib.yPelsPerMeter);
    info.write_JFIF_header = TRUE;
    info.density_unit = density.unit;
    info.X_density = density.x;
    info.Y_density = density.y;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const uint8_t* src = dib.Row(int32_t(info.next_scanline));
        JSAMPROW row = const_cast<JSAMPROW>(src);
        if (w->expand) {
            for (int32_t x = 0; x < dib.width; ++x) {
                const Rgb& c = w->table[dib.Index(src, x)];
                if (w->gray) {
                    w->row[x] = c.r;
                } else {
                    w->row[3 * x] = c.r;
                    w->row[3 * x + 1] = c.g;
                    w->row[3 * x + 2] = c.b;
                }
            }
            row = w->row;
        }
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// ---- reading

void CountScans(j_common_ptr info)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > kMaxScans) ERREXIT(info, JERR_NOTIMPL);
}

struct JpegRead {
    const uint8_t* data;
    size_t size;
    const LoadLimits* limits;
    DibBlock* block;
    uint8_t* row;  // malloc'd row for CMYK samples
    jpeg_progress_mgr progress;
    JpegError error;
    char limitText[200];
};

bool RunJpegRead(JpegRead* r)
{
    jpeg_decompress_struct info;
    info.err = &InstallErrors(&r->error)->mgr;
    if (setjmp(r->error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // Progressive files keep every coefficient: about twice the pixel bytes, plus working space.
    info.mem->max_memory_to_use = long(2 * r->limits->maxBytes + (16 << 20));
    r->progress.progress_monitor = CountScans;
    info.progress = &r->progress;
    jpeg_mem_src(&info, r->data, static_cast<unsigned long>(r->size));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
    info.out_color_space = gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
    if (!AllocateUnderSetjmp(*r->block, info.image_width, info.image_height, gray ? 8 : 24, gray ? 256 : 0, *r->limits,
                             r->limitText, sizeof r->limitText)) {
        std::snprintf(r->error.text, sizeof r->error.text, "%s", r->limitText);
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (gray) r->block->SetGrayTable();
    jpeg_start_decompress(&info);
    if (info.output_width != r->block->width() || info.output_height != r->block->height())
        ERREXIT(&info, JERR_IMAGE_TOO_BIG);
    if (cmyk) {
        r->row = static_cast<uint8_t*>(std::malloc(size_t(info.output_width) * 4));
        if (!r->row) ERREXIT1(&info, JERR_OUT_OF_MEMORY, 0);
    }
    while (info.output_scanline < info.output_height) {
        uint8_t* dst = r->block->Row(info.output_scanline);
        JSAMPROW row = cmyk ? r->row : dst;
        jpeg_read_scanlines(&info, &row, 1);
        // Stored CMYK is taken as inverted (as most writers keep it): colour = C × K / 255.
        for (JDIMENSION x = 0; cmyk && x < info.output_width; ++x) {
            const uint8_t* p = r->row + 4 * x;
            dst[3 * x] = uint8_t((p[2] * p[3] + 127) / 255);
            dst[3 * x + 1] = uint8_t((p[1] * p[3] + 127) / 255);
            dst[3 * x + 2] = uint8_t((p[0] * p[3] + 127) / 255);
        }
    }
    if (info.saw_JFIF_marker)
        r->block->SetResolution(PelsPerMeterFromJpeg(info.density_unit, info.X_density),
                                PelsPerMeterFromJpeg(info.density_unit, info.Y_density));
    jpeg_destroy_decompress(&info);  // what follows the last row (trailing markers) is not needed
    return true;
}

}  // namespace

bool EncodeJpeg(const SourceDib& dib, JpegOptions options, std::vector<uint8_t>& out, std::string& error)
{
    if (options.quality < 1 || options.quality > 100) {
        error = "The JPEG quality must lie between 1 and 100.";
        return false;
    }
    JpegWrite w{};
    w.dib = &dib;
    w.quality = int(options.quality);
    if (dib.bitCount == 8) {
        w.expand = !dib.IsGrayRamp();
        w.gray = true;
        for (size_t i = 0; i < dib.palette.size(); ++i) {
            const Rgb& c = dib.palette[i];
            w.table[i] = c;
            w.gray = w.gray && c.r == c.g && c.g == c.b;
        }
        w.row = static_cast<uint8_t*>(std::malloc(size_t(dib.width) * 3));
    }
    w.sink.size = 1 << 16;
    w.sink.data = static_cast<uint8_t*>(std::malloc(w.sink.size));
    bool ok = w.sink.data && (!w.expand || w.row) && RunJpegWrite(&w);
    if (ok) {
        try {
            out.assign(w.sink.data, w.sink.data + w.sink.filled);
        } catch (...) {
            ok = false;
        }
    }
    std::free(w.row);
    std::free(w.sink.data);
    if (!ok) error = w.error.text[0] ? w.error.text : "Not enough memory to write the JPEG data.";
    return ok;
}

void* DecodeJpeg(const uint8_t* data, size_t size, const LoadLimits& limits, std::string& error)
{
    DibBlock block;
    JpegRead r{};
    r.data = data;
    r.size = size;
    r.limits = &limits;
    r.block = &block;
    bool ok = RunJpegRead(&r);
    std::free(r.row);
    if (!ok) {
        error = r.error.text[0] ? r.error.text : "The JPEG file could not be read.";
        return nullptr;
    }
    return block.Release();
}

}  // namespace imagelib
