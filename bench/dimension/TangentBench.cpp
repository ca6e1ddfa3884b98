// SPDX-License-Identifier: MIT
// AddTangents on pairs of discs and of squares with aligned edges, against the
// described exhaustive search (the test oracle) on the smallest pair.
#include <benchmark/benchmark.h>

#include "dimension/ObjectFixtures.h"
#include "dimension/ReferenceTangents.h"
#include "dimension/TangentSearch.h"

namespace {

// Times the tangent search between objects 0 and 1 of a two-object set. Each benchmark builds its
// set once and hands it to Run, whose flag picks one of the two searches, so building the set
// stays outside the timing. The discs of radius 50 go through both searches, so those two figures
// compare directly.
ImageSize Canvas() { return {4000, 4000}; }

CNum TwoDiscs(int32_t radius)
{
    // Both centres lie on one row and the gap stays about 40 pixels at every radius: for 50 the
    // centres are x = 70 and 210, the facing edges near 120 and 160.
    const int32_t row = radius + 20;
    return MakeObjectSet({MakeObject(DiscPixels(row, radius + 20, radius), Canvas()),
                          MakeObject(DiscPixels(row, 3 * radius + 60, radius), Canvas())});
}

CNum TwoSquares()
{
    return MakeObjectSet(
        {MakeObject(RectPixels(20, 20, 200, 200), Canvas()), MakeObject(RectPixels(20, 300, 200, 200), Canvas())});
}

void Run(benchmark::State& state, const CNum& set, bool reference)
{
    size_t records = 0;
    for (auto _ : state) {
        // Fresh for each iteration, so records don't pile up; its growth is part of the time.
        std::vector<TangentRecord> out;
        if (reference) ReferenceTangents(set, 0, 1, out);
        else AddTangents(set, 0, 1, out);
        records = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["outline"] = static_cast<double>(set.objects[0].outline.pixels.size());
}

void BM_AddTangentsDiscs(benchmark::State& state) { Run(state, TwoDiscs(static_cast<int32_t>(state.range(0))), false); }
BENCHMARK(BM_AddTangentsDiscs)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_AddTangentsSquares(benchmark::State& state) { Run(state, TwoSquares(), false); }
BENCHMARK(BM_AddTangentsSquares)->Unit(benchmark::kMillisecond);

void BM_ExhaustiveTangentsDiscs(benchmark::State& state)
{
    Run(state, TwoDiscs(static_cast<int32_t>(state.range(0))), true);
}
BENCHMARK(BM_ExhaustiveTangentsDiscs)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
