// SPDX-License-Identifier: MIT
// The gap between two large discs, and nearest neighbours over many objects.
#include "measures/NearestNeighbours.h"
#include "measures/ObjectGap.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

std::vector<GapPixel> Disc(double cx, double cy, double radius)
{
    std::vector<GapPixel> out;
    for (int32_t y = int32_t(cy - radius) - 1; y <= int32_t(cy + radius) + 1; ++y)
        for (int32_t x = int32_t(cx - radius) - 1; x <= int32_t(cx + radius) + 1; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) out.push_back({x, y});
        }
    return out;
}

// Two discs of radius 1000, `range(0)` pixels apart at their nearest; the outlines built once.
void GapOfTwoDiscs(benchmark::State& state)
{
    const GapOutline a(Disc(0, 0, 1000));
    const GapOutline b(Disc(2000.0 + double(state.range(0)), 313.5, 1000));
    for (auto _ : state) benchmark::DoNotOptimize(GapBetween(a, b));
}
BENCHMARK(GapOfTwoDiscs)->Arg(5)->Arg(3000)->Unit(benchmark::kMillisecond);

// One run per row, as an object list keeps a disc.
std::vector<RunRecord> RunsOf(const std::vector<GapPixel>& pixels)
{
    std::vector<RunRecord> runs;
    for (const GapPixel& p : pixels) {
        if (!runs.empty() && runs.back().row == p.row && runs.back().lastX + 1 == p.x) runs.back().lastX = p.x;
        else runs.push_back(RunRecord{p.row, p.x, p.x});
    }
    return runs;
}

// The same with the outlines built from the discs' runs inside the timing, as a pick does.
void GapOfTwoDiscsWithOutlines(benchmark::State& state)
{
    const std::vector<RunRecord> a = RunsOf(Disc(0, 0, 1000)), b = RunsOf(Disc(2005, 313.5, 1000));
    for (auto _ : state) benchmark::DoNotOptimize(GapBetween(GapOutline(a), GapOutline(b)));
}
BENCHMARK(GapOfTwoDiscsWithOutlines)->Unit(benchmark::kMillisecond);

void NearestCentres(benchmark::State& state)
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int32_t> coordinate(0, 20000);
    std::vector<CentrePoint> centres(static_cast<size_t>(state.range(0)));
    for (CentrePoint& c : centres) c = {coordinate(random), coordinate(random)};
    for (auto _ : state) benchmark::DoNotOptimize(NearestByCentre(centres));
}
BENCHMARK(NearestCentres)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Small blobs (3×3 squares and 2×5 bars) on a jittered lattice, the outlines built once.
void NearestGaps(benchmark::State& state)
{
    std::mt19937 random(2);
    std::uniform_int_distribution<int32_t> jitter(0, 3);
    std::vector<GapOutline> outlines;
    const int32_t side = static_cast<int32_t>(std::sqrt(double(state.range(0))));
    for (int32_t i = 0; i < side; ++i)
        for (int32_t j = 0; j < side; ++j) {
            const int32_t x = 10 * i + jitter(random), y = 10 * j + jitter(random);
            std::vector<GapPixel> pixels;
            const int32_t w = (i + j) % 2 ? 3 : 2, h = (i + j) % 2 ? 3 : 5;
            for (int32_t dy = 0; dy < h; ++dy)
                for (int32_t dx = 0; dx < w; ++dx) pixels.push_back({x + dx, y + dy});
            outlines.emplace_back(std::move(pixels));
        }
    for (auto _ : state) benchmark::DoNotOptimize(NearestByGap(outlines));
}
BENCHMARK(NearestGaps)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
