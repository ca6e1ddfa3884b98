// SPDX-License-Identifier: MIT
// Many segmentations in one process, as a long session or a batch runs them:
//
//   segment_soak RUNS [REPORT_EVERY]
//
// Segments a 1200 × 900 24-bit image of 900 discs of radii 3 to 17 pixels
// RUNS times with the same parameters, and prints the process's figures
// (support/ProcessFigures.h) labelled "run" after the 10th run, after every
// REPORT_EVERY-th and after the last. Exit code 0, or 1 when a run found
// other objects than the first.
#include "segmentation/MaskPicture.h"
#include "segmentation/Segment.h"
#include "support/ProcessFigures.h"

#include <cstdlib>

namespace {

constexpr int32_t kWidth = 1200, kHeight = 900, kCell = 40;

// One disc in each 40-pixel cell, its radius from the cell's position.
TestImage MakeDiscs()
{
    TestImage image(kWidth, kHeight, 24);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const int32_t cx = x / kCell * kCell + kCell / 2, cy = y / kCell * kCell + kCell / 2;
            const int32_t r = 3 + (x / kCell * 7 + y / kCell * 3) % 15;
            const int32_t dx = x - cx, dy = y - cy;
            image.SetOn(x, y, dx * dx + dy * dy <= r * r);
        }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    const long runs = argc > 1 ? std::atol(argv[1]) : 100;
    const long every = argc > 2 ? std::atol(argv[2]) : 0;
    const TestImage image = MakeDiscs();
    CNum set;
    set.params.grayMin = 180;
    set.params.grayMax = 255;
    set.params.areaMin = 0;
    set.params.areaMax = 10000;
    set.params.perimeterMin = 0;
    set.params.perimeterMax = 10000;
    size_t objects = 0;
    for (long n = 1; n <= runs; ++n) {
        if (Segment(set, image.Descriptor()) != SegmentResult::Segmented) return 1;
        if (n == 1) objects = set.objects.size();
        if (set.objects.size() != objects || objects == 0) return 1;
        if (n == 10 || n == runs || (every > 0 && n % every == 0)) ProcessFigures::Now().Print("run", n);
    }
    return 0;
}
