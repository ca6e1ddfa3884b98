// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QObject>

#include "common/ColorRef.h"

class QAbstractButton;

// Draws a colour button of a dialog in place of its own look: a 3-D frame,
// highlight at the top and left, shadow at the bottom and right, and inside
// it the colour. The colour is read at every paint, so the owner only has to
// repaint the button after changing it.
class ColourButtonPainter : public QObject {
public:
    ColourButtonPainter(QAbstractButton* button, const ColorRef* colour, ColorRef highlight, ColorRef shadow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* button_;
    const ColorRef* colour_;
    ColorRef highlight_;
    ColorRef shadow_;
};
