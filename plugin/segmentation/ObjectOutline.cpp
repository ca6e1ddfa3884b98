#include "segmentation/ObjectOutline.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace {

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t kHigh = 0x8080808080808080ull;

// Eight mask bytes with the high bit of each byte set where that byte is 255.
uint64_t BackgroundBytes(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    const uint64_t other = ~word;  // zero exactly where the byte is 255
    const uint64_t nonzero = ((other & kLow7) + kLow7) | other;
    return ~nonzero & kHigh;
}

}  // namespace

// Counted first, then written straight into a list of that size: outlines of large
// noisy objects hold millions of points, too many to gather and copy.
void OutlineCollector::Collect(const RunVector& runs, CLine& outline) const
{
    size_t count = 0;
    for (const CLine& run : runs) AppendRun(run, nullptr, count);
    outline.pixels.AssignWith(count + 1, [&](PixelPos* out) {
        size_t written = 0;
        for (const CLine& run : runs) AppendRun(run, out, written);
        return written;
    });
}

// Every candidate is written and the count advanced by the test's result, without a
// branch per pixel: in noisy images the test's outcome is close to random.
void OutlineCollector::AppendRun(const CLine& run, PixelPos* out, size_t& count) const
{
    const int32_t row = run.row;
    if (row <= 0 || row >= height_ - 1) return;
    const size_t w = static_cast<size_t>(width_);
    const uint8_t* here = mask_ + static_cast<size_t>(row) * w;
    const uint8_t* up = here + w;
    const uint8_t* down = here - w;
    const int32_t first = run.firstX > 1 ? run.firstX : 1;
    const int32_t last = run.lastX < width_ - 2 ? run.lastX : width_ - 2;
    int32_t x = first;
    // Eight pixels at a time; the left and right reads stay within the row since
    // x - 1 >= 0 and x + 8 <= last + 1 <= width - 1.
    for (; x + 7 <= last; x += 8) {
        const uint64_t outside =
            BackgroundBytes(up + x) | BackgroundBytes(down + x) | BackgroundBytes(here + x - 1) |
            BackgroundBytes(here + x + 1);
        if (outside == 0) continue;
        if (out == nullptr) {
            count += static_cast<size_t>(__builtin_popcountll(outside));
            continue;
        }
        for (int32_t i = 0; i < 8; ++i) {
            new (out + count) PixelPos{row, x + i};
            count += (outside >> (8 * i + 7)) & 1;
        }
    }
    for (; x <= last; ++x) {
        if (out != nullptr) new (out + count) PixelPos{row, x};
        count += static_cast<size_t>((here[x + 1] == 255) | (here[x - 1] == 255) | (up[x] == 255) |
                                     (down[x] == 255));
    }
}
