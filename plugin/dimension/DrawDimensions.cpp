// SPDX-License-Identifier: MIT
#include "dimension/DrawDimensions.h"

#include "common/MulDiv.h"
#include "common/QtConvert.h"
#include "dimension/LabelPlacement.h"
#include "dimension/LabelStamps.h"
#include "dimension/Measurements.h"
#include "common/PrimitiveCounts.h"
#include "dimension/TangentSearch.h"

// Qt
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

namespace {

constexpr int kTangentLeader = 10;
constexpr int kAngleLeader = 6;
constexpr double kArcRadius = 10.0;
// A device thousands of times finer than the screen still gets lines it can draw.
constexpr int kWidestLine = 64;

// Truncation towards zero, kept inside int so a wild scale can't overflow.
int Trunc(double v)
{
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The primitives of the drawing, in the order in which they are drawn. Each is drawn at most
// once: walking the lists backwards first, the drawing keeps only the last of identical
// primitives (drawn opaque and without smoothing, a later copy covers an earlier one pixel for
// pixel), leaves out what lies outside the painted area, and of the different labels and arcs
// that crowd on one point keeps the last kMostOnOnePoint (what lay under them was a blot). So
// the cost follows what can be seen, not the length of the chains.
//
// A chain element k draws two groups: its segment (the circle around k, the segment to k + 1
// and its label) and the angle at k + 1 (arc, leader, label). A later group with the same key
// draws the same primitives again, so one look-up per group decides for all of them.
enum PrimitiveKind : int32_t {
    kCircle = 1,     // around a centre: the box's corners
    kDimensionLine,  // chain and tangent segments, angle leaders
    kNumberLine,     // tangent leaders
    kTangentLabel,   // bottom-left at the point
    kSegmentLabel,   // bottom-centre at the point
    kArc,            // around the point
    kAngleLabel,     // bottom-left at the point
};

// The keys of the look-ups, beside the kinds above: what decides a primitive's pixels.
enum KeyKind : int32_t {
    kCircleKey = 1,    // the centre in image pixels
    kSegmentGroupKey,  // both ends, in order: circle, segment and label follow
    kAngleGroupKey,    // the vertex and both ends, in order: arc, leader and label follow
    kAngleLeaderKey,   // the vertex
    kSegmentLabelKey,  // both ends, either order: the same text at the same place
    kTangentKey,       // a tangent's primitives: times 16 plus their kind; the rest as drawn
    kCrowdKey,         // a label's or an arc's kind in `a` and its point: counts what piles there
};

// Beyond this many different labels or arcs on one point the earlier ones are left out.
constexpr uint32_t kMostOnOnePoint = 16;

struct Primitive {
    PrimitiveKind kind = kCircle;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // box or line ends; labels and arcs: the point
    int64_t squaredLength = 0;               // length labels: in image pixels²
    const ChainElement* angle = nullptr;     // arcs and angle labels: A (B and C follow)
    const ChainElement* segment = nullptr;   // segment labels: A (B follows)
};

// Which primitive to draw: of tangent record `index` (chain −1) or of chain element `index`.
struct PrimitiveRef {
    int32_t chain = -1;
    uint32_t part = 0;  // tangent: 0 to 4 in drawing order; chain: see ChainPrimitive
    size_t index = 0;
};

int64_t SquaredDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    return dx * dx + dy * dy;
}

PrimitiveKey Key(int32_t kind, int32_t x, int32_t y, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0)
{
    PrimitiveKey k;
    k.kind = kind;
    k.x = x;
    k.y = y;
    k.a = a;
    k.b = b;
    k.c = c;
    k.d = d;
    return k;
}

PrimitiveKey AngleGroupKey(const Chain& chain, size_t k)
{
    const ChainElement& a = chain[k];
    const ChainElement& b = chain[k + 1];
    const ChainElement& c = chain[k + 2];
    return Key(kAngleGroupKey, b.centreX, b.centreY, a.centreX, a.centreY, c.centreX, c.centreY);
}

// The painted area in the painter's coordinates; everything when it can't be told (a
// recording device has no size of its own).
QRect PaintedArea(const QPainter& p)
{
    constexpr int kAll = std::numeric_limits<int>::max() / 4;
    QRect area(-kAll, -kAll, 2 * kAll, 2 * kAll);
    const QPaintDevice* device = p.device();
    if (device && device->devType() != QInternal::Picture && device->width() > 0 && device->height() > 0) {
        bool invertible = false;
        const QTransform toLogical = p.deviceTransform().inverted(&invertible);
        if (invertible) area = toLogical.mapRect(QRectF(0, 0, device->width(), device->height())).toAlignedRect();
    }
    if (p.hasClipping()) area &= p.clipBoundingRect().toAlignedRect();
    return area;
}

class DimensionPainter {
public:
    // `lineWidth`: of every pen and of the label halo, in the painter's units.
    DimensionPainter(QPainter& painter, const DimensionStyle& style, int32_t imageHeight, int32_t xPelsPerMeter,
                     int32_t numerator, int32_t denominator, int lineWidth)
        : p_(painter), style_(style), height_(imageHeight), resolution_(xPelsPerMeter), num_(numerator),
          den_(denominator), lineWidth_(lineWidth), haloWidth_(style.labelHalo ? lineWidth : 0),
          dimensionPen_(SolidPen(style.dimensionColour, lineWidth)), numberPen_(SolidPen(style.numberColour, lineWidth))
    {
    }

