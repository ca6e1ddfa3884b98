// SPDX-License-Identifier: MIT
// The view's zoom and scrolling, and the pixel under a point: the widget side of Viewport.
#include "shell/CPibView.h"

#include "common/QtConvert.h"
#include "common/U16Format.h"
#include "shared/DibHeader.h"
#include "view/CursorSet.h"
#include "view/PixelGray.h"
#include "shell/UiText.h"
#include "view/ViewPainter.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QRubberBand>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>

// Keeps the zoom and scroll arithmetic in geometry_ in step with the widget. Geometry() copies in
// the image size, client size, scroll position and scroll bars on each call, so methods ask for it
// again after a change. A zoom step changes that object first, then the scroll ranges follow, then
// the cursor and the stateChanged signal. Zooming about a point ends by moving the scroll bars,
// and Ctrl with the wheel feeds the same path.
Viewport& CPibView::Geometry()
{
    const ImageBlock& block = ViewBlock();
    // The length test keeps Read from running past the end of a block shorter than a header.
    const DibHeader h = block.data && block.length >= DibHeader::kSize ? DibHeader::Read(block.data) : DibHeader{};
    geometry_.SetImageSize(h.width > 0 ? h.width : 0, h.height > 0 ? h.height : 0);
    geometry_.SetClientSize(viewport()->width(), viewport()->height());
    geometry_.SetScrollPosition(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    geometry_.SetScrollBars(horizontalScrollBar()->isVisible(), extent, verticalScrollBar()->isVisible(), extent);
    return geometry_;
}

void CPibView::ApplyScrollRange()
{
    const ViewSize range = Geometry().ScrollRange();
    const QSize client = viewport()->size();
    // The maximum is the part that does not fit: a range 1000 wide in a client 400 wide scrolls
    // from 0 to 600, by pages of 400 and steps of 40.
    horizontalScrollBar()->setRange(0, std::max(0, range.width - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, range.height - client.height()));
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, client.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, client.height() / 10));
}

void CPibView::UpdateScrollSizes()
{
    ApplyScrollRange();
    viewport()->update();
}

void CPibView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    ApplyScrollRange();
}

void CPibView::scrollContentsBy(int, int)
{
    viewport()->update();
    emit pointerMoved();  // another pixel lies under the mouse now
}

void CPibView::ScrollTo(ViewPoint position)
{
    // A scroll bar clamps the value to its range, so ApplyScrollRange must have run for the new
    // zoom before this.
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y);
}

bool CPibView::ZoomIn()
{
    if (!Geometry().ZoomIn()) return false;
    UpdateScrollSizes();
    UpdateCursor();
    emit stateChanged();
    return true;
}

bool CPibView::ZoomOut()
{
    if (!Geometry().ZoomOut()) return false;
    UpdateScrollSizes();
    UpdateCursor();
    emit stateChanged();
    return true;
}

void CPibView::ActualSize()
{
    if (!HasImage()) return;
    // The return value only decides whether the ranges are recomputed; the cursor and the signal
    // follow either way.
    if (Geometry().ActualSize()) UpdateScrollSizes();
    UpdateCursor();
    emit stateChanged();
}

void CPibView::BestFit()
{
    if (!HasImage()) return;
    if (Geometry().BestFit()) UpdateScrollSizes();
    UpdateCursor();
    emit stateChanged();
}

void CPibView::ZoomAboutCentre(bool in)
{
    int32_t x = 0, y = 0;
    // The pixel has to be read before the zoom step, which changes what lies at the centre.
    const bool onImage = Geometry().GetCentreImagePoint(x, y);
    const bool zoomed = in ? ZoomIn() : ZoomOut();
    if (onImage && zoomed) {
        if (const auto position = Geometry().CentreOnImagePoint(x, y)) ScrollTo(*position);
    }
}

void CPibView::ZoomAboutPoint(QPoint client, bool in)
{
    int32_t x = 0, y = 0;
    // Beside the image there is no pixel to hold in place, so the zoom goes about the centre
    // instead.
    if (!Geometry().DisplayedPixel(client.x(), client.y(), x, y)) {
        ZoomAboutCentre(in);
        return;
    }
    if (!(in ? ZoomIn() : ZoomOut())) return;
    if (const auto position = Geometry().PutPixelAt(x, y, client.x(), client.y())) ScrollTo(*position);
}

void CPibView::wheelEvent(QWheelEvent* e)
{
    if (!(e->modifiers() & Qt::ControlModifier) || !HasImage()) {
        // Drops a partial notch, so that it cannot count towards a later zoom.
        wheelZoom_ = 0;
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    // One step per notch (120); a fine-grained wheel or touchpad adds up to one.
    constexpr int kNotch = 120;
    wheelZoom_ += e->angleDelta().y();
    const QPoint at = e->position().toPoint();
    // Three deltas of 50 add up to 150, which gives one step in and carries 30 over; -250 gives
    // two steps out and leaves -10.
    for (; wheelZoom_ >= kNotch; wheelZoom_ -= kNotch) ZoomAboutPoint(at, true);
    for (; wheelZoom_ <= -kNotch; wheelZoom_ += kNotch) ZoomAboutPoint(at, false);
    e->accept();
}

bool CPibView::ClientToImage(QPoint client, int32_t& x, int32_t& y)
{
    Viewport& g = Geometry();
    // Adding the scroll position turns the client point into a view point, which ViewToImage then
    // converts in place.
    x = client.x() + g.ScrollPosition().x;
    y = client.y() + g.ScrollPosition().y;
    return g.ViewToImage(x, y);
}

QString CPibView::GrayText(QPoint client)
{
    int32_t x = 0, y = 0, gray = 0;
    if (!ClientToImage(client, x, y) || !GetPixelGray(ViewBlock(), x, y, gray)) return QString();
    int32_t sample = 0;
    const ImageOrigin* origin = document_.Origin();
    // Without an origin, or without a sample at this pixel, the text falls back to the gray value
    // alone.
    if (origin && origin->SampleAt(x, y, sample))
        return ToQString(FormatU16(ToU16(UiText(u"ids_dimen_gray_sample")), u"X: %d  Y: %d  Gray: %d  Value: %d",
                                   {int64_t{x}, int64_t{y}, int64_t{gray}, int64_t{sample}}));
    return ToQString(FormatU16(ToU16(UiText(u"ids_dimen_gray")), u"X: %d  Y: %d  Gray: %d",
                               {int64_t{x}, int64_t{y}, int64_t{gray}}));
}
