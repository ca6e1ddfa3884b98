// SPDX-License-Identifier: MIT
#include "view/ObjectOverlay.h"

#include "common/MulDiv.h"
#include "common/QtConvert.h"
#include "view/LabelText.h"
#include "common/PrimitiveCounts.h"
#include "view/DirectRaster.h"
#include "view/ZoomSampling.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <vector>

namespace {

// How many times a number's width and height an object's box must be on screen to show it.
constexpr int kRoom = 2;

// Level k of the index when the view shows one screen pixel per d / n image pixels:
// the coarsest whose pixels are no larger than a screen pixel.
int LevelFor(int32_t n, int32_t d)
{
    int k = 0;
    while (k + 1 < ObjectOverlayIndex::kLevels && (int64_t{n} << (k + 1)) <= d) ++k;
    return k;
}

// The image pixels [FirstSource(i), SourceEnd(i)) land on destination pixel i of n over len:
// the pixel it shows, or the block of a reduction.
int64_t FirstSource(int64_t i, int64_t n, int64_t len) { return i <= 0 ? 0 : SampleAt(i, n, 0, len); }
int64_t SourceEnd(int64_t i, int64_t n, int64_t len)
{
    if (i + 1 >= n) return len;
    return std::max<int64_t>(SampleAt(i + 1, n, 0, len), SampleAt(i, n, 0, len) + 1);
}

void DrawOutlines(CellPainter& cells, const ObjectOverlayIndex& index, int64_t sw, int64_t sh, int32_t n, int32_t d,
                  const QRect& dest)
{
    const int64_t w = index.Width(), h = index.Height();
    const int k = LevelFor(n, d);
    const BitPlane& level = index.Level(k);
    // The level's pixels under the destination rectangle.
    const int64_t round = (int64_t{1} << k) - 1;
    const int32_t lx0 = static_cast<int32_t>(FirstSource(dest.left(), sw, w) >> k);
    const int32_t lx1 = static_cast<int32_t>((SourceEnd(dest.right(), sw, w) + round) >> k);
    const int32_t ly0 = static_cast<int32_t>(FirstSource(dest.top(), sh, h) >> k);
    const int32_t ly1 = static_cast<int32_t>((SourceEnd(dest.bottom(), sh, h) + round) >> k);
    if (lx0 >= lx1 || ly0 >= ly1) return;

    // Where each of those columns lands: from the first screen pixel of its first image
    // pixel to the last of its last.
    const auto span = [k](int64_t l, int64_t len, int64_t n2) {
        const int64_t first = l << k;
        const int64_t last = std::min(((l + 1) << k), len) - 1;
        return DestinationSpan{DestinationOf(first, len, n2).first, DestinationOf(last, len, n2).end};
    };
    std::vector<DestinationSpan> columns(static_cast<size_t>(lx1 - lx0));
    for (int32_t x = lx0; x < lx1; ++x) columns[static_cast<size_t>(x - lx0)] = span(x, w, sw);
    for (int32_t y = ly0; y < ly1; ++y) {
        const DestinationSpan rows = span(y, h, sh);
        level.ForEachRun(y, lx0, lx1, [&](int32_t first, int32_t end) {
            cells.Fill(
                static_cast<int32_t>(columns[static_cast<size_t>(first - lx0)].first), static_cast<int32_t>(rows.first),
                static_cast<int32_t>(columns[static_cast<size_t>(end - 1 - lx0)].end), static_cast<int32_t>(rows.end));
        });
    }
}

bool Before(const ViewPoint& a, const ViewPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

void DrawNumbers(QPainter& painter, const ObjectOverlayIndex& index, int64_t sw, int64_t sh, int32_t n, int32_t d,
                 const QRect& dest, const NumberStamps& numbers, const std::vector<ViewPoint>& taken)
{
    const int64_t w = index.Width(), h = index.Height();
    // An object shows its number when its box on screen is twice the number's size both ways,
    // so that the number covers at most a quarter of it. The cells' smaller objects are passed
    // over without a look.
    const int32_t minSize = static_cast<int32_t>((int64_t{kRoom} * numbers.SmallestSide() * d + n - 1) / n);
    // Centres a little beside the view still show part of their number.
    const QSize widest = numbers.SizeOf(static_cast<uint32_t>(index.ObjectCount()));
    const int64_t mx = (int64_t{widest.width()} * d + n - 1) / n / 2 + 1;
    const int64_t my = (int64_t{widest.height()} * d + n - 1) / n / 2 + 1;
    const ViewRect pixels{static_cast<int32_t>(std::max<int64_t>(0, FirstSource(dest.left(), sw, w) - mx)),
                          static_cast<int32_t>(std::max<int64_t>(0, FirstSource(dest.top(), sh, h) - my)),
                          static_cast<int32_t>(std::min<int64_t>(w, SourceEnd(dest.right(), sw, w) + mx)),
                          static_cast<int32_t>(std::min<int64_t>(h, SourceEnd(dest.bottom(), sh, h) + my))};
    index.ForEachCentreIn(pixels, minSize, [&](const ObjectOverlayIndex::Placed& p) {
        const uint32_t number = static_cast<uint32_t>(p.index) + 1;
        const QSize text = numbers.SizeOf(number);
        const int64_t bw = DestinationOf(p.bounds.right - 1, w, sw).end - DestinationOf(p.bounds.left, w, sw).first;
        const int64_t bh = DestinationOf(p.bounds.bottom - 1, h, sh).end - DestinationOf(p.bounds.top, h, sh).first;
        if (int64_t{kRoom} * text.width() > bw || int64_t{kRoom} * text.height() > bh) return;
        if (std::binary_search(taken.begin(), taken.end(), ViewPoint{p.centreX, p.centreY}, Before)) return;
        const DestinationSpan cx = DestinationOf(p.centreX, w, sw), cy = DestinationOf(p.centreY, h, sh);
        numbers.Draw(painter, static_cast<int32_t>((cx.first + cx.end) / 2),
                     static_cast<int32_t>((cy.first + cy.end) / 2), number);
    });
}

}  // namespace

NumberStamps::NumberStamps(const QFont& font, const QColor& colour, const QColor& halo)
    : font_(font), colour_(colour), halo_(halo)
{
    const QFontMetrics metrics(font_);
    const int border = halo_.isValid() ? 1 : 0;
    height_ = metrics.height() + 2 * border;
    for (int digit = 0; digit < 10; ++digit) {
        const QString text = QString::number(digit);
        QImage image(metrics.horizontalAdvance(text) + 2 * border, height_, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setFont(font_);
        const QPoint baseline(border, border + metrics.ascent());
        if (border) {
            // The eight neighbours close a ring one pixel wide around the glyphs.
            p.setPen(halo_);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy) p.drawText(baseline + QPoint(dx, dy), text);
        }
        p.setPen(colour_);
        p.drawText(baseline, text);
        p.end();
        digits_[static_cast<size_t>(digit)] = image;
    }
}

QSize NumberStamps::SizeOf(uint32_t number) const
{
    int width = 0;
    do {
        width += digits_[number % 10].width();
        number /= 10;
    } while (number != 0);
    return QSize(width, height_);
}

int32_t NumberStamps::SmallestSide() const
{
    int narrowest = height_;
    for (const QImage& digit : digits_) narrowest = std::min(narrowest, digit.width());
    return std::min(narrowest, height_);
}

void NumberStamps::Draw(QPainter& painter, int32_t cx, int32_t cy, uint32_t number) const
{
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>(number % 10);
        number /= 10;
    } while (number != 0);
    int width = 0;
    for (int i = 0; i < count; ++i) width += digits_[static_cast<size_t>(digits[i])].width();
    int x = cx - width / 2;
    const int y = cy - height_ / 2;
    for (int i = count - 1; i >= 0; --i) {
        const QImage& stamp = digits_[static_cast<size_t>(digits[i])];
        painter.drawImage(x, y, stamp);
        x += stamp.width();
    }
}

