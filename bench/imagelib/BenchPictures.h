// SPDX-License-Identifier: MIT
#pragma once
// 4000 × 3000 24-bit pictures for the codec benchmarks, as packed bitmaps (header, bottom-up rows).
#include <cstdint>
#include <vector>

enum class BenchPicture {
    Photo,  // smooth tones of four scales with a little sensor noise, as a micrograph
    Discs,  // 500 flat discs on a flat background, as a rendered measurement of particles
};

constexpr int32_t kBenchWidth = 4000, kBenchHeight = 3000;

// Built once per picture and kept.
const std::vector<uint8_t>& GetBenchPicture(BenchPicture picture);
