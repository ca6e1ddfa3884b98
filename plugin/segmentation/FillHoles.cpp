// SPDX-License-Identifier: MIT
#include "segmentation/FillHoles.h"

#include <cstddef>

// Floods the background inward from the four borders, using an explicit stack, then turns every
// 255 pixel the flood didn't mark into an object pixel.
int64_t FillHoles(uint8_t* mask, int32_t width, int32_t height, std::vector<uint8_t>* filled)
{
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height), n = w * h;
    // 1: background reached from the border.
    std::vector<uint8_t> outside(n, 0);
    std::vector<size_t> stack;
    auto reach = [&](size_t i) {
        // Marking a pixel as it is pushed keeps it from entering the stack twice.
        if (mask[i] == 255 && !outside[i]) {
            outside[i] = 1;
            stack.push_back(i);
        }
    };
    for (size_t x = 0; x < w; ++x) {
        reach(x);
        reach((h - 1) * w + x);
    }
    for (size_t y = 0; y < h; ++y) {
        reach(y * w);
        reach(y * w + w - 1);
    }
    while (!stack.empty()) {
        const size_t i = stack.back();
        stack.pop_back();
        const size_t x = i % w;
        // The column tests stop a step from wrapping into the neighbouring row: with w = 5, pixel
        // 5 starts row 1, and i - 1 would be row 0's last pixel.
        if (x > 0) reach(i - 1);
        if (x + 1 < w) reach(i + 1);
        if (i >= w) reach(i - w);
        if (i + w < n) reach(i + w);
    }
    if (filled) filled->assign(n, 0);
    int64_t count = 0;
    for (size_t i = 0; i < n; ++i)
        if (mask[i] == 255 && !outside[i]) {
            mask[i] = 0;
            if (filled) (*filled)[i] = 1;
            ++count;
        }
    return count;
}
