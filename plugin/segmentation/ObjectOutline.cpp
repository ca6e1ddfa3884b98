#include "segmentation/ObjectOutline.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr uint8_t kBackground = 255;

bool AllObject(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word == 0;
}

}  // namespace

void AppendRunOutline(const uint8_t* mask, int32_t width, int32_t height, const CLine& run, CLine& outline)
{
    const int32_t row = run.row;
    if (row <= 0 || row >= height - 1) return;
    const size_t w = static_cast<size_t>(width);
    const uint8_t* here = mask + static_cast<size_t>(row) * w;
    const uint8_t* up = here + w;
    const uint8_t* down = here - w;
    const int32_t first = run.firstX > 1 ? run.firstX : 1;
    const int32_t last = run.lastX < width - 2 ? run.lastX : width - 2;
    for (int32_t x = first; x <= last;) {
        // Inside the run the left and right neighbours are object pixels: eight pixels
        // whose upper and lower neighbours are all object pixels are no outline points.
        if (x > run.firstX && x + 7 < run.lastX && x + 7 <= last && AllObject(up + x) && AllObject(down + x)) {
            x += 8;
            continue;
        }
        if (here[x + 1] == kBackground || here[x - 1] == kBackground || up[x] == kBackground ||
            down[x] == kBackground)
            outline.pixels.push_back(PixelPos{row, x});
        ++x;
    }
}
