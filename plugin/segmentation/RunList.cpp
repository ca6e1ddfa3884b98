#include "segmentation/RunList.h"

#include <cstring>

namespace {

constexpr uint8_t kBackground = 255;

// Index of the first object byte (lookForObject) or background byte at or after x,
// or width. Eight bytes at a time while a whole word is plainly background (all
// 255) or plainly object (all 0).
template <bool lookForObject>
int32_t Skip(const uint8_t* row, int32_t x, int32_t width)
{
    constexpr uint64_t allBackground = ~0ull;
    while (x + 8 <= width) {
        uint64_t word;
        std::memcpy(&word, row + x, 8);
        if (lookForObject ? word != allBackground : word != 0) break;
        x += 8;
    }
    if (lookForObject) {
        while (x < width && row[x] == kBackground) ++x;
    } else {
        while (x < width && row[x] != kBackground) ++x;
    }
    return x;
}

}  // namespace

MaskRuns CutIntoRuns(const uint8_t* mask, int32_t width, int32_t height)
{
    MaskRuns out;
    out.rowStart.reserve(static_cast<size_t>(height) + 1);
    for (int32_t row = 0; row < height; ++row) {
        out.rowStart.push_back(static_cast<int32_t>(out.runs.size()));
        const uint8_t* bytes = mask + static_cast<size_t>(row) * static_cast<size_t>(width);
        int32_t x = Skip<true>(bytes, 0, width);
        while (x < width) {
            const int32_t end = Skip<false>(bytes, x, width);
            out.runs.push_back(MaskRun{row, x, end - 1});
            x = Skip<true>(bytes, end, width);
        }
    }
    out.rowStart.push_back(static_cast<int32_t>(out.runs.size()));
    return out;
}
