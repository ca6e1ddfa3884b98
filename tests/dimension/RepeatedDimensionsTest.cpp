// SPDX-License-Identifier: MIT
// The drawing draws each primitive once and only what reaches the painted area: for chains
// that come back to the same objects again and again, and for any part of the picture, the
// pixels stay those of drawing every element in turn, and the work stays bounded.
#include "dimension/DrawDimensions.h"

#include <gtest/gtest.h>

#include "common/MulDiv.h"
#include "common/QtConvert.h"
#include "dimension/Measurements.h"
#include "dimension/TangentSearch.h"
#include "support/QtApplication.h"

// Qt
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] const bool g_qt = UseQtApplication();

constexpr int32_t kHeight = 200;

DimensionStyle Style(bool halo)
{
    DimensionStyle style;
    style.dimensionColour = MakeColorRef(255, 0, 0);
    style.numberColour = MakeColorRef(0, 160, 0);
    style.labelFont.height = -11;
    style.labelFont.weight = 400;
    style.labelFont.SetFaceName(u"DejaVu Sans");
    style.tangentDisplay = 2;
    style.labelHalo = halo;
    return style;
}

// Every element drawn in turn, as the lists are described: the reference the drawing must meet.
class EveryElement {
public:
    EveryElement(QPainter& p, const DimensionStyle& style, int32_t n, int32_t d) : p_(p), style_(style), n_(n), d_(d)
    {
        QPen pen(ToQColor(style.dimensionColour));
        pen.setWidth(1);
        dimensionPen_ = pen;
        pen.setColor(ToQColor(style.numberColour));
        numberPen_ = pen;
        p_.setPen(dimensionPen_);
        p_.setFont(LabelQFont(style.labelFont));
        p_.setBrush(Qt::NoBrush);
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setRenderHint(QPainter::TextAntialiasing, false);
    }

    void Draw(const DimensionModel& model)
    {
        for (const TangentRecord& r : model.tangents)
            if (TangentShown(r, style_.tangentDisplay)) Tangent(r);
        for (const Chain& chain : model.chains) ChainOf(chain);
    }

private:
    int S(int32_t v) const { return MulDiv(v, n_, d_); }
    double E(int32_t v) const { return static_cast<double>(n_) * v / d_; }
    int Y(int32_t row) const { return kHeight - 1 - row; }
    void Circle(int32_t x, int32_t y)
    {
        p_.drawEllipse(QRect(S(x - 2), S(y - 2), S(x + 2) - S(x - 2), S(y + 2) - S(y - 2)));
    }
    void Text(int x, int y, const std::string& text, bool centred)
    {
        const QString s = QString::fromStdString(text);
        const QFontMetrics m = p_.fontMetrics();
        DrawLabelText(p_, QPoint(centred ? x - m.horizontalAdvance(s) / 2 : x, y - m.descent()), s, style_, 1);
        p_.setPen(dimensionPen_);
    }
    void Tangent(const TangentRecord& r)
    {
        Circle(r.firstCentreX, Y(r.firstCentreRow));
        Circle(r.secondCentreX, Y(r.secondCentreRow));
        const int px = r.firstTouchX, py = Y(r.firstTouchRow), qx = r.secondTouchX, qy = Y(r.secondTouchRow);
        p_.drawLine(S(px), S(py), S(qx), S(qy));
        const double mx = (E(px) + E(qx)) * 0.5, my = (E(py) + E(qy)) * 0.5;
        p_.setPen(numberPen_);
        p_.drawLine(int(mx), int(my), int(mx) + 10, int(my - 10.0));
        p_.setPen(dimensionPen_);
        Text(int(mx) + 10, int(my - 10.0), LengthLabel(PixelDistance(px, py, qx, qy), 0, 0), false);
    }
    void ChainOf(const Chain& c)
    {
        if (c.empty()) return;
        for (size_t k = 0; k + 1 < c.size(); ++k) {
            const ChainElement &a = c[k], &b = c[k + 1];
            Circle(a.centreX, a.centreY);
            p_.drawLine(S(a.centreX), S(a.centreY), S(b.centreX), S(b.centreY));
            Text(int((E(a.centreX) + E(b.centreX)) * 0.5), int((E(a.centreY) + E(b.centreY)) * 0.5),
                 LengthLabel(PixelDistance(a.centreX, a.centreY, b.centreX, b.centreY), 0, 0), true);
        }
        Circle(c.back().centreX, c.back().centreY);
        for (size_t k = 0; k + 2 < c.size(); ++k) {
            const ChainElement &a = c[k], &b = c[k + 1], &cc = c[k + 2];
            const AngleArc arc = ComputeAngleArc(a.centreX, a.centreY, b.centreX, b.centreY, cc.centreX, cc.centreY);
            const int bx = S(b.centreX), by = S(b.centreY);
            QPainterPath path;
            path.moveTo(bx, by);
            path.arcTo(QRectF(bx - 10.0, by - 10.0, 20.0, 20.0), arc.start, arc.sweep);
            p_.drawPath(path);
            p_.drawLine(bx, by, bx + 6, by + 6);
            Text(bx + 6, by + 6, AngleLabel(arc.value), false);
        }
    }

