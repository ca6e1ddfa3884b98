// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

// What splitting touching objects did.
struct SplitOutcome {
    int64_t objectsSplit = 0;  // connected objects cut into two or more parts
    int64_t cutPixels = 0;     // pixels of the cut lines, now background
};

// The exact Euclidean distance of every object pixel (0) of a width × height mask to
// the nearest background pixel (255); background pixels get 0. Beyond the image's
// edge there is no background: an object filling a whole column and row of the image
// is measured to the background inside it. With no background at all every pixel
// gets width + height.
std::vector<float> DistanceMap(const uint8_t* mask, int32_t width, int32_t height);

// Cuts each 8-connected object of the mask along the valleys of its distance map:
// markers are the maxima that stand out from any higher neighbouring maximum by more
// than `tolerance` pixels (beyond the dip of 0.75 pixels that the pixel grid alone
// makes along a ridge), the object is flooded from them in order of falling
// distance, and pixels where two floods meet become background, so that the parts
// are separate 8-connected objects. Single-threaded and deterministic.
SplitOutcome SplitTouching(uint8_t* mask, int32_t width, int32_t height, double tolerance);
