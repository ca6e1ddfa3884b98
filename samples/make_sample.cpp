// SPDX-License-Identifier: MIT
// Makes the sample image: bright round and oval particles of several sizes on a darker, uneven
// background with mild noise, as a dark-field microscope shows them, at 0.5 um per pixel.
//   dimen-make-sample [OUTPUT.png]
// The output depends on nothing but this file: its own random generator, integer noise and
// only correctly rounded arithmetic (+, -, *, /, sqrt) in floating point.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ImageLib.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int32_t kPelsPerMeter = 2000000;   // 0.5 um per pixel
constexpr int kSubsamples = 4;               // per axis, for the particles' soft edges

// SplitMix64: tiny, and the same numbers on every platform.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Between(int low, int high) { return low + int(Next() % uint64_t(high - low + 1)); }   // inclusive
    double Unit() { return double(Next() >> 11) / 9007199254740992.0; }                      // [0, 1)

private:
    uint64_t state_;
};

struct Particle {
    double cx, cy;       // centre, pixels
    double a, b;         // semi-axes, a >= b
    double cosA, sinA;   // direction of the long axis
    double level;        // gray value at the rim; the centre is brighter
    double Reach() const { return a; }
};

// Signed position in the ellipse: q < 1 inside, q = 1 on the rim (q squared, no root needed).
double EllipseQ2(const Particle& p, double x, double y)
{
    double dx = x - p.cx, dy = y - p.cy;
    double u = (dx * p.cosA + dy * p.sinA) / p.a;
    double v = (-dx * p.sinA + dy * p.cosA) / p.b;
    return u * u + v * v;
}

Particle MakeParticle(Random& random, double cx, double cy, double a, bool round)
{
    Particle p{cx, cy, a, a, 1.0, 0.0, 0.0};
    if (!round) {
        p.b = a * (0.5 + 0.4 * random.Unit());
        double u = random.Between(-1000, 1000);
        double v = random.Between(1, 1000);
        double length = std::sqrt(u * u + v * v);
        p.cosA = u / length;
        p.sinA = v / length;
    }
    p.level = 200 + random.Between(0, 35);
    return p;
}

bool Free(const std::vector<Particle>& placed, const Particle& p, double gap)
{
    for (const Particle& o : placed) {
        double dx = o.cx - p.cx, dy = o.cy - p.cy, reach = o.Reach() + p.Reach() + gap;
        if (dx * dx + dy * dy < reach * reach) return false;
    }
    return true;
}

std::vector<Particle> PlaceParticles(Random& random)
{
    std::vector<Particle> placed;
    // Two particles cut by the image's edges.
    placed.push_back(MakeParticle(random, -12, 430, 34, true));
    placed.push_back(MakeParticle(random, 1120, kHeight + 9, 30, false));
    // Three touching pairs of round particles: their rims overlap by a pixel.
    for (int pair = 0; pair < 3; ++pair) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            double r1 = random.Between(10, 26);
            double r2 = random.Between(8, 22);
            // Each draw in its own statement: the order of function arguments is unspecified.
            double x = random.Between(60, kWidth - 60);
            double y = random.Between(60, kHeight - 60);
            Particle first = MakeParticle(random, x, y, r1, true);
            double u = random.Between(-1000, 1000);
            double v = random.Between(-1000, 1000);
            double length = std::sqrt(u * u + v * v);
            if (length < 1) continue;
            double distance = r1 + r2 - 1;
            Particle second = MakeParticle(random, first.cx + u / length * distance, first.cy + v / length * distance, r2, true);
            if (!Free(placed, first, 6) || !Free(placed, second, 6)) continue;
            if (second.cx < second.a + 2 || second.cx > kWidth - second.a - 2 || second.cy < second.a + 2 ||
                second.cy > kHeight - second.a - 2)
                continue;
            placed.push_back(first);
            placed.push_back(second);
            break;
        }
    }
    // The rest apart from each other: many small, some medium, a few large, round and oval.
    for (int n = 0; n < 70; ++n) {
        int kind = random.Between(0, 9);
        double a = kind < 5 ? random.Between(4, 10) : kind < 9 ? random.Between(11, 24) : random.Between(25, 40);
        bool round = random.Between(0, 1) == 0;
        for (int attempt = 0; attempt < 200; ++attempt) {
            double x = random.Between(int(a) + 3, kWidth - int(a) - 3);
            double y = random.Between(int(a) + 3, kHeight - int(a) - 3);
            Particle p = MakeParticle(random, x, y, a, round);
            if (Free(placed, p, 5)) {
                placed.push_back(p);
                break;
            }
        }
    }
    return placed;
}