    // Dimension pen, label font, hollow brush, transparent background, no smoothing.
    void Begin(const QFont& font, LabelRoom* room)
    {
        room_ = room;
        p_.setPen(dimensionPen_);
        p_.setFont(font);
        p_.setBrush(Qt::NoBrush);
        p_.setBackgroundMode(Qt::TransparentMode);
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setRenderHint(QPainter::TextAntialiasing, false);
        metrics_.emplace(p_.fontMetrics());
        penIsDimension_ = true;
        // A label's width is at most its characters times the widest of them; the slack
        // takes the halo and any glyph reaching beyond its advance.
        for (const char ch : std::string("0123456789.-+eEinfINFpxumc"))
            widestChar_ = std::max(widestChar_, metrics_->horizontalAdvance(QLatin1Char(ch)));
        slack_ = 2 * haloWidth_ + lineWidth_ + metrics_->height() / 2 + 2;
        paintArea_ = PaintedArea(p_);
        // Labels are placed among all those of the area laid out together, so a part painted
        // alone shows them where the whole shows them.
        area_ = room && room->layoutArea ? *room->layoutArea : paintArea_;
        if (room && room->imageWidth > 0) within_ = {0, 0, Scaled(room->imageWidth), Scaled(height_)};
        if (style_.placeLabels) {
            grid_.emplace(PlacementRegion(), PlacementCell(PlacementRegion()));
            if (room)
                for (const QRect& r : room->keepClear) grid_->Add({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        }
        FindImageArea();
        stamps_.Prepare(p_);
    }

    void Draw(const DimensionModel& model)
    {
        model_ = &model;
        // Backwards: which primitives show, last drawn first.
        for (size_t c = model.chains.size(); c-- > 0;) ChooseInChain(static_cast<int32_t>(c));
        for (size_t t = model.tangents.size(); t-- > 0;) ChooseInTangent(t);
        // Forwards: those, in drawing order.
        for (auto ref = drawn_.rbegin(); ref != drawn_.rend(); ++ref) DrawPrimitive(PrimitiveOf(*ref));
    }

private:
    int32_t ImageY(int32_t row) const { return static_cast<int32_t>(static_cast<int64_t>(height_) - 1 - row); }
    int Scaled(int32_t v) const { return MulDiv(v, num_, den_); }
    double ScaledExact(int32_t v) const { return static_cast<double>(num_) * v / den_; }

    Primitive CircleAround(int32_t x, int32_t y) const
    {
        Primitive p;
        p.kind = kCircle;
        p.x1 = Scaled(x - 2);
        p.y1 = Scaled(y - 2);
        p.x2 = Scaled(x + 2);
        p.y2 = Scaled(y + 2);
        return p;
    }
    static Primitive Line(PrimitiveKind kind, int x1, int y1, int x2, int y2)
    {
        Primitive p;
        p.kind = kind;
        p.x1 = x1;
        p.y1 = y1;
        p.x2 = x2;
        p.y2 = y2;
        return p;
    }
    static Primitive At(PrimitiveKind kind, int x, int y)
    {
        Primitive p;
        p.kind = kind;
        p.x1 = x;
        p.y1 = y;
        return p;
    }

    // Part 0 to 4 of a tangent record: two circles, the segment, the leader, the label.
    Primitive TangentPrimitive(const TangentRecord& r, uint32_t part) const
    {
        const int32_t px = r.firstTouchX;
        const int32_t py = ImageY(r.firstTouchRow);
        const int32_t qx = r.secondTouchX;
        const int32_t qy = ImageY(r.secondTouchRow);
        // The leader runs up and to the right from the segment's midpoint.
        const double mx = (ScaledExact(px) + ScaledExact(qx)) * 0.5;
        const double my = (ScaledExact(py) + ScaledExact(qy)) * 0.5;
        const int endX = Trunc(mx) + kTangentLeader;
        const int endY = Trunc(my - 10.0);
        switch (part) {
        case 0: return CircleAround(r.firstCentreX, ImageY(r.firstCentreRow));
        case 1: return CircleAround(r.secondCentreX, ImageY(r.secondCentreRow));
        case 2: return Line(kDimensionLine, Scaled(px), Scaled(py), Scaled(qx), Scaled(qy));
        case 3: return Line(kNumberLine, Trunc(mx), Trunc(my), endX, endY);
        default: {
            Primitive label = At(kTangentLabel, endX, endY);
            label.squaredLength = SquaredDistance(px, py, qx, qy);
            return label;
        }
        }
    }

    // Parts of chain element k: 0 the circle around it, 1 the segment to k + 1, 2 its label;
    // 3 the arc, 4 the leader and 5 the label of the angle at k + 1.
    Primitive ChainPrimitive(const Chain& chain, size_t k, uint32_t part) const
    {
        const ChainElement& a = chain[k];
        if (part == 0) return CircleAround(a.centreX, a.centreY);
        const ChainElement& b = chain[k + 1];
        if (part == 1)
            return Line(kDimensionLine, Scaled(a.centreX), Scaled(a.centreY), Scaled(b.centreX), Scaled(b.centreY));
        if (part == 2) {
            Primitive label = At(kSegmentLabel, Trunc((ScaledExact(a.centreX) + ScaledExact(b.centreX)) * 0.5),
                                 Trunc((ScaledExact(a.centreY) + ScaledExact(b.centreY)) * 0.5));
            label.squaredLength = SquaredDistance(a.centreX, a.centreY, b.centreX, b.centreY);
            label.segment = &chain[k];
            return label;
        }
        const int bx = Scaled(b.centreX);
        const int by = Scaled(b.centreY);
        if (part == 4) return Line(kDimensionLine, bx, by, bx + kAngleLeader, by + kAngleLeader);
        Primitive p = part == 3 ? At(kArc, bx, by) : At(kAngleLabel, bx + kAngleLeader, by + kAngleLeader);
        p.angle = &chain[k];
        return p;
    }

    Primitive PrimitiveOf(const PrimitiveRef& ref) const
    {
        if (ref.chain < 0) return TangentPrimitive(model_->tangents[ref.index], ref.part);
        return ChainPrimitive(model_->chains[static_cast<size_t>(ref.chain)], ref.index, ref.part);
    }

    // Backwards through a chain: the angles, the last circle, the segments.
    void ChooseInChain(int32_t c)
    {
        const Chain& chain = model_->chains[static_cast<size_t>(c)];
        const size_t n = chain.size();
        if (n == 0) return;
        for (size_t k = n >= 3 ? n - 2 : 0; k-- > 0;) {
            const ChainElement& b = chain[k + 1];
            if (!NearArea(b, b)) continue;
            // Where labels and arcs crowd already, an earlier angle shows nothing more.
            const PrimitiveKey vertex = Key(kAngleLeaderKey, b.centreX, b.centreY);
            if (fullVertices_.Has(vertex)) continue;
            if (seen_.CountUp(AngleGroupKey(chain, k)) != 0) continue;
            ChooseShown(c, k, 5);
            if (seen_.CountUp(vertex) == 0) ChooseShown(c, k, 4);
            ChooseShown(c, k, 3);
            const Primitive arc = ChainPrimitive(chain, k, 3);
            const Primitive label = ChainPrimitive(chain, k, 5);
            if (crowded_.Count(Key(kCrowdKey, arc.x1, arc.y1, kArc)) >= kMostOnOnePoint &&
                crowded_.Count(Key(kCrowdKey, label.x1, label.y1, kAngleLabel)) >= kMostOnOnePoint)
                fullVertices_.CountUp(vertex);
        }
        const ChainElement& last = chain[n - 1];
        if (NearArea(last, last) && seen_.CountUp(Key(kCircleKey, last.centreX, last.centreY)) == 0)
            ChooseShown(c, n - 1, 0);
        for (size_t k = n - 1; k-- > 0;) {
            const ChainElement& a = chain[k];
            const ChainElement& b = chain[k + 1];
            if (!NearArea(a, b)) continue;
            if (seen_.CountUp(Key(kSegmentGroupKey, a.centreX, a.centreY, b.centreX, b.centreY)) != 0) continue;
            const PrimitiveKey label =
                Key(kSegmentLabelKey, std::min(a.centreX, b.centreX), std::min(a.centreY, b.centreY),
                    std::max(a.centreX, b.centreX), std::max(a.centreY, b.centreY));
            if (seen_.CountUp(label) == 0) ChooseShown(c, k, 2);
            ChooseShown(c, k, 1);
            if (seen_.CountUp(Key(kCircleKey, a.centreX, a.centreY)) == 0) ChooseShown(c, k, 0);
        }
    }

    // Whether anything drawn for the centres a and b (a segment between them, or what is drawn
    // around one) can reach the painted area: a quick test in image pixels that lets through
    // more than it must; what passes is tested exactly.
    bool NearArea(const ChainElement& a, const ChainElement& b) const
    {
        if (everything_) return true;
        return std::max(a.centreX, b.centreX) >= imageArea_[0] && std::min(a.centreX, b.centreX) <= imageArea_[2] &&
               std::max(a.centreY, b.centreY) >= imageArea_[1] && std::min(a.centreY, b.centreY) <= imageArea_[3];
    }

    // The painted area in image pixels, widened by the farthest any label reaches from its point.
    void FindImageArea()
    {
        constexpr int kAll = std::numeric_limits<int>::max() / 8;
        everything_ = area_.left() <= -kAll || area_.top() <= -kAll || area_.right() >= kAll ||
                      area_.bottom() >= kAll || num_ <= 0 || den_ <= 0;
        if (everything_) return;
        const double reach = 40.0 * widestChar_ + metrics_->height() + slack_ + kTangentLeader + kArcRadius + 2;
        const double perUnit = static_cast<double>(den_) / num_;
        const double bounds[4] = {(area_.left() - reach) * perUnit, (area_.top() - reach) * perUnit,
                                  (area_.right() + reach) * perUnit, (area_.bottom() + reach) * perUnit};
        for (int i = 0; i < 4; ++i) {
            const double v = i < 2 ? std::floor(bounds[i]) - 1 : std::ceil(bounds[i]) + 1;
            imageArea_[i] = static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
        }
    }

    // Tangent records are few: each primitive is looked up as it is drawn.
    void ChooseInTangent(size_t t)
    {
        const TangentRecord& r = model_->tangents[t];
        if (!TangentShown(r, style_.tangentDisplay)) return;
        for (uint32_t part = 5; part-- > 0;) {
            const Primitive p = TangentPrimitive(r, part);
            const auto low = static_cast<int32_t>(static_cast<uint32_t>(p.squaredLength));
            const auto high = static_cast<int32_t>(static_cast<uint64_t>(p.squaredLength) >> 32);
            if (seen_.CountUp(Key(kTangentKey * 16 + p.kind, p.x1, p.y1, p.x2, p.y2, low, high)) == 0) {
                PrimitiveRef ref;
                ref.part = part;
                ref.index = t;
                ChooseIfShown(ref, p);
            }
        }
    }

    void ChooseShown(int32_t chain, size_t k, uint32_t part)
    {
        PrimitiveRef ref;
        ref.chain = chain;
        ref.index = k;
        ref.part = part;
        ChooseIfShown(ref, ChainPrimitive(model_->chains[static_cast<size_t>(chain)], k, part));
    }

    // Drawn when it reaches into the painted area and its point is not yet crowded.
    void ChooseIfShown(const PrimitiveRef& ref, const Primitive& p)
    {
        if (!area_.intersects(Bounds(p))) return;
        const bool crowds =
            p.kind == kTangentLabel || p.kind == kSegmentLabel || p.kind == kArc || p.kind == kAngleLabel;
        if (crowds && crowded_.CountUp(Key(kCrowdKey, p.x1, p.y1, p.kind)) >= kMostOnOnePoint) return;
        drawn_.push_back(ref);
    }

    // A conservative box of what the primitive paints, in the painter's coordinates.
    QRect Bounds(const Primitive& p) const
    {
        const int m = slack_;
        switch (p.kind) {
        case kCircle:
        case kDimensionLine:
        case kNumberLine:
            return QRect(QPoint(std::min(p.x1, p.x2) - m, std::min(p.y1, p.y2) - m),
                         QPoint(std::max(p.x1, p.x2) + m, std::max(p.y1, p.y2) + m));
        case kArc: {
            const int r = static_cast<int>(kArcRadius) + m;
            return QRect(QPoint(p.x1 - r, p.y1 - r), QPoint(p.x1 + r, p.y1 + r));
        }
        case kTangentLabel:
        case kSegmentLabel:
        case kAngleLabel: break;
        }
        const int64_t width = int64_t{LabelCharsBound(p)} * widestChar_;
        const int64_t left = p.kind == kSegmentLabel ? p.x1 - width / 2 - 1 : p.x1;
        const auto clampInt = [](int64_t v) {
            return static_cast<int>(
                std::clamp<int64_t>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
        };
        return QRect(QPoint(clampInt(left - m), clampInt(int64_t{p.y1} - metrics_->height() - m)),
                     QPoint(clampInt(left + width + m), clampInt(int64_t{p.y1} + m)));
    }

    // How many characters the label can have at most, without formatting it.
    int LabelCharsBound(const Primitive& p) const
    {
        if (p.kind == kAngleLabel) return 7;  // "180.000"
        const double value =
            std::fabs(ConvertLength(std::sqrt(static_cast<double>(p.squaredLength)), resolution_, style_.unitChoice));
        if (!(value < 1e300)) return 320;
        const int digits = value < 10 ? 1 : static_cast<int>(std::log10(value)) + 2;
        return digits + 3 + 2 + 1;  // point, two decimals, unit, and one spare
    }

    void UseDimensionPen()
    {
        if (penIsDimension_) return;
        p_.setPen(dimensionPen_);
        penIsDimension_ = true;
    }

    void DrawPrimitive(const Primitive& p)
    {
        const bool label = p.kind == kTangentLabel || p.kind == kSegmentLabel || p.kind == kAngleLabel;
        if (!label && area_ != paintArea_ && !paintArea_.intersects(Bounds(p))) return;
        switch (p.kind) {
        case kCircle:
            UseDimensionPen();
            p_.drawEllipse(QRect(p.x1, p.y1, p.x2 - p.x1, p.y2 - p.y1));
            return;
        case kDimensionLine:
            UseDimensionPen();
            p_.drawLine(p.x1, p.y1, p.x2, p.y2);
            return;
        case kNumberLine:
            p_.setPen(numberPen_);
            penIsDimension_ = false;
            p_.drawLine(p.x1, p.y1, p.x2, p.y2);
            return;
        case kArc: {
            UseDimensionPen();
            const ChainElement* e = p.angle;
            const AngleArc arc =
                ComputeAngleArc(e[0].centreX, e[0].centreY, e[1].centreX, e[1].centreY, e[2].centreX, e[2].centreY);
            // The arc's leading line runs from B to the arc's start, along BA or BC.
            QPainterPath path;
            path.moveTo(p.x1, p.y1);
            path.arcTo(QRectF(p.x1 - kArcRadius, p.y1 - kArcRadius, 2 * kArcRadius, 2 * kArcRadius), arc.start,
                       arc.sweep);
            p_.drawPath(path);
            return;
        }
        case kTangentLabel:
        case kSegmentLabel: {
            const std::string text =
                LengthLabel(std::sqrt(static_cast<double>(p.squaredLength)), resolution_, style_.unitChoice);
            Label(p, QString::fromStdString(text));
            return;
        }
        case kAngleLabel: {
            const ChainElement* e = p.angle;
            const AngleArc arc =
                ComputeAngleArc(e[0].centreX, e[0].centreY, e[1].centreX, e[1].centreY, e[2].centreX, e[2].centreY);
            Label(p, QString::fromStdString(AngleLabel(arc.value)));
            return;
        }
        }
    }

    // A label: its text cell's bottom edge at the point (so the baseline sits a descent above
    // it), the cell's left edge there or, for segment labels, its middle. With placement on it
    // goes to the first free place near there instead.
    void Label(const Primitive& p, const QString& text)
    {
        const LabelStamps::Stamp* stamp = stamps_.Usable() ? &stamps_.StampOf(p_, text, style_, haloWidth_) : nullptr;
        const int advance = stamp ? stamp->advance : metrics_->horizontalAdvance(text);
        const int left = p.kind == kSegmentLabel ? p.x1 - advance / 2 : p.x1;
        // The cell and the halo around it.
        const LabelBox own{left - haloWidth_, p.y1 - metrics_->height() - haloWidth_, left + advance + haloWidth_,
                           p.y1 + haloWidth_};
        LabelOffset offset;
        if (style_.placeLabels) {
            // Most labels are free where they are: the other places are made only for the rest.
            if (!grid_->IsFree(own)) {
                const std::vector<LabelOffset>& offsets = OffsetsFor(p, own);
                const int chosen = FirstFreeOffset(*grid_, own, offsets, within_);
                if (chosen >= 0) offset = offsets[static_cast<size_t>(chosen)];
            }
            grid_->Add(own.Moved(offset.dx, offset.dy));
        }
        const LabelBox box = own.Moved(offset.dx, offset.dy);
        if (room_) room_->drawn.push_back(QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1)));
        if (offset.leader) {
            int32_t x = 0, y = 0;
            NearestPointOf(box, p.x1, p.y1, x, y);
            if (paintArea_.intersects(QRect(QPoint(std::min(x, p.x1), std::min(y, p.y1)),
                                            QPoint(std::max(x, p.x1), std::max(y, p.y1))))) {
                p_.setPen(numberPen_);
                p_.drawLine(p.x1, p.y1, x, y);
            }
        }
        penIsDimension_ = false;
        if (!paintArea_.intersects(
                QRect(QPoint(box.left - slack_, box.top - slack_), QPoint(box.right + slack_, box.bottom + slack_))))
            return;
        const QPoint baseline(left + offset.dx, p.y1 + offset.dy - metrics_->descent());
        if (!stamp) DrawLabelText(p_, baseline, text, style_, haloWidth_);
        else if (!stamp->image.isNull()) p_.drawImage(baseline - stamp->baseline, stamp->image);
    }

    // Where labels are placed: the area laid out (and the image, when known), with room for
    // the labels whose own place lies just outside it.
    LabelBox PlacementRegion() const
    {
        const int64_t margin = 8 * (int64_t{metrics_->height()} + 2) + 40 * int64_t{widestChar_};
        int64_t left = area_.left(), top = area_.top(), right = int64_t{area_.right()} + 1,
                bottom = int64_t{area_.bottom()} + 1;
        if (!within_.Empty()) {
            left = std::max<int64_t>(left, within_.left);
            top = std::max<int64_t>(top, within_.top);
            right = std::min<int64_t>(right, within_.right);
            bottom = std::min<int64_t>(bottom, within_.bottom);
        }
        const auto clampInt = [](int64_t v) {
            return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min() / 2,
                                                            std::numeric_limits<int32_t>::max() / 2));
        };
        if (right <= left || bottom <= top) return {};
        return {clampInt(left - margin), clampInt(top - margin), clampInt(right + margin), clampInt(bottom + margin)};
    }

