// SPDX-License-Identifier: MIT
// The view's zoom, scrolling, painting and mouse: the widget side of Viewport.
#include "shell/CPibView.h"

#include "common/QtConvert.h"
#include "common/U16Format.h"
#include "dimension/DimensionChanges.h"
#include "dimension/Picking.h"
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

// Keeps the Viewport in step with the widget and turns its answers into scroll bars, cursor,
// painting and mouse actions. Geometry() copies the image size, window size, scroll position and
// bar state into geometry_ on each call, so code that needs current values calls it rather than
// reading the member. Zooming changes the Viewport first, then the scroll ranges, and scrolls
// last, because a scroll bar clamps a value to the range it has at that moment. Left presses
// follow toolMode_: they drag, zoom, or pick objects, and a pick that adds dimensions is pushed on
// the undo stack.
Viewport& CPibView::Geometry()
{
    const ImageBlock& block = ViewBlock();
    // A block too short for a header is read as an empty header, which the next line turns into a
    // size of 0 by 0.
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
    // The maximum is the range less what the window already shows: a range 1000 wide in a window
    // 400 wide scrolls from 0 to 600, and one 300 wide gives 0 to 0, so there is nothing to
    // scroll.
    horizontalScrollBar()->setRange(0, std::max(0, range.width - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, range.height - client.height()));
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
    // A tenth of the window, but at least 1 so that the arrows still move in a tiny window: 400
    // gives 40, and 5 would give 0.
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
    // The maximum depends on the window size, so it is worked out again after each resize.
    ApplyScrollRange();
}

void CPibView::scrollContentsBy(int, int)
{
    viewport()->update();
    emit pointerMoved();  // another pixel lies under the mouse now
}

void CPibView::ScrollTo(ViewPoint position)
{
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y);
}

bool CPibView::ZoomIn()
{
    // False means that the zoom did not change; the callers then leave the scroll position alone.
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
    // The scroll sizes are refreshed only when the Viewport reports a change, but the cursor and
    // the signal follow in either case.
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
    // Read before zooming, since the same window centre falls on another image point afterwards.
    const bool onImage = Geometry().GetCentreImagePoint(x, y);
    const bool zoomed = in ? ZoomIn() : ZoomOut();
    if (onImage && zoomed) {
        // The position is computed after ZoomIn() or ZoomOut() has set the new scroll ranges;
        // against the old ones it could be clamped short of its target.
        if (const auto position = Geometry().CentreOnImagePoint(x, y)) ScrollTo(*position);
    }
}

void CPibView::ZoomAboutPoint(QPoint client, bool in)
{
    int32_t x = 0, y = 0;
    // Remembers the pixel under the mouse so that it can be put back there after the zoom. With no
    // pixel under the mouse, the window's centre serves instead.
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
        // Drops a part notch left from earlier zooming, so that it does not count towards the next
        // zoom with Ctrl held.
        wheelZoom_ = 0;
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    // One step per notch (120); a fine-grained wheel or touchpad adds up to one.
    constexpr int kNotch = 120;
    wheelZoom_ += e->angleDelta().y();
    const QPoint at = e->position().toPoint();
    // The remainder stays for the next event: three events of 50 add up to 150, which zooms in
    // once and keeps 30. Turning back first uses up that remainder.
    for (; wheelZoom_ >= kNotch; wheelZoom_ -= kNotch) ZoomAboutPoint(at, true);
    for (; wheelZoom_ <= -kNotch; wheelZoom_ += kNotch) ZoomAboutPoint(at, false);
    e->accept();
}

bool CPibView::ClientToImage(QPoint client, int32_t& x, int32_t& y)
{
    Viewport& g = Geometry();
    // The scroll offset turns window coordinates into coordinates of the whole zoomed view;
    // ViewToImage then converts them in place.
    x = client.x() + g.ScrollPosition().x;
    y = client.y() + g.ScrollPosition().y;
    return g.ViewToImage(x, y);
}

