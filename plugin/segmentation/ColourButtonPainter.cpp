// SPDX-License-Identifier: MIT
#include "segmentation/ColourButtonPainter.h"

#include "common/QtConvert.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>

ColourButtonPainter::ColourButtonPainter(QAbstractButton* button, const ColorRef* colour, ColorRef highlight,
                                         ColorRef shadow)
    : QObject(button), button_(button), colour_(colour), highlight_(highlight), shadow_(shadow)
{
    button->installEventFilter(this);
}

bool ColourButtonPainter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != button_ || event->type() != QEvent::Paint) return QObject::eventFilter(watched, event);

    QPainter p(button_);
    const int w = button_->width();
    const int h = button_->height();
    // The frame as the platform's 3-D rectangle draws it: the top and left
    // lines stop one pixel short, the bottom and right ones cover the corners.
    const QColor highlight = ToQColor(highlight_);
    const QColor shadow = ToQColor(shadow_);
    p.fillRect(0, 0, w - 1, 1, highlight);
    p.fillRect(0, 0, 1, h - 1, highlight);
    p.fillRect(w - 1, 0, 1, h, shadow);
    p.fillRect(0, h - 1, w, 1, shadow);
    if (w > 2 && h > 2) p.fillRect(1, 1, w - 2, h - 2, ToQColor(*colour_));
    return true;
}
