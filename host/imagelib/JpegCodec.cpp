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
#include "FailureText.h"
#include "ExifResolution.h"
#include "Resolution.h"

namespace imagelib {
namespace {

constexpr int kMaxScans = 500;  // progressive files with endless scans take forever to decode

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

// libjpeg warns of corrupt or missing data and goes on with padded rows: that is an error here.
// Only the warnings about metadata that the pixels don't depend on pass.
void OnJpegMessage(j_common_ptr info, int level)
{
    if (level >= 0) return;
    const int code = info->err->msg_code;
    if (code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC) return;
    OnJpegError(info);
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

// A source that hands libjpeg the reader's buffer; at the end of the file it gives an end marker
// and warns, and the warning is an error.
struct JpegSource {
    jpeg_source_mgr mgr;
    SequentialReader* reader;
    uint8_t end[2];
};

void SourceInit(j_decompress_ptr) {}

boolean SourceFill(j_decompress_ptr info)
{
    auto* s = reinterpret_cast<JpegSource*>(info->src);
    size_t available = 0;
    const uint8_t* data = s->reader->Fill(available);
    if (!data) {
        WARNMS(info, JWRN_JPEG_EOF);
        s->end[0] = 0xFF;
        s->end[1] = JPEG_EOI;
        data = s->end;
        available = 2;
    } else {
        s->reader->Skip(available);
    }
    s->mgr.next_input_byte = data;
    s->mgr.bytes_in_buffer = available;
    return TRUE;
}

void SourceSkip(j_decompress_ptr info, long count)
{
    auto* s = reinterpret_cast<JpegSource*>(info->src);
    if (count <= 0) return;
    if (size_t(count) <= s->mgr.bytes_in_buffer) {
        s->mgr.next_input_byte += count;
        s->mgr.bytes_in_buffer -= size_t(count);
        return;
    }
    s->reader->Skip(uint64_t(count) - s->mgr.bytes_in_buffer);
    s->mgr.bytes_in_buffer = 0;
}

void SourceTerm(j_decompress_ptr) {}

// Every Huffman-coded 8 × 8 block costs at least a one-bit code, so what is left of the file must
// hold a bit per block; arithmetic coding has no such floor.
bool PlausibleLength(const jpeg_decompress_struct& info, uint64_t bytesLeft, LoadError& error)
{
    if (info.arith_code) return true;
    uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += uint64_t(info.comp_info[c].width_in_blocks) * uint64_t(info.comp_info[c].height_in_blocks);
    return CheckCompressionBound(blocks, bytesLeft, 8, error);
}

struct JpegRead {
    const LoadLimits* limits;
    LoadError* error;
    DibBlock* block;
    uint8_t* row;  // malloc'd row for CMYK samples
    JpegSource source;
    jpeg_progress_mgr progress;
    JpegError jpegError;
};

// The first APP1 segment that is EXIF data, or null.
jpeg_saved_marker_ptr FindExif(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0) return m;
    return nullptr;
}

void SetResolution(const jpeg_decompress_struct& info, DibBlock& block)
{
    int32_t x = 0, y = 0;
    if (info.saw_JFIF_marker) {
        x = PelsPerMeterFromJpeg(info.density_unit, info.X_density);
        y = PelsPerMeterFromJpeg(info.density_unit, info.Y_density);
    }
    // Cameras often leave the JFIF density at an aspect ratio and keep the resolution in EXIF.
    if (x <= 0 || y <= 0) {
        x = y = 0;
        if (jpeg_saved_marker_ptr exif = FindExif(info)) ExifResolution(exif->data, exif->data_length, x, y);
    }
    block.SetResolution(x, y);
}

bool RunJpegRead(JpegRead* r)
{
    jpeg_decompress_struct info;
    info.err = &InstallErrors(&r->jpegError)->mgr;
    if (setjmp(r->jpegError.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // Progressive files keep every coefficient: up to 8 bytes a pixel, within the buffer limit.
    info.mem->max_memory_to_use = long(r->limits->MaxBufferBytes());
    r->progress.progress_monitor = CountScans;
    info.progress = &r->progress;
    r->source.mgr.init_source = SourceInit;
    r->source.mgr.fill_input_buffer = SourceFill;
    r->source.mgr.skip_input_data = SourceSkip;
    r->source.mgr.resync_to_restart = jpeg_resync_to_restart;
    r->source.mgr.term_source = SourceTerm;
    info.src = &r->source.mgr;
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
    const uint64_t bytesLeft = r->source.reader->Left() + r->source.mgr.bytes_in_buffer;
    const bool plausible =
        CheckDimensions(info.image_width, info.image_height, *r->limits, *r->error) &&
        PlausibleLength(info, bytesLeft, *r->error) &&
        r->block->Allocate(info.image_width, info.image_height, gray ? 8 : 24, gray ? 256 : 0, *r->limits, *r->error);
    if (!plausible) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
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
    SetResolution(info, *r->block);
    jpeg_destroy_decompress(&info);  // what follows the last row (trailing markers) is not needed
    return true;
}

}  // namespace

bool EncodeJpeg(const SourceDib& dib, JpegOptions options, std::vector<uint8_t>& out, std::string& error)
{
    if (options.quality < 1 || options.quality > 100) {
        error = FailureText(u"ids_imagelib_fail_quality");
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
    if (!ok) error = w.error.text[0] ? std::string(w.error.text) : FailureText(u"ids_imagelib_fail_memory");
    return ok;
}

void* DecodeJpeg(ImageSource& source, const LoadLimits& limits, LoadError& error)
{
    DibBlock block;
    SequentialReader reader(source);
    JpegRead r{};
    r.limits = &limits;
    r.error = &error;
    r.block = &block;
    r.source.reader = &reader;
    bool ok = RunJpegRead(&r);
    std::free(r.row);
    if (!ok) {
        if (r.jpegError.text[0]) error.text = r.jpegError.text;
        if (error.text.empty()) error.text = "The JPEG file could not be read.";
        return nullptr;
    }
    return block.Release();
}

}  // namespace imagelib