    // Two pixels, or wider where the region would need more than a few million cells.
    static int32_t PlacementCell(const LabelBox& region)
    {
        constexpr double kMostCells = 4.0e6;
        const double area =
            (static_cast<double>(region.right) - region.left) * (static_cast<double>(region.bottom) - region.top);
        const double cell = std::ceil(std::sqrt(std::max(0.0, area) / kMostCells));
        return static_cast<int32_t>(std::clamp(cell, 2.0, 1.0e9));
    }

    // Segment labels may first slide along their segment, keeping clear of its ends.
    const std::vector<LabelOffset>& OffsetsFor(const Primitive& p, const LabelBox& own)
    {
        double alongX = 0, alongY = 0, reach = 0;
        if (p.kind == kSegmentLabel && p.segment) {
            const ChainElement& a = p.segment[0];
            const ChainElement& b = p.segment[1];
            alongX = ScaledExact(b.centreX) - ScaledExact(a.centreX);
            alongY = ScaledExact(b.centreY) - ScaledExact(a.centreY);
            reach = std::hypot(alongX, alongY) / 2 - (own.right - own.left) / 2.0;
        }
        const int32_t width = own.right - own.left;
        const int32_t height = own.bottom - own.top;
        if (reach > 0) {
            slidingOffsets_ = LabelOffsets(width, height, alongX, alongY, reach);
            return slidingOffsets_;
        }
        // Without a line to slide along the places depend on the size alone, and most labels
        // share a few sizes.
        const int64_t size = (int64_t{width} << 32) | static_cast<uint32_t>(height);
        auto found = offsetsBySize_.find(size);
        if (found == offsetsBySize_.end())
            found = offsetsBySize_.emplace(size, LabelOffsets(width, height, 0, 0, 0)).first;
        return found->second;
    }