    QPainter& p_;
    const DimensionStyle& style_;
    int32_t n_, d_;
    QPen dimensionPen_, numberPen_;
};

QImage Canvas(QSize size = {400, 400})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 40, 40));
    return image;
}

QImage Drawn(const DimensionModel& model, const DimensionStyle& style, int32_t n, int32_t d)
{
    QImage image = Canvas();
    QPainter p(&image);
    DrawDimensions(p, model, style, kHeight, 0, n, d, false, 96, 96);
    return image;
}

QImage Reference(const DimensionModel& model, const DimensionStyle& style, int32_t n, int32_t d)
{
    QImage image = Canvas();
    QPainter p(&image);
    EveryElement(p, style, n, d).Draw(model);
    return image;
}

// Clicks on `points` in a fixed pseudo-random order, never the same twice in a row.
Chain Revisiting(const std::vector<QPoint>& points, size_t clicks, uint32_t seed)
{
    Chain chain;
    size_t previous = points.size();
    while (chain.size() < clicks) {
        seed = seed * 1664525u + 1013904223u;
        const size_t k = (seed >> 8) % points.size();
        if (k == previous) continue;
        previous = k;
        chain.push_back({points[k].x(), points[k].y(), points[k].x(), points[k].y()});
    }
    return chain;
}

const std::vector<QPoint> kCentres = {{30, 40}, {120, 50}, {80, 130}, {160, 150}, {40, 170}};

TangentRecord TangentBetween(QPoint p, QPoint q, int32_t outer)
{
    TangentRecord r;
    r.firstCentreX = p.x();
    r.firstCentreRow = kHeight - 1 - p.y();
    r.secondCentreX = q.x();
    r.secondCentreRow = kHeight - 1 - q.y();
    r.firstTouchX = p.x() + 3;
    r.firstTouchRow = kHeight - 1 - (p.y() - 5);
    r.secondTouchX = q.x() + 3;
    r.secondTouchRow = kHeight - 1 - (q.y() - 5);
    r.outer = outer;
    return r;
}

