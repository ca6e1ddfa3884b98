// SPDX-License-Identifier: MIT
#include "BenchImages.h"

#include "shared/DibHeader.h"

#include <cmath>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr int32_t kWidth = kBenchSceneWidth, kHeight = kBenchSceneHeight;

// Draws into the block of its own image through `bits`, so the block must not be resized while
// drawing.
struct Canvas {
    BenchImage image;
    uint8_t* bits = nullptr;
    int32_t stride = 0;

    Canvas()
    {
        image = BlankBenchImage();
        stride = static_cast<int32_t>(DibStride(24, kWidth));
        bits = image.block.data() + DibHeader::kSize;
    }
    // Row y counts from the bottom of the picture, as the rows are stored. Points outside are
    // dropped, so shapes may run over the border. Bytes go in as blue, green, red.
    void Put(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b)
    {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        uint8_t* p = bits + static_cast<size_t>(y) * stride + 3 * x;
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
    // The centre is cut to whole pixels, while the radius keeps its fraction: for 2.5 the offset
    // (2, 1) is drawn, as 5 <= 6.25, but (2, 2) is not. Blue is 10 below v, so v must be at least
    // 10.
    void Disc(double cx, double cy, double radius, uint8_t v)
    {
        const int r = static_cast<int>(std::ceil(radius));
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= radius * radius)
                    Put(static_cast<int32_t>(cx) + dx, static_cast<int32_t>(cy) + dy, v, v,
                        static_cast<uint8_t>(v - 10));
    }
    // Ends the drawing and may be called once, since the image is moved out. The descriptor's
    // pointers stay valid because moving a vector hands over its buffer; a copy of the image would
    // still point into the original's block.
    BenchImage Finish(int32_t grayMin, int32_t grayMax)
    {
        image.descriptor.lpDib = image.block.data();
        image.descriptor.lpBits = bits;
        image.descriptor.nWidth = kWidth;
        image.descriptor.nHeight = kHeight;
        image.descriptor.nStride = stride;
        image.descriptor.nBitCount = 24;
        image.descriptor.nLength = image.block.size();
        image.grayMin = grayMin;
        image.grayMax = grayMax;
        return std::move(image);
    }
};

// A dim, slightly noisy background the bright objects stand out from.
void Background(Canvas& c, std::mt19937& rng)
{
    std::uniform_int_distribution<int> v(20, 90);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const auto g = static_cast<uint8_t>(v(rng));
            c.Put(x, y, g, g, g);
        }
}

// The fixed seed makes every run of the same build draw the same scene.
BenchImage Make(BenchScene scene)
{
    Canvas c;
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> ux(0, kWidth), uy(0, kHeight);
    switch (scene) {
    case BenchScene::Discs: {
        Background(c, rng);
        std::uniform_real_distribution<double> radius(5, 40);
        for (int i = 0; i < 500; ++i) c.Disc(ux(rng), uy(rng), radius(rng), 230);
        break;
    }
    case BenchScene::Particles: {
        Background(c, rng);
        std::uniform_real_distribution<double> radius(1, 3);
        for (int i = 0; i < 20000; ++i) c.Disc(ux(rng), uy(rng), radius(rng), 230);
        break;
    }
    case BenchScene::HoledEllipse: {
        Background(c, rng);
        const double ax = 1800, ay = 1300, cx = kWidth / 2.0, cy = kHeight / 2.0;
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const double u = (x - cx) / ax, v = (y - cy) / ay;
                if (u * u + v * v <= 1) c.Put(x, y, 230, 230, 220);
            }
        std::uniform_real_distribution<double> radius(5, 30), angle(0, 6.283185307179586), reach(0, 0.9);
        for (int i = 0; i < 400; ++i) {
            // The square root spreads the holes evenly over the area instead of crowding them at
            // the centre. It stays below sqrt(0.9), about 0.949, which leaves at least 0.051 *
            // 1300, about 66 pixels, to the rim, so holes of radius up to 30 never break it.
            const double a = angle(rng), r = std::sqrt(reach(rng));
            c.Disc(cx + r * ax * std::cos(a), cy + r * ay * std::sin(a), radius(rng), 40);
        }
        break;
    }
    case BenchScene::Noise: {
        // Random colours: the gray value is 128 or more for about half of them.
        std::uniform_int_distribution<int> byte(0, 255);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                c.Put(x, y, static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
                      static_cast<uint8_t>(byte(rng)));
        // Returns here because this scene needs its own gray window.
        return c.Finish(128, 255);
    }
    }
    // 180 lies between the background (20 to 90) or the holes (40) and the bright objects (about
    // 230).
    return c.Finish(180, 255);
}

}  // namespace

const BenchImage& GetBenchImage(BenchScene scene)
{
    // Each image sits in its own heap object, so references handed out earlier stay valid when
    // other scenes are added.
    static std::map<BenchScene, std::unique_ptr<BenchImage>> cache;
    auto& slot = cache[scene];
    if (!slot) slot = std::make_unique<BenchImage>(Make(scene));
    return *slot;
}

BenchImage BlankBenchImage()
{
    BenchImage image;
    // A row takes 4000 * 3 = 12,000 bytes, already a multiple of 4, so the pixels come to
    // 36,000,000 bytes after the header. Zero bytes are black.
    image.block.assign(DibHeader::kSize + static_cast<size_t>(DibStride(24, kWidth)) * kHeight, 0);
    DibHeader h;
    h.width = kWidth;
    h.height = kHeight;
    h.bitCount = 24;
    h.Write(image.block.data());
    return image;
}