QString CPibView::GrayText(QPoint client)
{
    int32_t x = 0, y = 0, gray = 0;
    // The text is empty when the point is off the image or its gray cannot be read.
    if (!ClientToImage(client, x, y) || !GetPixelGray(ViewBlock(), x, y, gray)) return QString();
    int32_t sample = 0;
    const ImageOrigin* origin = document_.Origin();
    // The sample value is added only where the image has an origin that can give one for this
    // pixel; otherwise the shorter text is used.
    if (origin && origin->SampleAt(x, y, sample))
        return ToQString(FormatU16(ToU16(UiText(u"ids_dimen_gray_sample")), u"X: %d  Y: %d  Gray: %d  Value: %d",
                                   {int64_t{x}, int64_t{y}, int64_t{gray}, int64_t{sample}}));
    return ToQString(FormatU16(ToU16(UiText(u"ids_dimen_gray")), u"X: %d  Y: %d  Gray: %d",
                               {int64_t{x}, int64_t{y}, int64_t{gray}}));
}

void CPibView::UpdateCursor()
{
    switch (toolMode_) {
    case kTrackMode: viewport()->setCursor(CursorSet::Cursor(kOpenHandCursor)); break;
    // The zoom cursor depends on the current zoom, which is why the zoom methods call
    // UpdateCursor() as well.
    case kZoomMode: viewport()->setCursor(CursorSet::ZoomCursor(Geometry().ZoomCursorIndex())); break;
    case kCountMode:
    case kCentreDistanceMode:
    case kTangentMode: viewport()->setCursor(Qt::CrossCursor); break;
    default: viewport()->unsetCursor(); break;
    }
}

void CPibView::paintEvent(QPaintEvent* e)
{
    QPainter window(viewport());
    // Only what was exposed: the off-screen image, and what is drawn into it, shrink to it.
    PaintView(window, e->rect() & viewport()->rect(), Geometry(), ViewBlock(), palette().color(QPalette::Button),
              [this](QPainter& p, int32_t n, int32_t d) { DrawMeasurements(p, n, d); });
}

void CPibView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        OnLButtonDown(e->position().toPoint());
    } else if (e->button() == Qt::RightButton && toolMode_ == kZoomMode && HasImage()) {
        ZoomAboutCentre(false);
    }
    QAbstractScrollArea::mousePressEvent(e);
}

void CPibView::OnLButtonDown(QPoint client)
{
    if (!HasImage()) return;
    switch (toolMode_) {
    case kTrackMode: {
        const bool onImage = Geometry().IsOnImage(client.x(), client.y());
        // Without a visible scroll bar there is nothing to drag, so the press is ignored.
        if (onImage && (horizontalScrollBar()->isVisible() || verticalScrollBar()->isVisible())) StartHandDrag(client);
        break;
    }
    case kZoomMode: ZoomAboutCentre(true); break;
    case kCountMode: PickInCountMode(client); break;
    case kCentreDistanceMode:
    case kTangentMode: {
        TellOfMiss(client);
        int32_t x = 0, y = 0;
        ClientToImage(client, x, y);
        MeasurementDocument& doc = document_;
        // Taken before the pick, so that AppendedSince() can tell the newly added dimensions from
        // the older ones.
        const DimensionSizes sizesBefore = SizesOf(doc.dimensions);
        bool repaint = false, appended = false;
        if (toolMode_ == kCentreDistanceMode) {
            repaint = appended = PickCentreDistance(doc.objectSet, doc.dimensions, doc.ImageHeight(), x, y);
            SetHighlightedObject(kNoObject);  // a count-mode highlight lasts until the next pick
        } else {
            // A pick can ask for a repaint without adding a dimension, hence two results. The
            // pendingFirst read below counts from 1: a value of 3 highlights object 2, and 0
            // clears the highlight.
            const TangentPickOutcome outcome = PickTangent(doc.objectSet, doc.dimensions, doc.ImageHeight(), x, y);
            repaint = outcome.repaint;
            appended = outcome.appended;
            // A held first pick shows until the pair is complete.
            SetHighlightedObject(doc.dimensions.pendingFirst > 0 ? doc.dimensions.pendingFirst - 1 : kNoObject);
        }
        if (appended) {
            // Only an appended dimension makes an undo step and marks the measurements as changed;
            // a held first pick does neither.
            undo_->Push(AppendedSince(doc.dimensions, sizesBefore));
            SetFlag(kMeasurementsChanged, true);
        }
        if (repaint) viewport()->update();
        break;
    }
    default: break;
    }
}

