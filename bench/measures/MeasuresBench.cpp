// SPDX-License-Identifier: MIT
// Every shape measure of every object of the four generated scenes, against the
// segmentation that found them, on one thread and on all of the process's.
#include "SegmentedScene.h"

#include "common/WorkerPool.h"
#include "measures/ObjectShapes.h"
#include "segmentation/Segment.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

BenchScene Scene(const benchmark::State& state) { return static_cast<BenchScene>(state.range(0)); }

// The pool sized by the second argument (0: every core) for one benchmark.
class PoolThreads {
public:
    explicit PoolThreads(const benchmark::State& state)
    {
        WorkerPool::Instance().SetThreads(static_cast<size_t>(state.range(1)));
    }
    ~PoolThreads() { WorkerPool::Instance().SetThreads(0); }
};

void Label(benchmark::State& state)
{
    static const char* names[] = {"a_discs", "b_particles", "c_holed_ellipse", "d_noise"};
    state.SetLabel(std::string(names[state.range(0)]) + (state.range(1) == 1 ? " 1 thread" : " all threads"));
    state.counters["threads"] = static_cast<double>(WorkerPool::Instance().Threads());
}

void BM_SegmentOnly(benchmark::State& state)
{
    const PoolThreads threads(state);
    const BenchImage& image = GetBenchImage(Scene(state));
    CNum set = SegmentedScene(image);
    for (auto _ : state) {
        Segment(set, image.descriptor);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(set.objects.size());
    Label(state);
}

void BM_AllMeasures(benchmark::State& state)
{
    const PoolThreads threads(state);
    const BenchImage& image = GetBenchImage(Scene(state));
    const CNum set = SegmentedScene(image);
    // Working room kept from call to call, as the segmentation keeps its blocks.
    ShapeScratches scratch;
    std::vector<ShapeMeasures> measures;
    for (auto _ : state) {
        MeasureShapes(set.objects, image.descriptor.nWidth, image.descriptor.nHeight, scratch, measures);
        benchmark::DoNotOptimize(measures.data());
    }
    state.counters["objects"] = static_cast<double>(set.objects.size());
    Label(state);
}

void SceneArgs(benchmark::internal::Benchmark* b)
{
    for (int threads : {1, 0})
        for (int scene = 0; scene < 4; ++scene) b->Args({scene, threads});
}

}  // namespace

BENCHMARK(BM_SegmentOnly)->Apply(SceneArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AllMeasures)->Apply(SceneArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// The largest object of the noise scene alone: the one that holds most of its runs,
// in one stretch and shared out over the pool.
void BM_LargestNoiseObject(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(BenchScene::Noise);
    const CNum set = SegmentedScene(image);
    CRally largest = set.objects[0];
    for (const CRally& o : set.objects)
        if (o.runs.size() > largest.runs.size()) largest = o;
    const size_t tasks = static_cast<size_t>(state.range(0));
    ShapeScratch scratch;
    for (auto _ : state) {
        ShapeMeasures m = MeasureShape(largest, image.descriptor.nWidth, image.descriptor.nHeight, scratch, tasks);
        benchmark::DoNotOptimize(m);
    }
    state.counters["runs"] = static_cast<double>(largest.runs.size());
    state.counters["tasks"] = static_cast<double>(tasks);
}

}  // namespace

BENCHMARK(BM_LargestNoiseObject)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