std::vector<ViewPoint> DimensionedCentres(const DimensionModel& dimensions, int32_t imageHeight)
{
    // A long chain comes back to the same few objects: each centre is kept once as it is met,
    // so the work follows the chain's length and the memory the number of objects.
    std::vector<ViewPoint> centres;
    PrimitiveCounts met;
    const auto add = [&](int32_t x, int32_t y) {
        PrimitiveKey key;
        key.x = x;
        key.y = y;
        if (met.CountUp(key) == 0) centres.push_back({x, y});
    };
    for (const Chain& chain : dimensions.chains)
        for (const ChainElement& e : chain) add(e.centreX, e.centreY);
    for (const TangentRecord& r : dimensions.tangents) {
        add(r.firstCentreX, imageHeight - 1 - r.firstCentreRow);
        add(r.secondCentreX, imageHeight - 1 - r.secondCentreRow);
    }
    std::sort(centres.begin(), centres.end(), Before);
    return centres;
}

void DrawObjectOverlay(QPainter& painter, const ObjectOverlayIndex& index, int32_t n, int32_t d, const QColor& colour,
                       const NumberStamps& numbers, const std::vector<ViewPoint>& dimensionedCentres)
{
    if (index.empty() || n <= 0 || d <= 0) return;
    const int64_t sw = MulDiv(n, index.Width(), d), sh = MulDiv(n, index.Height(), d);
    if (sw <= 0 || sh <= 0) return;
    CellPainter cells(painter, colour);
    const QRect dest = cells.Writable() & QRect(0, 0, static_cast<int>(sw), static_cast<int>(sh));
    if (dest.isEmpty()) return;
    DrawOutlines(cells, index, sw, sh, n, d, dest);
    DrawNumbers(painter, index, sw, sh, n, d, dest, numbers, dimensionedCentres);
}

OverlayLook OverlayLookOf(const ViewSettings& settings)
{
    OverlayLook look;
    look.colour = ToQColor(settings.objectColour);
    look.font = LabelQFont(settings.labelFont);
    if (settings.labelHalo) look.halo = ToQColor(HaloColour(settings.objectColour));
    return look;
}
