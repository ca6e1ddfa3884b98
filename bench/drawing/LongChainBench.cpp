// SPDX-License-Identifier: MIT
// Drawing long centre-distance chains: the export's render, the printed page into a PDF and
// the view's paint at Best Fit and at 1 : 1, for chains of 1,000 to 1,000,000 clicks over
// the 128 discs of a 512 × 256 image, and for one chain through 62,500 discs, each once.
// The cost per element should stay a small constant, and the view's paint should follow
// what it shows.
#include "LongChains.h"

#include "dimension/DrawDimensions.h"
#include "files/Render.h"
#include "shared/DibHeader.h"
#include "print/PrintPage.h"
#include "view/ViewPainter.h"
#include "view/ViewStyle.h"

#include <QtCore/QBuffer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

namespace {

QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

ViewSettings Settings()
{
    ViewSettings s;
    s.labelFont.height = -12;
    s.labelFont.weight = 400;
    s.labelFont.SetFaceName(u"DejaVu Sans");
    s.headerFont = s.bodyFont = s.footerFont = s.labelFont;
    s.header = u"Long chain";
    return s;
}

const DiscGrid kSmallGrid;  // 16 × 8 discs, 512 × 256 pixels

const ImageBlock& SmallImage()
{
    static const ImageBlock block = DiscGridBlock(kSmallGrid);
    return block;
}

const DimensionModel& Revisiting(size_t clicks)
{
    static std::map<size_t, DimensionModel> models;
    DimensionModel& m = models[clicks];
    if (m.chains.empty()) m.chains.push_back(RevisitingChain(kSmallGrid, clicks));
    return m;
}

void SetElements(benchmark::State& state, size_t elements)
{
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["per_element"] = benchmark::Counter(static_cast<double>(elements) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RenderLongChain(benchmark::State& state)
{
    App();
    const ViewSettings settings = Settings();
    const DimensionModel& model = Revisiting(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        ImageBlock rendered = RenderMeasurement(SmallImage(), settings, model, kSmallGrid.Height());
        benchmark::DoNotOptimize(rendered.data);
        std::free(rendered.data);
    }
    SetElements(state, model.chains[0].size());
}

void BM_PrintLongChain(benchmark::State& state)
{
    App();
    const ViewSettings settings = Settings();
    const DimensionModel& model = Revisiting(static_cast<size_t>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            writer.setResolution(1200);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            PrintInputs in;
            in.viewBlock = SmallImage();
            in.settings = &settings;
            in.dimensions = &model;
            in.imageHeight = kSmallGrid.Height();
            in.page = QRect(0, 0, writer.width(), writer.height());
            in.px = in.py = 1200;
            in.timeFormat = u"";
            PrintPage(painter, in);
        }
        bytes = static_cast<size_t>(pdf.size());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
    SetElements(state, model.chains[0].size());
}

// One repaint of a 1280 × 800 client area showing the image at `zoom` (0: Best Fit).
// `place`: labels moved apart (the default) or each at its described place.
void PaintViewOnce(benchmark::State& state, const ImageBlock& block, int32_t width, int32_t height,
                   const DimensionModel& model, int32_t zoomNum, int32_t zoomDen, bool place)
{
    App();
    ViewSettings settings = Settings();
    settings.placeLabels = place ? 1 : 0;
    const DimensionStyle style = StyleOfSettings(settings);
    Viewport v;
    v.SetImageSize(width, height);
    v.SetClientSize(1280, 800);
    if (zoomNum == 0) v.BestFit();
    else v.SetZoom(zoomNum, zoomDen);
    const ViewSize range = v.ScrollRange();
    v.SetScrollPosition(std::max(0, (range.width - 1280) / 2), std::max(0, (range.height - 800) / 2));
    QImage window(1280, 800, QImage::Format_RGB32);
    const auto draw = [&](QPainter& p, int32_t n, int32_t d) {
        DrawDimensions(p, model, style, height, 0, n, d, false, 96, 96);
    };
    for (auto _ : state) {
        QPainter p(&window);
        PaintView(p, window.rect(), v, block, QColor(0xF0, 0xF0, 0xF0), draw);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["zoom_percent"] = 100.0 * v.ZoomNum() / v.ZoomDen();
    SetElements(state, model.chains[0].size());
}

void BM_ViewPaintLongChain_BestFit(benchmark::State& state)
{
    PaintViewOnce(state, SmallImage(), kSmallGrid.Width(), kSmallGrid.Height(),
                  Revisiting(static_cast<size_t>(state.range(0))), 0, 1, state.range(1) != 0);
}

// 250 × 250 discs, 8000 × 8000 pixels: a chain whose every element is different.
const DiscGrid kLargeGrid{250, 250, 32};

const DimensionModel& Serpentine()
{
    static const DimensionModel model = [] {
        DimensionModel m;
        m.chains.push_back(SerpentineChain(kLargeGrid));
        return m;
    }();
    return model;
}

// A black block of the large grid's size: the paint stretches it like any image.
const ImageBlock& LargeImage()
{
    static const ImageBlock block = [] {
        DibHeader h;
        h.width = kLargeGrid.Width();
        h.height = kLargeGrid.Height();
        h.planes = 1;
        h.bitCount = 24;
        ImageBlock b;
        b.length = DibHeader::kSize + static_cast<size_t>(DibStride(24, h.width)) * static_cast<size_t>(h.height);
        b.data = static_cast<uint8_t*>(std::calloc(1, b.length));
        h.Write(b.data);
        return b;
    }();
    return block;
}

void BM_ViewPaintSerpentine_BestFit(benchmark::State& state)
{
    PaintViewOnce(state, LargeImage(), kLargeGrid.Width(), kLargeGrid.Height(), Serpentine(), 0, 1,
                  state.range(0) != 0);
}

void BM_ViewPaintSerpentine_ActualSize(benchmark::State& state)
{
    PaintViewOnce(state, LargeImage(), kLargeGrid.Width(), kLargeGrid.Height(), Serpentine(), 1, 1,
                  state.range(0) != 0);
}

}  // namespace

BENCHMARK(BM_RenderLongChain)->Arg(1000)->Arg(131000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintLongChain)->Arg(1000)->Arg(131000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// The second argument (the only one of the serpentine's): label placement on (1) or off (0).
BENCHMARK(BM_ViewPaintLongChain_BestFit)->ArgsProduct({{1000, 131000, 1000000}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPaintSerpentine_BestFit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPaintSerpentine_ActualSize)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
