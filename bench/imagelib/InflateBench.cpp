// SPDX-License-Identifier: MIT
// The image data of 12-megapixel PNGs inflated by zlib, ISA-L and libdeflate side by side, each
// on one core: in one call into a buffer of the whole image, and (zlib, ISA-L) in bands of
// 256 KB as a reader that keeps no more than a band would; then the whole PNG decode through
// the plain reader and through libpng, with the peak of heap bytes each needs per pixel.
// The files are written by our PNG writer and, when OpenCV is there, by its imwrite at
// compression 1 (the files users' scripts make). Last, the picture written as Deflate TIFF.
#include <benchmark/benchmark.h>
#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "Codecs.h"
#include "ImageSource.h"
#include "PngPlainReader.h"
#include "SourceDib.h"
#include "imagelib/AllocationPeak.h"

#ifdef DIMEN_BENCH_OPENCV
#include <opencv2/imgcodecs.hpp>
#endif

namespace {

using namespace imagelib;

enum class Writer { Ours, OpenCv };

const char* Name(BenchPicture p) { return p == BenchPicture::Photo ? "photo" : "discs"; }
const char* Name(Writer w) { return w == Writer::Ours ? "ours" : "opencv"; }

// Makes the PNG that the decoders are timed on. A failed encoding aborts the run, since no figure
// could be had without its input. Without OpenCV the second writer would yield an empty vector, so
// Register leaves it out.
std::vector<uint8_t> Encode(BenchPicture picture, Writer writer)
{
    const std::vector<uint8_t>& bitmap = GetBenchPicture(picture);
    std::vector<uint8_t> file;
    if (writer == Writer::Ours) {
        SourceDib dib;
        std::string error;
        if (!ReadSourceDib(bitmap.data(), dib, error) || !EncodePng(dib, {1}, file, error)) std::abort();
        return file;
    }
#ifdef DIMEN_BENCH_OPENCV
    cv::Mat m(kBenchHeight, kBenchWidth, CV_8UC3);
    // 4000 × 3 = 12000 bytes is a multiple of 4, so the bitmap's rows carry no padding and can be
    // copied at this stride. The copy also turns the bottom-up rows top-down.
    const size_t stride = size_t(kBenchWidth) * 3;
    for (int y = 0; y < kBenchHeight; ++y)
        std::memcpy(m.ptr<uint8_t>(y), &bitmap[40 + size_t(kBenchHeight - 1 - y) * stride], stride);
    if (!cv::imencode(".png", m, file, {cv::IMWRITE_PNG_COMPRESSION, 1})) std::abort();
#endif
    return file;
}

struct Png {
    std::vector<uint8_t> file, stream;  // the whole file, and its image data joined (zlib stream)
    size_t rawBytes = 0;
};

// Builds each PNG on first request and keeps it, so the benchmarks of one picture and writer share
// the same bytes. References into a std::map stay valid when later entries are added.
const Png& GetPng(BenchPicture picture, Writer writer)
{
    static std::map<std::pair<int, int>, Png> made;
    Png& png = made[{int(picture), int(writer)}];
    if (png.file.empty()) {
        png.file = Encode(picture, writer);
        // Walks the chunks after the 8-byte signature. Each has 4 bytes of length, 4 of type, the
        // data and 4 of checksum, hence the 12: a header chunk of 13 data bytes at 8 puts the next
        // chunk at 33.
        for (size_t at = 8; at + 12 <= png.file.size();) {
            const uint8_t* c = &png.file[at];
            const size_t length = size_t(c[0]) << 24 | size_t(c[1]) << 16 | size_t(c[2]) << 8 | c[3];
            // The zlib stream may be split over several IDAT chunks at arbitrary places, so their
            // data must be joined before an inflater gets it in one piece.
            if (std::memcmp(c + 4, "IDAT", 4) == 0) png.stream.insert(png.stream.end(), c + 8, c + 8 + length);
            at += 12 + length;
        }
        // Each row has one filter byte before its pixels: 3000 × 12001 = 36,003,000 bytes. The
        // banded and libdeflate runs check their output against this size.
        png.rawBytes = size_t(kBenchHeight) * (size_t(kBenchWidth) * 3 + 1);
    }
    return png;
}

constexpr size_t kBand = 256 * 1024;

void ZlibWhole(benchmark::State& state, BenchPicture p, Writer w)
{
    const Png& png = GetPng(p, w);
    std::vector<uint8_t> out(png.rawBytes);
    for (auto _ : state) {
        // uncompress takes the room available in this variable and leaves the bytes written there,
        // so it is set anew for each iteration.
        uLongf length = uLongf(out.size());
        if (uncompress(out.data(), &length, png.stream.data(), uLong(png.stream.size())) != Z_OK)
            state.SkipWithError("zlib");
    }
    state.counters["MB"] = double(png.stream.size()) / 1e6;
}

void ZlibBands(benchmark::State& state, BenchPicture p, Writer w)
{
    const Png& png = GetPng(p, w);
    std::vector<uint8_t> band(kBand);
    for (auto _ : state) {
        // Setting up and releasing the stream is inside the timed loop, so its cost counts, as it
        // would for a reader opening a file.
        z_stream z{};
        inflateInit(&z);
        z.next_in = const_cast<uint8_t*>(png.stream.data());
        z.avail_in = uInt(png.stream.size());
        int result = Z_OK;
        // Each round overwrites the band, so the output is never held whole; 36,003,000 bytes take
        // 138 rounds. The loop ends at the stream's end or at an error, and the check below tells
        // the two apart.
        while (result == Z_OK) {
            z.next_out = band.data();
            z.avail_out = uInt(band.size());
            result = inflate(&z, Z_NO_FLUSH);
        }
        if (result != Z_STREAM_END || z.total_out != png.rawBytes) state.SkipWithError("zlib");
        inflateEnd(&z);
    }
}

// Serves both ISA-L benchmarks: outSize decides whether the loop gets the whole image in one
// buffer or refills a band.
void IsalRun(benchmark::State& state, const Png& png, size_t outSize)
{
    std::vector<uint8_t> out(outSize);
    // The state contains its own sizeable buffers, so it lives on the heap and is reused for all
    // iterations.
    auto* s = new inflate_state;
    for (auto _ : state) {
        isal_inflate_init(s);
        // Set after the init call, which resets the state. It makes ISA-L expect the zlib wrapper
        // around the Deflate data.
        s->crc_flag = ISAL_ZLIB;
        s->next_in = const_cast<uint8_t*>(png.stream.data());
        s->avail_in = uint32_t(png.stream.size());
        size_t total = 0;
        while (s->block_state != ISAL_BLOCK_FINISH) {
            s->next_out = out.data();
            s->avail_out = uint32_t(out.size());
            if (isal_inflate(s) != ISAL_DECOMP_OK) break;
            // avail_out is what remains unused of the buffer, so the difference is what this call
            // wrote. An error leaves the loop with a short total, which is then reported.
            total += out.size() - s->avail_out;
        }
        if (total != png.rawBytes) state.SkipWithError("isa-l");
    }
    delete s;
}
void IsalWhole(benchmark::State& state, BenchPicture p, Writer w)
{
    IsalRun(state, GetPng(p, w), GetPng(p, w).rawBytes);
}
void IsalBands(benchmark::State& state, BenchPicture p, Writer w) { IsalRun(state, GetPng(p, w), kBand); }

// libdeflate works on whole buffers and has no streaming call, so there is no banded counterpart.
// The decompressor is allocated once, outside the timing.
void LibdeflateWhole(benchmark::State& state, BenchPicture p, Writer w)
{
    const Png& png = GetPng(p, w);
    std::vector<uint8_t> out(png.rawBytes);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        size_t length = 0;
        if (libdeflate_zlib_decompress(d, png.stream.data(), png.stream.size(), out.data(), out.size(), &length) !=
                LIBDEFLATE_SUCCESS ||
            length != png.rawBytes)
            state.SkipWithError("libdeflate");
    }
    libdeflate_free_decompressor(d);
}

