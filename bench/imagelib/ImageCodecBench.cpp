// SPDX-License-Identifier: MIT
// The codec library on 12-megapixel 24-bit pictures: loading each format (time, and the peak of
// heap bytes per pixel), and writing PNG with the default options (time and file size), beside
// OpenCV's imread and imwrite with their defaults when OpenCV is there.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchPictures.h"
#include "ImageLib.h"
#include "imagelib/AllocationPeak.h"

#ifdef DIMEN_BENCH_OPENCV
#include <opencv2/imgcodecs.hpp>
#endif

namespace {

// A folder of the run, removed at its end; DIMEN_BENCH_FOLDER names one to keep instead, so that
// two builds can be timed on the same files.
const std::string& Folder()
{
    struct Scratch {
        std::string path;
        bool keep = false;
        Scratch()
        {
            if (const char* given = std::getenv("DIMEN_BENCH_FOLDER"); given && *given) {
                path = given;
                keep = true;
                std::filesystem::create_directories(path);
                return;
            }
            char name[] = "/tmp/dimen-codec-bench-XXXXXX";
            path = ::mkdtemp(name) ? name : "/tmp";
        }
        ~Scratch()
        {
            if (!keep && path != "/tmp") std::filesystem::remove_all(path);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

const char* Name(BenchPicture p) { return p == BenchPicture::Photo ? "photo" : "discs"; }

int64_t FileSize(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : -1;
}

// The picture saved once in a format with its default options.
std::string Saved(BenchPicture picture, const char* extension)
{
    const std::string path = Folder() + "/" + Name(picture) + "." + extension;
    if (FileSize(path) < 0) ImageLib_Save(U16(path).c_str(), GetBenchPicture(picture).data(), nullptr);
    return path;
}

const double kPixels = double(kBenchWidth) * kBenchHeight;

void Load(benchmark::State& state, BenchPicture picture, const char* extension)
{
    const std::u16string path = U16(Saved(picture, extension));
    int64_t peak = 0;
    for (auto _ : state) {
        allocation_peak::Reset();
        void* block = ImageLib_Load(path.c_str(), nullptr, 0);
        peak = std::max(peak, allocation_peak::PeakAboveReset());
        if (!block) state.SkipWithError("the picture did not load");
        std::free(block);
    }
    state.counters["peak_B_per_px"] = double(peak) / kPixels;
}

void SavePng(benchmark::State& state, BenchPicture picture)
{
    const std::string path = Folder() + "/saved-" + Name(picture) + ".png";
    const std::vector<uint8_t>& block = GetBenchPicture(picture);
    for (auto _ : state)
        if (!ImageLib_Save(U16(path).c_str(), block.data(), nullptr)) state.SkipWithError("the save failed");
    state.counters["file_bytes"] = double(FileSize(path));
}

#ifdef DIMEN_BENCH_OPENCV
// The same pixels as a Mat of top-down B, G, R rows (what imwrite takes).
cv::Mat AsMat(BenchPicture picture)
{
    const std::vector<uint8_t>& block = GetBenchPicture(picture);
    cv::Mat m(kBenchHeight, kBenchWidth, CV_8UC3);
    const size_t stride = size_t(kBenchWidth) * 3;
    for (int y = 0; y < kBenchHeight; ++y)
        std::copy_n(&block[40 + size_t(kBenchHeight - 1 - y) * stride], stride, m.ptr<uint8_t>(y));
    return m;
}

void OpenCvImwrite(benchmark::State& state, BenchPicture picture)
{
    const std::string path = Folder() + "/opencv-" + Name(picture) + ".png";
    const cv::Mat m = AsMat(picture);
    for (auto _ : state)
        if (!cv::imwrite(path, m)) state.SkipWithError("imwrite failed");
    state.counters["file_bytes"] = double(FileSize(path));
}

void OpenCvImread(benchmark::State& state, BenchPicture picture, const char* extension)
{
    const std::string path = Saved(picture, extension);
    int64_t peak = 0;
    for (auto _ : state) {
        allocation_peak::Reset();
        cv::Mat m = cv::imread(path, cv::IMREAD_COLOR);
        peak = std::max(peak, allocation_peak::PeakAboveReset());
        if (m.empty()) state.SkipWithError("imread failed");
    }
    state.counters["peak_B_per_px"] = double(peak) / kPixels;
}
#endif

void Register()
{
    for (BenchPicture p : {BenchPicture::Photo, BenchPicture::Discs}) {
        const std::string name = Name(p);
        benchmark::RegisterBenchmark(("SavePng/" + name).c_str(), SavePng, p)->Unit(benchmark::kMillisecond);
#ifdef DIMEN_BENCH_OPENCV
        benchmark::RegisterBenchmark(("OpenCvImwritePng/" + name).c_str(), OpenCvImwrite, p)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    for (const char* extension : {"bmp", "png", "jpg", "tif"}) {
        benchmark::RegisterBenchmark((std::string("Load/") + extension).c_str(), Load, BenchPicture::Photo, extension)
            ->Unit(benchmark::kMillisecond);
#ifdef DIMEN_BENCH_OPENCV
        benchmark::RegisterBenchmark((std::string("OpenCvImread/") + extension).c_str(), OpenCvImread,
                                     BenchPicture::Photo, extension)
            ->Unit(benchmark::kMillisecond);
#endif
    }
}

const bool registered = (Register(), true);

}  // namespace
