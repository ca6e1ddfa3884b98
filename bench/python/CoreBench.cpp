// SPDX-License-Identifier: MIT
// What dimen.segment(image, measure="all") asks of the core, called in-process: the
// segmentation of a generated scene with nothing filtered out and every shape measure
// of its objects, on one thread. bench/python/compare.py sets the module's call
// beside it.
#include "measures/SegmentedScene.h"

#include "ArrayImage.h"

#include "common/WorkerPool.h"
#include "measures/ObjectShapes.h"
#include "segmentation/ObjectExtraction.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SegmentAndMeasure(benchmark::State& state)
{
    WorkerPool::Instance().SetThreads(1);
    const BenchImage& image = GetBenchImage(static_cast<BenchScene>(state.range(0)));
    CNum set = SegmentedScene(image);
    ShapeScratches scratch;
    std::vector<ShapeMeasures> measures;
    for (auto _ : state) {
        Segment(set, image.descriptor);
        MeasureShapes(set.objects, image.descriptor.nWidth, image.descriptor.nHeight, scratch, measures);
        benchmark::DoNotOptimize(measures.data());
    }
    static const char* names[] = {"discs", "particles", "holed_ellipse", "noise"};
    state.SetLabel(names[state.range(0)]);
    state.counters["objects"] = static_cast<double>(set.objects.size());
    WorkerPool::Instance().SetThreads(0);
}

// The same scene as an array of red, green and blue bytes, rows from the top, read in
// place as the module reads a numpy array.
void BM_ArraySegmentAndMeasure(benchmark::State& state)
{
    WorkerPool::Instance().SetThreads(1);
    const BenchImage& image = GetBenchImage(static_cast<BenchScene>(state.range(0)));
    const ImageDescriptor& d = image.descriptor;
    std::vector<uint8_t> rgb(3 * static_cast<size_t>(d.nWidth) * static_cast<size_t>(d.nHeight));
    for (int32_t y = 0; y < d.nHeight; ++y) {
        const uint8_t* in = d.lpBits + static_cast<size_t>(d.nHeight - 1 - y) * static_cast<size_t>(d.nStride);
        uint8_t* out = rgb.data() + 3 * static_cast<size_t>(y) * static_cast<size_t>(d.nWidth);
        for (int32_t x = 0; x < d.nWidth; ++x) {
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
        }
    }
    ArrayImage array;
    array.data = rgb.data();
    array.pixels = ArrayPixels::Rgb8;
    array.width = d.nWidth;
    array.height = d.nHeight;
    array.rowStep = 3 * d.nWidth;
    array.pixelStep = 3;
    array.channelStep = 1;
    CNum set = SegmentedScene(image);
    ShapeScratches scratch;
    std::vector<ShapeMeasures> measures;
    for (auto _ : state) {
        const ArrayMaskRows rows(array, set.params.grayMin, set.params.grayMax);
        set.objects = ExtractObjects(rows, array.width, array.height, set.Params());
        MeasureShapes(set.objects, array.width, array.height, scratch, measures);
        benchmark::DoNotOptimize(measures.data());
    }
    static const char* names[] = {"discs", "particles", "holed_ellipse", "noise"};
    state.SetLabel(std::string(names[state.range(0)]) + " array");
    state.counters["objects"] = static_cast<double>(set.objects.size());
    WorkerPool::Instance().SetThreads(0);
}

BENCHMARK(BM_SegmentAndMeasure)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArraySegmentAndMeasure)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