// The base for the peak figures: a 24-bit picture alone takes 3 bytes per pixel, so what exceeds 3
// is the decoder's working memory.
const double kPixels = double(kBenchWidth) * kBenchHeight;

// The template argument picks the reader at compile time, giving two functions of the same
// signature that Register can pass like the inflate benchmarks.
template <bool Plain>
void Decode(benchmark::State& state, BenchPicture p, Writer w)
{
    const Png& png = GetPng(p, w);
    int64_t peak = 0;
    for (auto _ : state) {
        MemorySource source(png.file.data(), png.file.size());
        LoadError error;
        // Reset just before the decode, so the PNG bytes already in memory do not count towards
        // the peak.
        allocation_peak::Reset();
        void* block = Plain ? ReadPlainPng(source, LoadLimits{}) : DecodePngWithLibpng(source, LoadLimits{}, error);
        peak = std::max(peak, allocation_peak::PeakAboveReset());
        if (!block) state.SkipWithError("the PNG did not decode");
        std::free(block);
    }
    state.counters["peak_B_per_px"] = double(peak) / kPixels;
}

// The source bitmap is parsed once before the loop, so only the TIFF encoding is timed.
void EncodeDeflateTiff(benchmark::State& state, BenchPicture p)
{
    SourceDib dib;
    std::string error;
    if (!ReadSourceDib(GetBenchPicture(p).data(), dib, error)) std::abort();
    std::vector<uint8_t> file;
    for (auto _ : state)
        if (!EncodeTiff(dib, {kTiffDeflate, false}, nullptr, file, error)) state.SkipWithError("the TIFF failed");
    state.counters["file_bytes"] = double(file.size());
}

void Register()
{
    for (BenchPicture p : {BenchPicture::Discs, BenchPicture::Photo})
        benchmark::RegisterBenchmark((std::string("EncodeDeflateTiff/") + Name(p)).c_str(), EncodeDeflateTiff, p)
            ->Unit(benchmark::kMillisecond);
    for (Writer w : {Writer::Ours, Writer::OpenCv}) {
#ifndef DIMEN_BENCH_OPENCV
        if (w == Writer::OpenCv) continue;
#endif
        for (BenchPicture p : {BenchPicture::Discs, BenchPicture::Photo}) {
            // Gives names such as InflateZlibWhole/discs/ours, by which a filter can select a
            // picture or a writer.
            const std::string suffix = std::string("/") + Name(p) + "/" + Name(w);
            auto add = [&](const char* name, void (*f)(benchmark::State&, BenchPicture, Writer)) {
                // Registering only stores the function and its arguments. The PNG is made when a
                // benchmark first asks for it, before its timed loop, so a filtered run builds
                // only what it uses.
                benchmark::RegisterBenchmark((name + suffix).c_str(), f, p, w)->Unit(benchmark::kMillisecond);
            };
            add("InflateZlibWhole", ZlibWhole);
            add("InflateZlibBands", ZlibBands);
            add("InflateIsalWhole", IsalWhole);
            add("InflateIsalBands", IsalBands);
            add("InflateLibdeflateWhole", LibdeflateWhole);
            add("DecodePlain", Decode<true>);
            add("DecodeLibpng", Decode<false>);
        }
    }
}

// Initialising this constant runs Register before main starts, so the benchmarks are known when
// the library looks for them.
const bool registered = (Register(), true);

}  // namespace
