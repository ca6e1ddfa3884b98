// SPDX-License-Identifier: MIT
#include "dimension/DrawDimensions.h"

#include "common/MulDiv.h"
#include "common/QtConvert.h"
#include "dimension/Measurements.h"
#include "dimension/TangentSearch.h"

// Qt
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr int kTangentLeader = 10;
constexpr int kAngleLeader = 6;
constexpr double kArcRadius = 10.0;
// A device thousands of times finer than the screen still gets lines it can draw.
constexpr int kWidestLine = 64;

// Widths are in the painter's units, which every caller keeps at the device's
// pixels (it only moves the origin). Not cosmetic: a preview that shows the
// printer's page scaled down shows its lines scaled with it.
QPen SolidPen(ColorRef colour, int width)
{
    QPen pen(ToQColor(colour));
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(width);
    pen.setCosmetic(false);
    return pen;
}

// Truncation towards zero, kept inside int so a wild scale can't overflow.
int Trunc(double v)
{
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

class DimensionPainter {
public:
    // `lineWidth`: of every pen and of the label halo, in the painter's units.
    DimensionPainter(QPainter& painter, const DimensionStyle& style, int32_t imageHeight, int32_t xPelsPerMeter,
                     int32_t numerator, int32_t denominator, int lineWidth)
        : p_(painter), style_(style), height_(imageHeight), resolution_(xPelsPerMeter), num_(numerator),
          den_(denominator), haloWidth_(style.labelHalo ? lineWidth : 0),
          dimensionPen_(SolidPen(style.dimensionColour, lineWidth)), numberPen_(SolidPen(style.numberColour, lineWidth))
    {
    }

    // Dimension pen, label font, hollow brush, transparent background, no smoothing.
    void Begin(const QFont& font)
    {
        p_.setPen(dimensionPen_);
        p_.setFont(font);
        p_.setBrush(Qt::NoBrush);
        p_.setBackgroundMode(Qt::TransparentMode);
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setRenderHint(QPainter::TextAntialiasing, false);
    }

    void Tangent(const TangentRecord& r)
    {
        Circle(r.firstCentreX, ImageY(r.firstCentreRow));
        Circle(r.secondCentreX, ImageY(r.secondCentreRow));
        const int32_t px = r.firstTouchX;
        const int32_t py = ImageY(r.firstTouchRow);
        const int32_t qx = r.secondTouchX;
        const int32_t qy = ImageY(r.secondTouchRow);
        p_.drawLine(Scaled(px), Scaled(py), Scaled(qx), Scaled(qy));
        const std::string label = LengthLabel(PixelDistance(px, py, qx, qy), resolution_, style_.unitChoice);

        // The leader runs up and to the right from the segment's midpoint.
        const double mx = (ScaledExact(px) + ScaledExact(qx)) * 0.5;
        const double my = (ScaledExact(py) + ScaledExact(qy)) * 0.5;
        const int endX = Trunc(mx) + kTangentLeader;
        const int endY = Trunc(my - 10.0);
        p_.setPen(numberPen_);
        p_.drawLine(Trunc(mx), Trunc(my), endX, endY);
        p_.setPen(dimensionPen_);
        TextBottomLeft(endX, endY, label);
    }

    void ChainSegmentsAndAngles(const Chain& chain)
    {
        if (chain.empty()) return;
        for (size_t k = 0; k + 1 < chain.size(); ++k) {
            const ChainElement& a = chain[k];
            const ChainElement& b = chain[k + 1];
            Circle(a.centreX, a.centreY);
            p_.drawLine(Scaled(a.centreX), Scaled(a.centreY), Scaled(b.centreX), Scaled(b.centreY));
            const std::string label =
                LengthLabel(PixelDistance(a.centreX, a.centreY, b.centreX, b.centreY), resolution_, style_.unitChoice);
            TextBottomCentre(Trunc((ScaledExact(a.centreX) + ScaledExact(b.centreX)) * 0.5),
                             Trunc((ScaledExact(a.centreY) + ScaledExact(b.centreY)) * 0.5), label);
        }
        Circle(chain.back().centreX, chain.back().centreY);
        for (size_t k = 0; k + 2 < chain.size(); ++k) Angle(chain[k], chain[k + 1], chain[k + 2]);
    }

private:
    int32_t ImageY(int32_t row) const { return static_cast<int32_t>(static_cast<int64_t>(height_) - 1 - row); }
    int Scaled(int32_t v) const { return MulDiv(v, num_, den_); }
    double ScaledExact(int32_t v) const { return static_cast<double>(num_) * v / den_; }

    void Circle(int32_t x, int32_t y)
    {
        const int left = Scaled(x - 2);
        const int top = Scaled(y - 2);
        p_.drawEllipse(QRect(left, top, Scaled(x + 2) - left, Scaled(y + 2) - top));
    }

    void Angle(const ChainElement& a, const ChainElement& b, const ChainElement& c)
    {
        const AngleArc arc = ComputeAngleArc(a.centreX, a.centreY, b.centreX, b.centreY, c.centreX, c.centreY);
        const int bx = Scaled(b.centreX);
        const int by = Scaled(b.centreY);
        // The arc's leading line runs from B to the arc's start, along BA or BC.
        QPainterPath path;
        path.moveTo(bx, by);
        path.arcTo(QRectF(bx - kArcRadius, by - kArcRadius, 2 * kArcRadius, 2 * kArcRadius), arc.start, arc.sweep);
        p_.drawPath(path);
        p_.drawLine(bx, by, bx + kAngleLeader, by + kAngleLeader);
        TextBottomLeft(bx + kAngleLeader, by + kAngleLeader, AngleLabel(arc.value));
    }

    // Labels: the text cell's bottom edge at y, so the baseline sits a descent above it.
    void TextBottomLeft(int x, int y, const std::string& text)
    {
        Label(QPoint(x, y - p_.fontMetrics().descent()), QString::fromStdString(text));
    }
    void TextBottomCentre(int x, int y, const std::string& text)
    {
        const QString s = QString::fromStdString(text);
        const QFontMetrics metrics = p_.fontMetrics();
        Label(QPoint(x - metrics.horizontalAdvance(s) / 2, y - metrics.descent()), s);
    }

    void Label(QPoint baseline, const QString& text)
    {
        DrawLabelText(p_, baseline, text, style_, haloWidth_);
        p_.setPen(dimensionPen_);
    }

    QPainter& p_;
    const DimensionStyle& style_;
    int32_t height_;
    int32_t resolution_;
    int32_t num_;
    int32_t den_;
    int haloWidth_;
    QPen dimensionPen_;
    QPen numberPen_;
};

}  // namespace