    QPainter& p_;
    const DimensionStyle& style_;
    int32_t height_;
    int32_t resolution_;
    int32_t num_;
    int32_t den_;
    int lineWidth_;
    int haloWidth_;
    QPen dimensionPen_;
    QPen numberPen_;
    const DimensionModel* model_ = nullptr;
    LabelRoom* room_ = nullptr;
    std::optional<LabelGrid> grid_;  // with placement on
    std::unordered_map<int64_t, std::vector<LabelOffset>> offsetsBySize_;
    std::vector<LabelOffset> slidingOffsets_;
    LabelBox within_;  // the image, where moved labels must stay; empty when unknown
    QRect paintArea_;  // what the device shows: only what reaches it is drawn
    bool penIsDimension_ = true;
    std::optional<QFontMetrics> metrics_;
    int widestChar_ = 1;
    int slack_ = 0;
    QRect area_;
    std::vector<PrimitiveRef> drawn_;  // last drawn first
    bool everything_ = true;
    int32_t imageArea_[4] = {0, 0, 0, 0};  // left, top, right, bottom
    PrimitiveCounts seen_;
    PrimitiveCounts crowded_;
    PrimitiveCounts fullVertices_;
    LabelStamps stamps_;
};

}  // namespace

void DrawDimensions(QPainter& painter, const DimensionModel& model, const DimensionStyle& style, int32_t imageHeight,
                    int32_t xPelsPerMeter, int32_t numerator, int32_t denominator, bool scaleFont, int deviceDpiY,
                    int screenDpiY, LabelRoom* room)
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
    {
        DimensionPainter draw(painter, style, imageHeight, xPelsPerMeter, numerator, denominator, lineWidth);
        draw.Begin(LabelQFont(font), room);
        draw.Draw(model);
    }
    painter.restore();
}
