// SPDX-License-Identifier: MIT
// dimen-cli segment over 200 images of 12 megapixels on one core and on all of them.
// The four generated scenes are written once as PNG files into a temporary folder,
// each under 50 names; the program then runs on that folder with --measure all.
#include "segmentation/BenchImages.h"

#include "ImageLib.h"
#include "shared/AvailableCores.h"
#include "files/SaveTypes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kImages = 200;

struct ImageFolder {
    std::string path;
    ImageFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dimen-batch-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        uint32_t png = ~0u;
        for (const ImageLibExtEntry* e = ImageLib_ExtFmt(); e && e->extension; ++e)
            if (std::u16string(e->extension) == u"png") png = e->format;
        for (int s = 0; s < 4; ++s) {
            const BenchImage& image = GetBenchImage(static_cast<BenchScene>(s));
            std::array<uint8_t, kImageLibRecordSize> record{};
            OptionsValue options{};
            iopt_get_default(options.data(), png);
            PackSaveRecord(record.data(), png, options);
            const std::string first = path + "/scene" + std::to_string(s) + "-00.png";
            const std::u16string name(first.begin(), first.end());
            if (!ImageLib_Save(name.c_str(), image.block.data(), record.data())) std::abort();
            for (int copy = 1; copy < kImages / 4; ++copy) {
                char other[64];
                std::snprintf(other, sizeof other, "/scene%d-%02d.png", s, copy);
                std::filesystem::create_hard_link(first, path + other);
            }
        }
    }
    ~ImageFolder() { std::filesystem::remove_all(path); }
};

// One core: one job on one thread; all cores: the default, a job per core.
double RunCli(const std::string& folder, bool oneCore)
{
    const std::string command = std::string(DIMEN_CLI_PATH) + (oneCore ? " --threads 1" : "") + " segment '" + folder +
                                "' --gray 180:255 --measure all" + (oneCore ? " --jobs 1" : "") + " >/dev/null";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) std::abort();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each iteration: a run each way, one right after the other, so that both meet the
// machine in the same state (on a shared machine its speed drifts by a fifth from
// minute to minute); the figures are the medians over the iterations, the speed-up
// that of each iteration's pair. The images are read once before, so every run finds
// them in the page cache.
void BM_BatchSpeedUp(benchmark::State& state)
{
    static ImageFolder folder;
    const double cores = static_cast<double>(AvailableCores());
    RunCli(folder.path, false);
    std::vector<double> one, all, ratio;
    for (auto _ : state) {
        one.push_back(RunCli(folder.path, true));
        all.push_back(RunCli(folder.path, false));
        ratio.push_back(one.back() / all.back());
        state.SetIterationTime(one.back() + all.back());
    }
    state.counters["cores"] = cores;
    state.counters["one_core_s"] = Median(one);
    state.counters["all_cores_s"] = Median(all);
    state.counters["speed_up"] = Median(ratio);
    state.counters["speed_up_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["speed_up_max"] = *std::max_element(ratio.begin(), ratio.end());
    state.counters["speed_up_per_core"] = Median(ratio) / cores;
}

}  // namespace

BENCHMARK(BM_BatchSpeedUp)->Iterations(5)->UseManualTime()->Unit(benchmark::kSecond);
