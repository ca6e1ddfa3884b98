// SPDX-License-Identifier: MIT
// The view's paint with the object overlay on: a 12000 × 9000 24-bit image with 20,000
// objects in a 1920 × 1080 client area, at the smallest, the actual and the largest zoom.
// The overlay's cost should follow what is in view, never the number of objects; building
// its index (once per object list) is measured apart.
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "segmentation/Segment.h"
#include "document/MeasurementDocument.h"
#include "view/ObjectHighlight.h"
#include "view/ObjectOverlay.h"
#include "view/ViewPainter.h"
#include "ui/BenchWindow.h"

namespace {

constexpr int kWidth = kBenchImageW;
constexpr int kHeight = kBenchImageH;
constexpr int kClientW = kBenchClientW;
constexpr int kClientH = kBenchClientH;
constexpr int kColumns = 160;  // 160 × 125 cells of 75 × 72 pixels, one disc each
constexpr int kRows = 125;

QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// The document is built once for the whole program: a dark gradient (gray below 180) with
// 20,000 white discs of radius 6 to 30, segmented with the default gray window.
MeasurementDocument& Scene()
{
    static std::unique_ptr<MeasurementDocument> document = [] {
        ImageBlock b = NewBenchBlock();
        for (int row = 0; row < kHeight; ++row) {
            uint8_t* line = BenchRow(b, row);
            for (int x = 0; x < kWidth; ++x) {
                line[3 * x] = static_cast<uint8_t>(x & 0x7F);
                line[3 * x + 1] = static_cast<uint8_t>(row & 0x7F);
                line[3 * x + 2] = static_cast<uint8_t>((x ^ row) & 0x7F);
            }
        }
        const int cellW = kWidth / kColumns, cellH = kHeight / kRows;
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kColumns; ++i) {
                const int r = 6 + (i * 7 + j * 13) % 25;
                const int cx = i * cellW + cellW / 2, cy = j * cellH + cellH / 2;
                for (int dy = -r; dy <= r; ++dy) {
                    uint8_t* line = BenchRow(b, cy + dy);
                    const int half = static_cast<int>(std::sqrt(double(r * r - dy * dy)));
                    for (int dx = -half; dx <= half; ++dx) {
                        uint8_t* p = line + 3 * (cx + dx);
                        p[0] = p[1] = p[2] = 255;
                    }
                }
            }
        auto doc = std::make_unique<MeasurementDocument>(UniqueImageBlock(b));
        Segment(doc->objectSet, *doc->Descriptor());
        doc->ObjectsSegmented();
        return doc;
    }();
    return *document;
}

const ObjectOverlayIndex& Index()
{
    static const ObjectOverlayIndex index(Scene().objectSet, kWidth, kHeight);
    return index;
}

// As the view paints: the image, the overlay's outlines and numbers, one highlighted object.
void PaintWithObjectsAt(benchmark::State& state, int n, int d)
{
    App();
    const MeasurementDocument& document = Scene();
    const ObjectOverlayIndex& index = Index();
    const Viewport v = BenchViewAt(n, d);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    const NumberStamps numbers(font, QColor(255, 255, 0), QColor(0, 0, 0));
    const CRally& highlighted = document.objectSet.objects[document.objectSet.objects.size() / 2];
    QImage window(kClientW, kClientH, QImage::Format_RGB32);
    const auto draw = [&](QPainter& p, int32_t zn, int32_t zd) {
        DrawObjectOverlay(p, index, zn, zd, QColor(255, 255, 0), numbers);
        DrawOutlineCells(p, highlighted, kWidth, kHeight, zn, zd, QColor(255, 0, 255), 3);
    };
    for (auto _ : state) {
        QPainter p(&window);
        PaintView(p, window.rect(), v, document.Block(), QColor(0xF0, 0xF0, 0xF0), draw);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["objects"] = static_cast<double>(document.objectSet.objects.size());
}

void BM_ViewPaintWithObjects_Twentieth(benchmark::State& s) { PaintWithObjectsAt(s, 1, 20); }
void BM_ViewPaintWithObjects_ActualSize(benchmark::State& s) { PaintWithObjectsAt(s, 1, 1); }
void BM_ViewPaintWithObjects_Sixteenfold(benchmark::State& s) { PaintWithObjectsAt(s, 16, 1); }

// Once per object list, at the first paint that shows it.
void BM_ObjectOverlayIndex_Build(benchmark::State& state)
{
    const MeasurementDocument& document = Scene();
    size_t bytes = 0;
    for (auto _ : state) {
        const ObjectOverlayIndex index(document.objectSet, kWidth, kHeight);
        bytes = index.MemoryBytes();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

BENCHMARK(BM_ViewPaintWithObjects_Twentieth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPaintWithObjects_ActualSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPaintWithObjects_Sixteenfold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectOverlayIndex_Build)->Unit(benchmark::kMillisecond);
