// SPDX-License-Identifier: MIT
#pragma once
// Labels drawn as stamps: on a raster image, each different label text is drawn once (with its
// halo) into a small transparent image, and every copy of it is that image put down at its
// place. Text is drawn without smoothing, so a stamp holds the very pixels the text would
// have; one image copy costs far less than the nine text drawings of a haloed label.
#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtGui/QImage>

struct DimensionStyle;
class QPainter;

class LabelStamps {
public:
    // Stamps serve only a raster image that the painter moves by whole pixels.
    void Prepare(const QPainter& painter);
    bool Usable() const { return usable_; }

    struct Stamp {
        QImage image;     // null for a text that draws no pixel
        QPoint baseline;  // in the image
        int advance = 0;  // the text's width, as the font metrics give it
    };
    // The label's stamp, as DrawLabelText draws it with the painter's font; only when Usable().
    const Stamp& StampOf(const QPainter& painter, const QString& text, const DimensionStyle& style, int haloWidth);

    bool usable_ = false;
    QHash<QString, Stamp> stamps_;
};
