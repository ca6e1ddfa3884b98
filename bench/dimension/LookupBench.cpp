// SPDX-License-Identifier: MIT
// The object lookup of a click on a list built object by object (the lookup index
// is built at the first click), a miss beside every object.
#include <benchmark/benchmark.h>

#include "dimension/CentreDistance.h"
#include "dimension/ObjectFixtures.h"

namespace {

// A grid of discs of radius 20 over an image of about 4000 × 3000 pixels.
CNum ManyDiscs(int32_t count)
{
    std::vector<ObjectParts> objects;
    const ImageSize image{4000, 3000};
    for (int32_t k = 0; k < count; ++k) {
        const int32_t row = 25 + 45 * (k / 88);
        const int32_t x = 25 + 45 * (k % 88);
        objects.push_back(MakeObject(DiscPixels(row, x, 20), image));
    }
    return MakeObjectSet(objects);
}

void BM_FindObjectMiss(benchmark::State& state)
{
    const CNum set = ManyDiscs(static_cast<int32_t>(state.range(0)));
    int64_t pixels = 0;
    for (const CRally& o : set.objects) pixels += o.area;
    int32_t number = 0;
    FindObjectNumberAt(set, 2999, 3999, number);  // the first lookup builds the index
    for (auto _ : state) benchmark::DoNotOptimize(FindObjectNumberAt(set, 2999, 3999, number));
    state.counters["objects"] = static_cast<double>(set.objects.size());
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_FindObjectMiss)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A click on the last disc's centre, a hit.
void BM_FindObjectHit(benchmark::State& state)
{
    const CNum set = ManyDiscs(static_cast<int32_t>(state.range(0)));
    const CRally last = set.objects.back();
    int32_t number = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FindObjectNumberAt(set, last.centreRow, last.centreX, number));
    state.counters["objects"] = static_cast<double>(set.objects.size());
}
BENCHMARK(BM_FindObjectHit)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