struct RepeatCase {
    const char* name;
    size_t clicks;
    int32_t n, d;
    bool halo;
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
class RepeatedElements : public testing::TestWithParam<RepeatCase> {};

// Few enough clicks that no point gathers more than a few different labels.
TEST_P(RepeatedElements, DrawTheSamePixelsAsEveryElementInTurn)
{
    const RepeatCase& c = GetParam();
    DimensionModel model;
    model.chains = {Revisiting(kCentres, c.clicks, 7), Revisiting({{30, 40}, {120, 50}, {80, 130}}, 9, 3)};
    model.tangents = {TangentBetween({30, 40}, {120, 50}, 1), TangentBetween({30, 40}, {120, 50}, 1),
                      TangentBetween({80, 130}, {160, 150}, 0)};
    const DimensionStyle style = Style(c.halo);
    EXPECT_EQ(Drawn(model, style, c.n, c.d), Reference(model, style, c.n, c.d));
}

INSTANTIATE_TEST_SUITE_P(Chains, RepeatedElements,
                         testing::Values(RepeatCase{"ShortChainAtOne", 6, 1, 1, true},
                                         RepeatCase{"RevisitingAtOne", 40, 1, 1, true},
                                         RepeatCase{"RevisitingWithoutHalo", 40, 1, 1, false},
                                         RepeatCase{"RevisitingAtTwo", 40, 2, 1, true},
                                         RepeatCase{"RevisitingAtAThird", 40, 1, 3, true},
                                         RepeatCase{"RevisitingAtSevenFifths", 25, 7, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The view paints a part of the picture into a smaller image, moved: that part holds the
// pixels that drawing every element there gives, though what lies outside it is not drawn.
TEST(RepeatedDimensions, APartOfThePictureMatchesThatPartOfTheWhole)
{
    DimensionModel model;
    model.chains = {Revisiting(kCentres, 60, 11)};
    const DimensionStyle style = Style(true);
    const QImage whole = Drawn(model, style, 2, 1);
    for (const QRect part : {QRect(0, 0, 120, 90), QRect(150, 200, 97, 61), QRect(300, 250, 100, 150)}) {
        QImage image = Canvas(part.size());
        {
            QPainter p(&image);
            p.translate(-part.topLeft());
            DrawDimensions(p, model, style, kHeight, 0, 2, 1, false, 96, 96);
        }
        // Every element drawn into the same image: lines that leave an image are cut where
        // it ends, so this, not the crop of the whole, is what the part must hold.
        QImage reference = Canvas(part.size());
        {
            QPainter p(&reference);
            p.translate(-part.topLeft());
            EveryElement(p, style, 2, 1).Draw(model);
        }
        EXPECT_EQ(image, reference) << part.x() << "," << part.y();
        EXPECT_NE(image, Canvas(part.size())) << "the part shows dimensions";
    }
    // A clip shows its part of the picture and leaves the rest.
    QImage clipped = Canvas();
    {
        QPainter p(&clipped);
        p.setClipRect(QRect(100, 100, 150, 120));
        DrawDimensions(p, model, style, kHeight, 0, 2, 1, false, 96, 96);
    }
    EXPECT_EQ(clipped.copy(100, 100, 150, 120), whole.copy(100, 100, 150, 120));
    EXPECT_EQ(clipped.copy(0, 0, 400, 100), Canvas().copy(0, 0, 400, 100));
}

// A paint device that counts what is drawn on it: lines, paths, ellipses and texts.
class CountingEngine : public QPaintEngine {
public:
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++images; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++images; }
    void drawLines(const QLineF*, int count) override { lines += count; }
    void drawLines(const QLine*, int count) override { lines += count; }
    void drawPath(const QPainterPath&) override { ++paths; }
    void drawEllipse(const QRectF&) override { ++ellipses; }
    void drawEllipse(const QRect&) override { ++ellipses; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++paths; }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
    Type type() const override { return QPaintEngine::User; }
    int lines = 0, paths = 0, ellipses = 0, texts = 0, images = 0;
};

class CountingDevice : public QPaintDevice {
public:
    explicit CountingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 1;
        }
    }
    mutable CountingEngine engine;

private:
    QSize size_;
};

// A session of 100,000 clicks over six objects draws each different segment, circle and
// segment label once; of the 25 different angles at each object, the last 16.
TEST(RepeatedDimensions, AHundredThousandClicksOverSixObjectsDrawLittle)
{
    std::vector<QPoint> centres = kCentres;
    centres.push_back({180, 30});
    DimensionModel model;
    model.chains = {Revisiting(centres, 100000, 5)};
    CountingDevice device(QSize(400, 400));
    {
        QPainter p(&device);
        DrawDimensions(p, model, Style(false), kHeight, 0, 1, 1, false, 96, 96);
    }
    const int points = static_cast<int>(centres.size());
    const int segments = points * (points - 1);  // each pair of objects, both ways
    EXPECT_EQ(device.engine.ellipses, points);
    // Segments and one angle leader per object; a label per pair and 16 angle labels per object.
    EXPECT_EQ(device.engine.lines, segments + points);
    EXPECT_EQ(device.engine.texts, segments / 2 + 16 * points);
    EXPECT_EQ(device.engine.paths, 16 * points);
    EXPECT_EQ(device.engine.images, 0);
}

// Scrolled far from the dimensions, nothing of them is drawn at all.
TEST(RepeatedDimensions, DimensionsOutsideThePaintedAreaDrawNothing)
{
    DimensionModel model;
    model.chains = {Revisiting(kCentres, 2000, 9)};
    model.tangents = {TangentBetween({30, 40}, {120, 50}, 1)};
    CountingDevice device(QSize(300, 200));
    {
        QPainter p(&device);
        p.translate(-5000, -3000);  // the part of an image at 4 : 1 around (1250, 750)
        DrawDimensions(p, model, Style(true), kHeight, 0, 4, 1, false, 96, 96);
    }
    EXPECT_EQ(device.engine.lines + device.engine.paths + device.engine.ellipses + device.engine.texts, 0);
}

}  // namespace
