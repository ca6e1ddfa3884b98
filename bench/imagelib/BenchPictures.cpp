// SPDX-License-Identifier: MIT
#include "BenchPictures.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace {

// Builds the two synthetic pictures in memory as a 40-byte bitmap header followed by bottom-up
// 24-bit rows. Build writes the header with Put32, low byte first, then paints through one lambda
// that turns top-down coordinates into block offsets. Discs are painted straight into the block,
// while the photo is summed in a float field and turned into bytes at the end. GetBenchPicture
// keeps both results for the life of the process.
void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Pixels (x, y from the top) as blue, green, red.
std::vector<uint8_t> Build(BenchPicture picture)
{
    const int32_t w = kBenchWidth, h = kBenchHeight;
    // Bitmap rows are padded to a multiple of four bytes; 4000 * 3 = 12000 already is one, so no
    // padding is added. Another width could need it.
    const size_t stride = size_t(w) * 3;
    std::vector<uint8_t> block(40 + stride * h);
    Put32(block.data(), 40);
    Put32(&block[4], uint32_t(w));
    Put32(&block[8], uint32_t(h));
    block[12] = 1;
    block[14] = 24;
    Put32(&block[24], 2000000);  // 0.5 µm a pixel
    Put32(&block[28], 2000000);
    auto pixel = [&](int32_t x, int32_t y) { return &block[40 + size_t(h - 1 - y) * stride + 3 * size_t(x)]; };
    // The fixed seed gives the same picture in every run; adding, dropping or reordering a draw
    // changes all that follows it.
    std::mt19937 random(7);
    if (picture == BenchPicture::Discs) {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) std::memcpy(pixel(x, y), "\x3c\x32\x28", 3);
        for (int k = 0; k < 500; ++k) {
            const int32_t cx = int32_t(random() % w), cy = int32_t(random() % h), r = 20 + int32_t(random() % 40);
            for (int32_t y = std::max(0, cy - r); y < std::min(h, cy + r); ++y)
                for (int32_t x = std::max(0, cx - r); x < std::min(w, cx + r); ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) std::memcpy(pixel(x, y), "\xf0\xe6\xdc", 3);
        }
        return block;
    }
    std::vector<float> field(size_t(w) * h * 3, 0.f);
    for (int scale : {512, 128, 32, 8}) {
        // Two extra nodes leave room for the right and lower neighbours: at scale 512, x = 3999
        // gives x0 = 7 and reads node 8, the last of 4000 / 512 + 2 = 9.
        const int gw = w / scale + 2, gh = h / scale + 2;
        std::vector<float> grid(size_t(gw) * gh * 3);
        for (float& v : grid) v = float(random() % 1000) / 1000.f;
        // Coarse scales weigh more: 0.7 at 512, 0.25 at 128, about 0.14 at 32 and 0.11 at 8.
        const float amplitude = float(scale) / 512.f * 0.6f + 0.1f;
        for (int32_t y = 0; y < h; ++y) {
            const float fy = float(y) / float(scale), ty = fy - float(int(fy));
            const int y0 = int(fy);
            for (int32_t x = 0; x < w; ++x) {
                const float fx = float(x) / float(scale), tx = fx - float(int(fx));
                const int x0 = int(fx);
                for (int c = 0; c < 3; ++c) {
                    auto g = [&](int a, int b) { return grid[(size_t(b) * gw + a) * 3 + c]; };
                    const float v = (g(x0, y0) * (1 - tx) + g(x0 + 1, y0) * tx) * (1 - ty) +
                                    (g(x0, y0 + 1) * (1 - tx) + g(x0 + 1, y0 + 1) * tx) * ty;
                    field[(size_t(y) * w + x) * 3 + c] += v * amplitude;
                }
            }
        }
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const float v = field[(size_t(y) * w + x) * 3 + c] * 110.f + float(int(random() % 7) - 3);
                // Noise of -3 to 3 can take a dark value below zero, and converting a negative
                // float to uint8_t is undefined, hence the clamp first.
                pixel(x, y)[c] = uint8_t(std::clamp(v, 0.f, 255.f));
            }
    return block;
}

}  // namespace

const std::vector<uint8_t>& GetBenchPicture(BenchPicture picture)
{
    // The first call builds both pictures, whichever is asked for, so make it before any timed
    // loop.
    static const std::vector<uint8_t> photo = Build(BenchPicture::Photo);
    static const std::vector<uint8_t> discs = Build(BenchPicture::Discs);
    return picture == BenchPicture::Photo ? photo : discs;
}
