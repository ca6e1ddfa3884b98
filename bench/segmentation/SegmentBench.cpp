// SPDX-License-Identifier: MIT
// The whole segmentation and the thresholding alone on four generated scenes, and,
// when OpenCV is there, its single-threaded equivalents on the same pixels.
#include "AllocationCounter.h"
#include "BenchImages.h"

#include "common/WorkerPool.h"
#include "segmentation/GrayMask.h"
#include "common/LargeBlockAllocator.h"
#include "segmentation/Segment.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <utility>
#include <vector>

#ifdef DIMEN_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

BenchScene Scene(const benchmark::State& state) { return static_cast<BenchScene>(state.range(0)); }

void Label(benchmark::State& state)
{
    static const char* names[] = {"a_discs", "b_particles", "c_holed_ellipse", "d_noise"};
    state.SetLabel(names[state.range(0)]);
}

CNum EverythingKept(const BenchImage& image)
{
    CNum set;
    set.params.grayMin = image.grayMin;
    set.params.grayMax = image.grayMax;
    set.params.areaMin = 0;
    set.params.areaMax = INT32_MAX;  // nothing filtered: every object is built with its outline
    set.params.perimeterMin = 0;
    set.params.perimeterMax = INT32_MAX;
    return set;
}

// Segmenting the same image again, as after a change of parameters: the blocks freed
// by the previous call are there to be taken again.
void BM_Segment(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(Scene(state));
    CNum set = EverythingKept(image);
    for (auto _ : state) {
        Segment(set, image.descriptor);
        benchmark::DoNotOptimize(&set.objects);
    }
    state.counters["objects"] = static_cast<double>(set.objects.size());
    // One more call from an empty list: its peak use of memory (kept blocks are not
    // counted as in use), what its objects keep, and the freed blocks kept after it.
    set.ClearObjects();
    const int64_t before = allocation::LiveBytes();
    allocation::ResetPeak();
    Segment(set, image.descriptor);
    state.counters["peak_MB"] = static_cast<double>(allocation::PeakBytes() - before) / 1e6;
    state.counters["kept_MB"] = static_cast<double>(allocation::LiveBytes() - before) / 1e6;
    state.counters["cached_MB"] = static_cast<double>(LargeBlockCachedBytes()) / 1e6;
    Label(state);
}

// Segmenting again on a pool of range(1) threads (0: every available core).
void BM_SegmentThreads(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(Scene(state));
    WorkerPool& pool = WorkerPool::Instance();
    const size_t before = pool.Threads();
    pool.SetThreads(static_cast<size_t>(state.range(1)));
    CNum set = EverythingKept(image);
    for (auto _ : state) {
        Segment(set, image.descriptor);
        benchmark::DoNotOptimize(&set.objects);
    }
    state.counters["threads"] = static_cast<double>(pool.Threads());
    pool.SetThreads(before);
    Label(state);
}

// The first segmentation of an image: no freed blocks kept, every page fresh.
void BM_SegmentFirstCall(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(Scene(state));
    CNum set = EverythingKept(image);
    for (auto _ : state) {
        state.PauseTiming();
        set.ClearObjects();
        ReleaseCachedLargeBlocks();
        state.ResumeTiming();
        Segment(set, image.descriptor);
        benchmark::DoNotOptimize(&set.objects);
    }
    Label(state);
}

// Clicks at pixels spread over the image, on objects and beside them, on the objects
// of a scene as Segment leaves them.
void BM_FindObject(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(Scene(state));
    CNum set = EverythingKept(image);
    Segment(set, image.descriptor);
    std::vector<std::pair<int32_t, int32_t>> clicks;
    uint32_t s = 7;
    for (int i = 0; i < 1024; ++i) {
        s = s * 1664525u + 1013904223u;
        const int32_t row = static_cast<int32_t>(s >> 8) % image.descriptor.nHeight;
        s = s * 1664525u + 1013904223u;
        clicks.emplace_back(row, static_cast<int32_t>(s >> 8) % image.descriptor.nWidth);
    }
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto [row, x] = clicks[i++ % clicks.size()];
        const int64_t k = set.objects.FindObjectAt(row, x);
        hits += k >= 0;
        benchmark::DoNotOptimize(k);
    }
    state.counters["objects"] = static_cast<double>(set.objects.size());
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
    Label(state);
}

void BM_Threshold(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(Scene(state));
    for (auto _ : state) {
        GrayMask mask = BuildGrayMask(image.descriptor, image.grayMin, image.grayMax);
        benchmark::DoNotOptimize(mask.bytes.get());
    }
    Label(state);
}

#ifdef DIMEN_BENCH_OPENCV
cv::Mat Pixels(const BenchImage& image)
{
    const ImageDescriptor& d = image.descriptor;
    return cv::Mat(d.nHeight, d.nWidth, CV_8UC3, const_cast<uint8_t*>(d.lpBits), static_cast<size_t>(d.nStride));
}

void BM_OpenCvThreshold(benchmark::State& state)
{
    cv::setNumThreads(1);
    const BenchImage& image = GetBenchImage(Scene(state));
    const cv::Mat bgr = Pixels(image);
    cv::Mat gray, mask;
    for (auto _ : state) {
        cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
        cv::inRange(gray, image.grayMin, image.grayMax, mask);
        benchmark::DoNotOptimize(mask.data);
    }
    Label(state);
}

void BM_OpenCvComponents(benchmark::State& state)
{
    cv::setNumThreads(1);
    const BenchImage& image = GetBenchImage(Scene(state));
    cv::Mat gray, mask, labels, stats, centroids;
    cv::cvtColor(Pixels(image), gray, cv::COLOR_BGR2GRAY);
    cv::inRange(gray, image.grayMin, image.grayMax, mask);
    int count = 0;
    for (auto _ : state) {
        count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
        benchmark::DoNotOptimize(labels.data);
    }
    state.counters["objects"] = count - 1;
    Label(state);
}

void BM_OpenCvWhole(benchmark::State& state)
{
    cv::setNumThreads(1);
    const BenchImage& image = GetBenchImage(Scene(state));
    const cv::Mat bgr = Pixels(image);
    cv::Mat gray, mask, labels, stats, centroids;
    for (auto _ : state) {
        cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
        cv::inRange(gray, image.grayMin, image.grayMax, mask);
        cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
        benchmark::DoNotOptimize(labels.data);
    }
    Label(state);
}
#endif

}  // namespace

BENCHMARK(BM_Segment)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegmentFirstCall)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegmentThreads)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 4, 8, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Threshold)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindObject)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
#ifdef DIMEN_BENCH_OPENCV
BENCHMARK(BM_OpenCvComponents)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvThreshold)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvWhole)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
#endif