// Smooth and uneven: a gradient, a few broad soft patches and the lens's vignetting, about 40-130.
std::vector<double> Background(Random& random)
{
    struct Patch { double x, y, radius, amount; };
    std::vector<Patch> patches;
    for (int i = 0; i < 5; ++i)
        patches.push_back({double(random.Between(0, kWidth)), double(random.Between(0, kHeight)),
                           double(random.Between(250, 550)), double(random.Between(-14, 14))});
    std::vector<double> values(size_t(kWidth) * kHeight);
    const double cx = kWidth / 2.0, cy = kHeight / 2.0, corner2 = cx * cx + cy * cy;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            double v = 88 + 26.0 * x / kWidth + 12.0 * y / kHeight;
            for (const Patch& p : patches) {
                double d2 = ((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y)) / (p.radius * p.radius);
                if (d2 < 1) v += p.amount * (1 - d2) * (1 - d2);
            }
            double r2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / corner2;
            values[size_t(y) * kWidth + x] = v * (1 - 0.5 * r2);
        }
    }
    return values;
}

void DrawParticle(const Particle& p, std::vector<double>& image)
{
    int x0 = std::max(0, int(p.cx - p.a - 2)), x1 = std::min(kWidth - 1, int(p.cx + p.a + 2));
    int y0 = std::max(0, int(p.cy - p.a - 2)), y1 = std::min(kHeight - 1, int(p.cy + p.a + 2));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int inside = 0;
            double bright = 0;
            for (int sy = 0; sy < kSubsamples; ++sy) {
                for (int sx = 0; sx < kSubsamples; ++sx) {
                    double q2 = EllipseQ2(p, x + (sx + 0.5) / kSubsamples, y + (sy + 0.5) / kSubsamples);
                    if (q2 <= 1) {
                        ++inside;
                        bright += p.level + 10 * (1 - q2);
                    }
                }
            }
            if (!inside) continue;
            double& v = image[size_t(y) * kWidth + x];
            double cover = double(inside) / (kSubsamples * kSubsamples);
            v = v * (1 - cover) + (bright / inside) * cover;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string out = argc > 1 ? argv[1] : "particles.png";
    Random random(20240607);
    std::vector<double> image = Background(random);
    for (const Particle& p : PlaceParticles(random)) DrawParticle(p, image);

    const int stride = (kWidth * 24 + 31) / 32 * 4;
    std::vector<uint8_t> dib(40 + size_t(stride) * kHeight, 0);
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) dib[at + i] = uint8_t(v >> (8 * i)); };
    put32(0, 40);
    put32(4, kWidth);
    put32(8, kHeight);
    dib[12] = 1;
    dib[14] = 24;
    put32(24, kPelsPerMeter);
    put32(28, kPelsPerMeter);
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = dib.data() + 40 + size_t(kHeight - 1 - y) * stride;
        for (int x = 0; x < kWidth; ++x) {
            // Mild noise: the sum of three uniform integers in -2..2.
            int noise = random.Between(-2, 2) + random.Between(-2, 2) + random.Between(-2, 2);
            int v = int(std::floor(image[size_t(y) * kWidth + x] + 0.5)) + noise;
            uint8_t gray = uint8_t(std::clamp(v, 0, 255));
            std::memset(row + 3 * x, gray, 3);
        }
    }

    // PNG at the strongest compression: options bytes 0-3 in record bytes 4-7.
    uint8_t record[kImageLibRecordSize] = {};
    record[0] = uint8_t(kImageLibPng);
    record[4] = 9;
    std::u16string path(out.begin(), out.end());   // the tool takes plain ASCII paths
    if (!ImageLib_Save(path.c_str(), dib.data(), record)) {
        std::string reason;
        for (size_t i = kImageLibFailureOffset; i + 1 < kImageLibRecordSize && (record[i] | record[i + 1]); i += 2)
            reason += char(record[i]);
        std::fprintf(stderr, "dimen-make-sample: %s: %s\n", out.c_str(), reason.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
