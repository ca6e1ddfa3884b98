// SPDX-License-Identifier: MIT
#include "dimension/LabelStamps.h"

#include "common/QtConvert.h"
#include "dimension/DrawDimensions.h"

// Qt
#include <QtGui/QFontMetrics>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {
// A few thousand different labels at most are kept; then the collection starts again.
constexpr int kMostStamps = 4096;

}  // namespace

void LabelStamps::Prepare(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const QTransform t = painter.deviceTransform();
    usable_ = device && device->devType() == QInternal::Image && painter.paintEngine() &&
              painter.paintEngine()->type() == QPaintEngine::Raster && t.type() <= QTransform::TxTranslate &&
              t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) && painter.opacity() == 1.0 &&
              painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    stamps_.clear();
}

const LabelStamps::Stamp& LabelStamps::StampOf(const QPainter& painter, const QString& text,
                                               const DimensionStyle& style, int haloWidth)
{
    auto found = stamps_.constFind(text);
    if (found != stamps_.constEnd()) return *found;
    if (stamps_.size() >= kMostStamps) stamps_.clear();

    const QFontMetrics metrics = painter.fontMetrics();
    // Room for the glyphs' reach beyond their cell and for the halo's ring on every side.
    const int margin = metrics.height() + 2 * haloWidth + 2;
    Stamp stamp;
    stamp.advance = metrics.horizontalAdvance(text);
    stamp.baseline = QPoint(margin, margin + metrics.ascent());
    const QSize size(stamp.advance + 2 * margin, metrics.height() + 2 * margin);
    // The text once; the halo is that text's pixels put down around it in the halo colour,
    // which is what drawing the text at each place of the ring gives.
    QImage glyphs(size, QImage::Format_ARGB32_Premultiplied);
    glyphs.fill(Qt::transparent);
    {
        QPainter p(&glyphs);
        p.setFont(painter.font());
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setBackgroundMode(Qt::TransparentMode);
        p.setPen(ToQColor(style.numberColour));
        p.drawText(stamp.baseline, text);
    }
    const std::vector<QPoint> ring = style.labelHalo && haloWidth > 0 ? HaloOffsets(haloWidth) : std::vector<QPoint>{};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Text without smoothing is opaque or absent pixel by pixel: the ring is put down pixel
    // by pixel, and the glyphs over it.
    const QRgb halo = ToQColor(HaloColour(style.numberColour)).rgba();
    QRect used;
    for (int y = 0; y < size.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(glyphs.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            for (const QPoint& o : ring) {
                const int hx = x + o.x(), hy = y + o.y();
                if (hx < 0 || hy < 0 || hx >= size.width() || hy >= size.height()) continue;
                reinterpret_cast<QRgb*>(image.scanLine(hy))[hx] = halo;
                used |= QRect(hx, hy, 1, 1);
            }
        }
    }
    for (int y = 0; y < size.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(glyphs.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            out[x] = row[x];
            used |= QRect(x, y, 1, 1);
        }
    }
    // Only the pixels drawn are kept, so putting the stamp down touches no more than the text.
    stamp.image = used.isEmpty() ? QImage() : image.copy(used);
    stamp.baseline -= used.topLeft();
    return *stamps_.insert(text, stamp);
}
