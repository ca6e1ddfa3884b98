#include "segmentation/RunList.h"

#include <cstddef>

namespace {

constexpr uint8_t kBackground = 255;

// The columns where a row switches between background and object, as
// start, end + 1, start, end + 1, ...; without branches, since in noisy images
// runs are short and a branch per switch would be mispredicted half the time.
int32_t FindSwitches(const uint8_t* row, int32_t width, int32_t* switches)
{
    int32_t count = 0;
    uint32_t inside = 0;
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t object = row[x] != kBackground;
        switches[count] = x;
        count += static_cast<int32_t>(object ^ inside);
        inside = object;
    }
    switches[count] = width;
    count += static_cast<int32_t>(inside);
    return count;
}

}  // namespace

MaskRuns CutIntoRuns(const uint8_t* mask, int32_t width, int32_t height)
{
    MaskRuns out;
    out.rowStart.reserve(static_cast<size_t>(height) + 1);
    std::vector<int32_t> switches(static_cast<size_t>(width) + 2);
    // A first pass counts the runs, so that the list is allocated once.
    size_t total = 0;
    for (int32_t row = 0; row < height; ++row)
        total += static_cast<size_t>(FindSwitches(mask + static_cast<size_t>(row) * width, width, switches.data())) / 2;
    out.runs.reserve(total);
    for (int32_t row = 0; row < height; ++row) {
        out.rowStart.push_back(static_cast<int32_t>(out.runs.size()));
        const int32_t count = FindSwitches(mask + static_cast<size_t>(row) * width, width, switches.data());
        for (int32_t i = 0; i < count; i += 2) out.runs.push_back(MaskRun{row, switches[i], switches[i + 1] - 1});
    }
    out.rowStart.push_back(static_cast<int32_t>(out.runs.size()));
    return out;
}
