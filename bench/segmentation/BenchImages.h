// SPDX-License-Identifier: MIT
#pragma once
// Generated 4000 × 3000 24-bit test images for the segmentation benchmark.
#include "image/CBaseDib.h"

#include <cstdint>
#include <vector>

enum class BenchScene { Discs, Particles, HoledEllipse, Noise };

// The scenes' size.
constexpr int32_t kBenchSceneWidth = 4000, kBenchSceneHeight = 3000;

struct BenchImage {
    std::vector<uint8_t> block;  // packed bitmap: header, then bottom-up rows
    ImageDescriptor descriptor;
    int32_t grayMin = 0, grayMax = 0;
};

// Built once per scene and kept.
const BenchImage& GetBenchImage(BenchScene scene);

// A black image of the scenes' size, its header written, its descriptor not yet filled in.
BenchImage BlankBenchImage();
