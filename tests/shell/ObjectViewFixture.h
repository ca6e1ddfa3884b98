// SPDX-License-Identifier: MIT
#pragma once
// A shown view over a small segmented image, pressed and painted as a user would.
#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>

#include <gtest/gtest.h>

#include <memory>

#include "entry/PluginCommands.h"
#include "segmentation/Segment.h"
#include "support/TestBitmap.h"
#include "shell/CPibView.h"

// 12 × 8, 24 bits, black with two white objects (y from the top row):
//   a 3 × 3 square at x 2..4, y 1..3 and a 4 × 2 bar at x 7..10, y 5..6.
// The bar lies nearer the bottom, so it is object 0 (number 1) and the square object 1.
// Outline points: every pixel of the bar; the square's ring of 8 without its middle (3, 2).
inline ImageBlock SquareAndBar(int32_t xPelsPerMeter = 0)
{
    TestBitmap bitmap(12, 8, 24);
    bitmap.SetResolution(xPelsPerMeter, xPelsPerMeter);
    bitmap.FillRect(2, 1, 3, 3, 0xFFFFFF).FillRect(7, 5, 4, 2, 0xFFFFFF);
    return bitmap.Release();
}

// A pixel as 0xRRGGBB.
inline uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

class ObjectViewFixture : public ::testing::Test {
protected:
    // Shows `block` in a client area of the given size and segments it with the default parameters.
    void Show(ImageBlock block, int clientW, int clientH)
    {
        view = std::make_unique<CPibView>(document, PluginCommands());
        view->setFrameShape(QFrame::NoFrame);
        view->resize(clientW, clientH);
        view->show();
        document.ReplaceImage(UniqueImageBlock(block));
        view->ShowDocumentImage();
        document.objectSet.SetParams(SegmentationParams{});
        Segment(document.objectSet, *document.Descriptor());
        document.ObjectsSegmented();
        view->SetFlag(kObjectsFound, true);
        QCoreApplication::processEvents();
    }
    void Press(QPoint client, Qt::MouseButton button = Qt::LeftButton, QEvent::Type type = QEvent::MouseButtonPress)
    {
        QMouseEvent e(type, client, view->viewport()->mapToGlobal(client), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
    QImage Painted() { return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    MeasurementDocument document;
    std::unique_ptr<CPibView> view;
};
