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

// The box of the pixels that are not fully transparent; empty when there are none.
QRect DrawnBox(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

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
    stamp.image =
        QImage(stamp.advance + 2 * margin, metrics.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    stamp.image.fill(Qt::transparent);
    // The text once; the halo is that text's pixels put down around it in the halo colour,
    // which is what drawing the text at each place of the ring gives.
    QImage glyphs(stamp.image.size(), QImage::Format_ARGB32_Premultiplied);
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
    {
        QPainter p(&stamp.image);
        if (style.labelHalo && haloWidth > 0) {
            QImage halo = glyphs;
            {
                QPainter tint(&halo);
                tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tint.fillRect(halo.rect(), ToQColor(HaloColour(style.numberColour)));
            }
            for (const QPoint& offset : HaloOffsets(haloWidth)) p.drawImage(offset, halo);
        }
        p.drawImage(0, 0, glyphs);
    }
    // Only the pixels drawn are kept, so putting the stamp down touches no more than the text.
    const QRect used = DrawnBox(stamp.image);
    stamp.image = used.isEmpty() ? QImage() : stamp.image.copy(used);
    stamp.baseline -= used.topLeft();
    return *stamps_.insert(text, stamp);
}
