// SPDX-License-Identifier: MIT
// Every shape measure of every object of the four generated scenes, against the
// segmentation that found them.
#include "SegmentedScene.h"

#include "measures/ShapeMeasures.h"
#include "segmentation/Segment.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

BenchScene Scene(const benchmark::State& state) { return static_cast<BenchScene>(state.range(0)); }

void Label(benchmark::State& state)
{
    static const char* names[] = {"a_discs", "b_particles", "c_holed_ellipse", "d_noise"};
    state.SetLabel(names[state.range(0)]);
}

void BM_SegmentOnly(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(Scene(state));
    CNum set = SegmentedScene(image);
    for (auto _ : state) {
        Segment(set, image.descriptor);
        benchmark::DoNotOptimize(set.objects.data());
    }
    state.counters["objects"] = static_cast<double>(set.objects.size());
    Label(state);
}

void BM_AllMeasures(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(Scene(state));
    const CNum set = SegmentedScene(image);
    // Working room kept from call to call, as the segmentation keeps its blocks.
    ShapeScratch scratch;
    std::vector<ShapeMeasures> measures;
    for (auto _ : state) {
        MeasureShapes(set.objects, image.descriptor.nWidth, image.descriptor.nHeight, scratch, measures);
        benchmark::DoNotOptimize(measures.data());
    }
    state.counters["objects"] = static_cast<double>(set.objects.size());
    Label(state);
}

}  // namespace

BENCHMARK(BM_SegmentOnly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AllMeasures)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// The largest object of the noise scene alone: the one that holds most of its runs.
void BM_LargestNoiseObject(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(BenchScene::Noise);
    const CNum set = SegmentedScene(image);
    const CRally* largest = &set.objects[0];
    for (const CRally& o : set.objects)
        if (o.runs.size() > largest->runs.size()) largest = &o;
    ShapeScratch scratch;
    for (auto _ : state) {
        ShapeMeasures m = MeasureShape(*largest, image.descriptor.nWidth, image.descriptor.nHeight, scratch);
        benchmark::DoNotOptimize(m);
    }
    state.counters["runs"] = static_cast<double>(largest->runs.size());
}

}  // namespace

BENCHMARK(BM_LargestNoiseObject)->Unit(benchmark::kMillisecond)->UseRealTime();