void CPibView::StartHandDrag(QPoint client)
{
    drag_.active = true;
    drag_.moved = false;
    drag_.origin = client;
    // Starts as a single point, so the first move is compared with the press itself.
    drag_.previous = ViewRect{client.x(), client.y(), client.x(), client.y()};
    // Must be saved before the grab cursor is set, because EndHandDrag() restores it.
    drag_.cursorBefore = viewport()->cursor();
    viewport()->setCursor(CursorSet::Cursor(kGrabCursor));
    // Created at the first drag and then reused; the viewport is its parent and deletes it.
    if (!rubberBand_) rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    rubberBand_->setGeometry(QRect(client, QSize(1, 1)));
    rubberBand_->show();
}

void CPibView::mouseMoveEvent(QMouseEvent* e)
{
    if (drag_.active) {
        const QPoint p = e->position().toPoint();
        // The tracked rectangle keeps its first corner at the press point; it may be inverted.
        const ViewRect current{drag_.origin.x(), drag_.origin.y(), p.x(), p.y()};
        // No position means no scrolling for this move, and moved then stays as it was.
        if (const auto position = Geometry().OnChangedRect(drag_.previous, current)) {
            ScrollTo(*position);
            drag_.moved = true;
        }
        drag_.previous = current;
        // Dragging up or to the left would give a negative width or height, so the corners are put
        // in order for the widget.
        rubberBand_->setGeometry(QRect(drag_.origin, p).normalized());
    }
    emit pointerMoved();
    QAbstractScrollArea::mouseMoveEvent(e);
}

void CPibView::mouseReleaseEvent(QMouseEvent* e)
{
    if (drag_.active && e->button() == Qt::LeftButton) EndHandDrag();
    QAbstractScrollArea::mouseReleaseEvent(e);
}

void CPibView::EndHandDrag()
{
    drag_.active = false;
    if (rubberBand_) rubberBand_->hide();
    viewport()->setCursor(drag_.cursorBefore);
    if (drag_.moved) viewport()->update();
}

void CPibView::DrawMeasurements(QPainter& painter, int32_t n, int32_t d)
{
    if (!document_.Image()) return;
    // The order sets what covers what: outlines first, the highlight over them, the dimensions on
    // top.
    DrawObjects(painter, n, d);
    DrawHighlight(painter, n, d);
    const int dpi = logicalDpiY();
    // Labels are placed among all those the window shows, whatever part of it is repainted,
    // so a part exposed alone matches what lies around it. The painter's origin is the
    // image's top-left corner in the window.
    LabelRoom room;
    room.imageWidth = Geometry().ImageWidth();
    // Moves the window's rectangle into the painter's coordinates: with the image's corner at
    // (-100, -40), a 400 by 300 window becomes the area at (100, 40) of the same size.
    room.layoutArea = viewport()->rect().translated(-ImageRectInClient(Geometry()).topLeft());
    DrawDimensions(painter, document_.dimensions, Style(), document_.ImageHeight(), document_.XPelsPerMeter(), n, d,
                   false, dpi, dpi, &room);
}

bool CPibView::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::Leave) emit pointerMoved();  // the gray pane empties
    return QAbstractScrollArea::viewportEvent(e);
}
