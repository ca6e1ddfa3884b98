// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtWidgets/QAbstractScrollArea>

#include <QtGui/QCursor>

#include <cstdint>
#include <memory>

#include "document/CommandRouter.h"
#include "document/CommandTable.h"
#include "document/MeasurementView.h"
#include "view/ObjectOverlay.h"
#include "document/UndoStack.h"
#include "view/Viewport.h"
#include "document/ViewSettings.h"

// The scrolling view that shows the measurement document's image and its
// measurements. It reads its settings when it is created and writes them when
// it is destroyed. Commands reach it before the frame: it answers those of its
// command table, and announces every change of state with stateChanged.
class CPibView : public QAbstractScrollArea, public MeasurementView, public CommandTarget {
    Q_OBJECT

public:
    // A view without commands (for a view on its own).
    explicit CPibView(MeasurementDocument& document, QWidget* parent = nullptr);
    CPibView(MeasurementDocument& document, const CommandTable& commands, QWidget* parent = nullptr);
    ~CPibView() override;

    // CommandTarget
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState& state) override;

    // MeasurementView
    MeasurementDocument& Document() override { return document_; }
    const MeasurementDocument& Document() const override { return document_; }
    UndoStack& UndoHistory() override { return *undo_; }
    const UndoStack& UndoHistory() const override { return *undo_; }
    const ImageBlock& ViewBlock() const override;
    void ShowDocumentImage() override;
    ViewSettings& Settings() override { return settings_; }
    const ViewSettings& Settings() const override { return settings_; }
    const QString& ImagePath() const override { return imagePath_; }
    void SetImagePath(const QString& path) override;
    void SetMeasurementPath(const QString& path) override;
    const QString& TitleFile() const override { return titleFile_; }
    uint32_t ChangeFlags() const override { return changeFlags_; }
    void SetFlag(uint32_t flag, bool on) override;
    bool PreviewActive() const override { return previewActive_ != 0; }
    void SetPreviewActive(bool on) override;
    int32_t ToolMode() const override { return toolMode_; }
    void SetToolMode(int32_t mode) override;
    void ShowStatusMessage(const QString& text) override;
    int32_t HighlightedObject() const override;
    void SetHighlightedObject(int32_t index) override;
    std::vector<int32_t> HighlightedObjects() const override;
    void SetHighlightedObjects(const std::vector<int32_t>& indices) override;
    void WhenHighlightChanges(QObject* receiver, std::function<void(int32_t)> slot) override
    {
        connect(this, &CPibView::highlightChanged, receiver, std::move(slot));
    }
    void ScrollObjectIntoView(int32_t index) override;
    int32_t ZoomNumerator() const override { return geometry_.ZoomNum(); }
    int32_t ZoomDenominator() const override { return geometry_.ZoomDen(); }
    bool ZoomIn() override;
    bool ZoomOut() override;
    void BestFit() override;
    void ActualSize() override;
    void Repaint() override { viewport()->update(); }
    void NotifyStateChanged() override { emit stateChanged(); }
    void WhenStateChanges(QObject* receiver, std::function<void()> slot) override
    {
        connect(this, &CPibView::stateChanged, receiver, std::move(slot));
    }
    QWidget* DialogOwner() const override { return window(); }
    int ScreenDpiX() const override { return logicalDpiX(); }
    int ScreenDpiY() const override { return logicalDpiY(); }
    MainWindowFrame* Frame() const override { return frame_; }

    // The main window the view lies in.
    void SetFrame(MainWindowFrame* frame) { frame_ = frame; }
    // The undo stack of the window's run, which outlives the view; without one
    // the view keeps its own.
    void UseUndoStack(UndoStack& stack) { undo_ = &stack; }

    // The text of a status bar pane.
    QString PaneText(int paneId) const;
    // Ends the status message: the first pane shows the image path again.
    void ClearStatusMessage();
    void TellOfMiss(bool missed) override;
    void BeginPan(int32_t clientX, int32_t clientY) override;

    // The document told of a new image: once the image message has shown the
    // document's image, the view shows the new one and sets its scroll range.
    void FollowDocumentImage();
    // Scroll range from the image size and the zoom; repaints.
    void UpdateScrollSizes();
    // The zoom and scroll arithmetic, with the widget's current state mirrored into it.
    Viewport& Geometry();

    void ZoomAboutCentre(bool in) override;
    // Zooms one step keeping the image pixel under a client point there (about the
    // middle when the point lies beside the image).
    void ZoomAboutPoint(QPoint client, bool in);
    // The image pixel (y from the top) under a client point; false without an image.
    bool ClientToImage(QPoint client, int32_t& x, int32_t& y);
    // The cursor of the current tool mode over the client area.
    void UpdateCursor();
    // The gray pane's text for the mouse at a client point.
    QString GrayText(QPoint client);

signals:
    // Something that enabled states or status texts depend on has changed.
    void stateChanged();
    // The mouse moved over the image or left it, or the image scrolled under it.
    void pointerMoved();
    // The highlighted object changed: its index, or kNoObject.
    void highlightChanged(int32_t index);

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    // A quick second press arrives as a double-click: it is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Ctrl + wheel zooms about the pixel under the mouse; the plain wheel scrolls.
    void wheelEvent(QWheelEvent* e) override;

private:
    void OnLButtonDown(QPoint client);
    // A press at a client point, with the image pixel under it, as the tools take it.
    ToolPress PressAt(QPoint client);
    void StartHandDrag(QPoint client);
    void EndHandDrag();
    void ApplyScrollRange();
    void ScrollTo(ViewPoint position);
    void DrawMeasurements(QPainter& painter, int32_t n, int32_t d);
    void DrawHighlight(QPainter& painter, int32_t n, int32_t d);
    void DrawObjects(QPainter& painter, int32_t n, int32_t d);
    // After every change of state: drops what belonged to an object list that is gone.
    void FollowObjects();

    MeasurementDocument& document_;
    const CommandTable& commands_;
    UndoStack ownUndo_;
    UndoStack* undo_ = &ownUndo_;
    MainWindowFrame* frame_ = nullptr;
    bool showsImage_ = false;  // the image message has brought the document's block
    QString imagePath_;
    QString titleFile_;
    ViewSettings settings_;
    Viewport geometry_;
    uint32_t changeFlags_ = 0;
    int32_t previewActive_ = 0;
    int32_t toolMode_ = kCountMode;  // every window starts counting
    QString statusMessage_;
    bool statusIsMiss_ = false;         // the message says a press met no object
    uint64_t segmentationsSeen_ = 0;    // the count after each new segmentation
    int wheelZoom_ = 0;                 // Ctrl + wheel turned since the last zoom step, in eighths of a degree
    std::vector<int32_t> highlights_;   // the highlighted object first
    uint64_t highlightGeneration_ = 0;  // the object list the highlights belong to
    // What the object overlay draws from, made at the first paint that shows a new object list.
    std::unique_ptr<ObjectOverlayIndex> overlay_;
    uint64_t overlayGeneration_ = 0;
    std::unique_ptr<NumberStamps> numberStamps_;

    // The hand drag in progress.
    struct HandDrag {
        bool active = false;
        bool moved = false;
        QPoint origin;
        ViewRect previous;
        QCursor cursorBefore;
    } drag_;
    class QRubberBand* rubberBand_ = nullptr;
};
