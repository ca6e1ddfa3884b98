// SPDX-License-Identifier: MIT
// The view's painting, its cursor and its mouse: presses go to the tool of the tool mode, the
// image is drawn with the features' painters over it, and the hand drags the image.
#include "shell/CPibView.h"

#include "view/CursorSet.h"
#include "view/ViewPainter.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QRubberBand>
#include <QtWidgets/QScrollBar>

// Hands the mouse, the cursor and the drawing over the image to whatever commands_ has registered.
// The tool for toolMode_ gets presses, moves and releases as a ToolPress holding window and image
// coordinates, but only while there is an image. BeginPan() starts a hand drag, which the view
// then carries through itself: drag_ holds its state from StartHandDrag() over the moves to
// EndHandDrag(). Painting draws the objects and the highlight first, then runs the registered
// painters in their order.
void CPibView::UpdateCursor()
{
    const ViewTool* tool = commands_.Tool(toolMode_);
    // A mode without a tool gets the arrow, which removes the viewport's own cursor.
    switch (tool ? tool->Cursor() : ToolCursor::kArrow) {
    case ToolCursor::kOpenHand: viewport()->setCursor(CursorSet::Cursor(kOpenHandCursor)); break;
    case ToolCursor::kZoom: viewport()->setCursor(CursorSet::ZoomCursor(Geometry().ZoomCursorIndex())); break;
    case ToolCursor::kCross: viewport()->setCursor(Qt::CrossCursor); break;
    case ToolCursor::kArrow: viewport()->unsetCursor(); break;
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
    } else if (e->button() == Qt::RightButton && HasImage()) {
        if (ViewTool* tool = commands_.Tool(toolMode_)) tool->RightPress(*this, PressAt(e->position().toPoint()));
    }
    QAbstractScrollArea::mousePressEvent(e);
}

// Converts with the scroll position and zoom of the moment, so a press built before a scroll no
// longer matches the image after it.
ToolPress CPibView::PressAt(QPoint client)
{
    ToolPress at;
    at.clientX = client.x();
    at.clientY = client.y();
    ClientToImage(client, at.imageX, at.imageY);
    return at;
}

void CPibView::OnLButtonDown(QPoint client)
{
    if (!HasImage()) return;
    if (ViewTool* tool = commands_.Tool(toolMode_)) tool->Press(*this, PressAt(client));
}

void CPibView::BeginPan(int32_t clientX, int32_t clientY)
{
    // A pan starts only on the image and while a scroll bar is visible; otherwise no drag becomes
    // active and later moves scroll nothing.
    const bool onImage = Geometry().IsOnImage(clientX, clientY);
    if (onImage && (horizontalScrollBar()->isVisible() || verticalScrollBar()->isVisible()))
        StartHandDrag(QPoint(clientX, clientY));
}

void CPibView::StartHandDrag(QPoint client)
{
    drag_.active = true;
    drag_.moved = false;
    drag_.origin = client;
    drag_.previous = ViewRect{client.x(), client.y(), client.x(), client.y()};
    // Kept for EndHandDrag(), so it has to be read before the grab cursor replaces it.
    drag_.cursorBefore = viewport()->cursor();
    viewport()->setCursor(CursorSet::Cursor(kGrabCursor));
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
        // Compares this move with the last one; moved is set only when a scroll position results,
        // and it decides on the repaint at the end.
        if (const auto position = Geometry().OnChangedRect(drag_.previous, current)) {
            ScrollTo(*position);
            drag_.moved = true;
        }
        drag_.previous = current;
        rubberBand_->setGeometry(QRect(drag_.origin, p).normalized());
    }
    // Comes after the drag has scrolled, so the tool gets the image point that lies under the
    // mouse now.
    if (ViewTool* tool = commands_.Tool(toolMode_); tool && HasImage())
        tool->Move(*this, PressAt(e->position().toPoint()));
    emit pointerMoved();
    QAbstractScrollArea::mouseMoveEvent(e);
}

void CPibView::mouseReleaseEvent(QMouseEvent* e)
{
    // The drag ends first, so the tool's Release() runs with the earlier cursor restored and the
    // rubber band hidden.
    if (drag_.active && e->button() == Qt::LeftButton) EndHandDrag();
    if (ViewTool* tool = commands_.Tool(toolMode_); tool && HasImage() && e->button() == Qt::LeftButton)
        tool->Release(*this, PressAt(e->position().toPoint()));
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
    DrawObjects(painter, n, d);
    DrawHighlight(painter, n, d);
    // The painter's origin is the image's top-left corner in the window.
    OverlayArea area;
    area.numerator = n;
    area.denominator = d;
    area.imageWidth = Geometry().ImageWidth();
    // The visible window in image-corner coordinates: an image scrolled 100 to the left and 40 up
    // gives shownX 100 and shownY 40. It covers the whole window even when only a part is
    // repainted.
    const QRect shown = viewport()->rect().translated(-ImageRectInClient(Geometry()).topLeft());
    area.shownX = shown.x();
    area.shownY = shown.y();
    area.shownWidth = shown.width();
    area.shownHeight = shown.height();
    // Later painters draw over earlier ones, and over the objects and the highlight.
    for (const OverlayPainter& paint : commands_.Painters()) paint(painter, *this, area);
}

bool CPibView::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::Leave) emit pointerMoved();  // the gray pane empties
    return QAbstractScrollArea::viewportEvent(e);
}