// The halo is the same text drawn around the label's place in the halo colour (the
// same glyphs as the label's, on every device), then the label on top.
void DrawLabelText(QPainter& painter, QPoint baseline, const QString& text, const DimensionStyle& style, int haloWidth)
{
    if (style.labelHalo && haloWidth > 0) {
        painter.setPen(SolidPen(HaloColour(style.numberColour), haloWidth));
        // Eight neighbours close the ring one pixel wide; wider rings take
        // sixteen directions, so no gap opens between them.
        const int directions = haloWidth == 1 ? 8 : 16;
        for (int k = 0; k < directions; ++k) {
            const double angle = 2.0 * M_PI * k / directions;
            const double r = haloWidth * (directions == 8 && k % 2 ? M_SQRT2 : 1.0);
            painter.drawText(baseline + QPoint(static_cast<int>(std::lround(r * std::cos(angle))),
                                               static_cast<int>(std::lround(r * std::sin(angle)))),
                             text);
        }
    }
    painter.setPen(SolidPen(style.numberColour, haloWidth > 0 ? haloWidth : 1));
    painter.drawText(baseline, text);
}

QFont LabelQFont(const LogFontW& font)
{
    QFont q = ToQFont(font);
    q.setStyleStrategy(QFont::NoAntialias);
    return q;
}

ColorRef HaloColour(ColorRef numberColour)
{
    const QColor c = ToQColor(numberColour);
    // Rec. 601 luma, in whole numbers: 299 R + 587 G + 114 B over 1000.
    const int luma = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
    return luma >= 128 ? MakeColorRef(0, 0, 0) : MakeColorRef(255, 255, 255);
}

void DrawDimensions(QPainter& painter, const DimensionModel& model, const DimensionStyle& style, int32_t imageHeight,
                    int32_t xPelsPerMeter, int32_t numerator, int32_t denominator, bool scaleFont, int deviceDpiY,
                    int screenDpiY)
{
    if (model.tangents.empty() && model.chains.empty()) return;

    LogFontW font = style.labelFont;
    int lineWidth = 1;
    if (scaleFont) {
        font.height = MulDiv(font.height, deviceDpiY, screenDpiY);
        // One screen pixel on paper, as the font; never thinner than one device pixel.
        lineWidth = std::clamp(MulDiv(1, deviceDpiY, screenDpiY), 1, kWidestLine);
    }

    painter.save();
    DimensionPainter draw(painter, style, imageHeight, xPelsPerMeter, numerator, denominator, lineWidth);
    draw.Begin(LabelQFont(font));

    for (const TangentRecord& record : model.tangents) {
        if (TangentShown(record, style.tangentDisplay)) draw.Tangent(record);
    }
    for (const Chain& chain : model.chains) draw.ChainSegmentsAndAngles(chain);
    painter.restore();
}
