// SPDX-License-Identifier: MIT
// Splitting touching objects on the 4000 × 3000 scenes: the split alone on a ready
// mask, and the segmentation with and without it. With DIMEN_BENCH_WRITE_MASK set,
// the discs scene's mask is written there as raw bytes (0 object, row 0 the bottom
// row) for bench/segmentation/split_skimage.py.
#include "BenchImages.h"

#include "segmentation/GrayMask.h"
#include "segmentation/Segment.h"
#include "segmentation/SplitTouching.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

BenchScene Scene(const benchmark::State& state) { return static_cast<BenchScene>(state.range(0)); }

std::vector<uint8_t> MaskOf(const BenchImage& image)
{
    const GrayMask mask = BuildGrayMask(image.descriptor, image.grayMin, image.grayMax);
    const size_t n = static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height);
    return std::vector<uint8_t>(mask.bytes.get(), mask.bytes.get() + n);
}

void BM_SplitMask(benchmark::State& state)
{
    const std::vector<uint8_t> mask = MaskOf(GetBenchImage(Scene(state)));
    std::vector<uint8_t> work;
    int64_t split = 0;
    for (auto _ : state) {
        state.PauseTiming();
        work = mask;
        state.ResumeTiming();
        split = SplitTouching(work.data(), kBenchSceneWidth, kBenchSceneHeight, 0.5).objectsSplit;
    }
    state.counters["objects_split"] = static_cast<double>(split);
}

// The whole segmentation (threshold, extraction), plain (0) or with the split (1).
void BM_SegmentSplit(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(Scene(state));
    CNum set;
    set.SetParams({image.grayMax, image.grayMin, 1 << 30, 0, 1 << 30, 0});
    set.steps.split = state.range(1) != 0;
    for (auto _ : state) {
        Segment(set, image.descriptor);
        benchmark::DoNotOptimize(set.objects.size());
    }
    state.counters["objects"] = static_cast<double>(set.objects.size());
}

void WriteDiscsMask()
{
    const char* path = std::getenv("DIMEN_BENCH_WRITE_MASK");
    if (!path) return;
    const std::vector<uint8_t> mask = MaskOf(GetBenchImage(BenchScene::Discs));
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(mask.data(), 1, mask.size(), f);
        std::fclose(f);
    }
}

}  // namespace

BENCHMARK(BM_SplitMask)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SegmentSplit)->ArgsProduct({{0, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    WriteDiscsMask();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
