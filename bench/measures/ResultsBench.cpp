// SPDX-License-Identifier: MIT
// The Results table of the noise scene's 42,000 objects: its rows filled (every
// measure the table shows) and sorted by a column.
#include "SegmentedScene.h"

#include "measures/ResultsTable.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

void BM_ResultsTableFillAndSort(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(BenchScene::Noise);
    const CNum set = SegmentedScene(image);
    const ImageScale scale{image.descriptor.nWidth, image.descriptor.nHeight, 2000000};
    for (auto _ : state) {
        ResultsTable table = BuildResultsTable(set.objects, scale);
        SortResults(table.rows, kResultsFeretMax, true);
        benchmark::DoNotOptimize(table.rows.data());
    }
    state.counters["objects"] = static_cast<double>(set.objects.size());
}

// The sort alone, as a click on a column header does it.
void BM_ResultsTableSort(benchmark::State& state)
{
    const BenchImage& image = GetBenchImage(BenchScene::Noise);
    const CNum set = SegmentedScene(image);
    const ResultsTable table = BuildResultsTable(set.objects, {image.descriptor.nWidth, image.descriptor.nHeight, 0});
    int column = 0;
    for (auto _ : state) {
        std::vector<ResultsRow> rows = table.rows;
        SortResults(rows, kResultsArea + column++ % 8, true);
        benchmark::DoNotOptimize(rows.data());
    }
}

}  // namespace

BENCHMARK(BM_ResultsTableFillAndSort)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResultsTableSort)->Unit(benchmark::kMillisecond)->UseRealTime();
