// SPDX-License-Identifier: MIT
// One paint of the view: a 12000 × 9000 24-bit image in a 1920 × 1080 client area, at the
// smallest, the actual and the largest zoom. The cost should follow the visible area.
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include "view/PaintDib.h"
#include "view/ViewPainter.h"
#include "ui/BenchWindow.h"

namespace {

constexpr int kWidth = kBenchImageW;
constexpr int kHeight = kBenchImageH;
constexpr int kClientW = kBenchClientW;
constexpr int kClientH = kBenchClientH;

// The block is built once for the whole program: 324 MB of gradient.
ImageBlock& LargeBlock()
{
    static ImageBlock block = [] {
        ImageBlock b = NewBenchBlock();
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = BenchRow(b, y);
            for (int x = 0; x < kWidth; ++x) {
                row[3 * x] = static_cast<uint8_t>(x);
                row[3 * x + 1] = static_cast<uint8_t>(y);
                row[3 * x + 2] = static_cast<uint8_t>((x ^ y) >> 4);
            }
        }
        return b;
    }();
    return block;
}

void PaintAt(benchmark::State& state, int n, int d)
{
    const ImageBlock& block = LargeBlock();
    const Viewport v = BenchViewAt(n, d);
    QImage window(kClientW, kClientH, QImage::Format_RGB32);
    QSize offscreen;
    for (auto _ : state) {
        QPainter p(&window);
        offscreen = PaintView(p, window.rect(), v, block, QColor(0xF0, 0xF0, 0xF0), nullptr);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["offscreen_px"] = static_cast<double>(offscreen.width()) * offscreen.height();
}

void BM_ViewPaint_Twentieth(benchmark::State& s) { PaintAt(s, 1, 20); }
void BM_ViewPaint_ActualSize(benchmark::State& s) { PaintAt(s, 1, 1); }
void BM_ViewPaint_Sixteenfold(benchmark::State& s) { PaintAt(s, 16, 1); }

// For comparison: the same 1/20 stretch through QPainter's own drawing (the printer's path),
// forced by a target format that is not sampled directly.
void BM_PaintDib_QPainterPath_Twentieth(benchmark::State& state)
{
    const ImageBlock& block = LargeBlock();
    QImage target(kWidth / 20, kHeight / 20, QImage::Format_RGB888);
    for (auto _ : state) {
        QPainter p(&target);
        benchmark::DoNotOptimize(PaintDib(block, p, target.rect(), QRect(0, 0, kWidth, kHeight)));
    }
}

}  // namespace

BENCHMARK(BM_ViewPaint_Twentieth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPaint_ActualSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPaint_Sixteenfold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintDib_QPainterPath_Twentieth)->Unit(benchmark::kMillisecond);
