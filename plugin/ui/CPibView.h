// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtWidgets/QAbstractScrollArea>

#include <QtGui/QCursor>

#include <cstdint>

#include "image/ImageBlock.h"
#include "dimension/DrawDimensions.h"
#include "ui/CommandRouter.h"
#include "ui/Viewport.h"
#include "ui/ViewSettings.h"

// Change flags of the view.
constexpr uint32_t kMeasurementsChanged = 0x80000000u;
constexpr uint32_t kObjectsFound = 0x20000000u;

// The scrolling view that shows the image and its measurements. It owns the
// image block it shows, reads its settings when it is created and writes them
// when it is destroyed. Commands reach it before the frame.
class CPibView : public QAbstractScrollArea, public CommandTarget {
    Q_OBJECT

public:
    explicit CPibView(QWidget* parent = nullptr);
    ~CPibView() override;

    // CommandTarget
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState& state) override;

    // The text of a status bar pane.
    QString PaneText(int paneId) const;

    bool HasImage() const { return viewBlock_.data != nullptr; }
    const ImageBlock& ViewBlock() const { return viewBlock_; }
    // Replaces the shown block without releasing the old one (the caller did).
    void SetViewBlock(const ImageBlock& block) { viewBlock_ = block; }

    // What the drawing of the measurements takes from the settings.
    DimensionStyle Style() const;

    ViewSettings& Settings() { return settings_; }
    const ViewSettings& Settings() const { return settings_; }
    const QString& ImagePath() const { return imagePath_; }
    void SetImagePath(const QString& path) { imagePath_ = path; }

    uint32_t ChangeFlags() const { return changeFlags_; }
    void SetFlag(uint32_t flag, bool on) { changeFlags_ = on ? (changeFlags_ | flag) : (changeFlags_ & ~flag); }
    bool PreviewActive() const { return previewActive_ != 0; }
    void SetPreviewActive(bool on) { previewActive_ = on ? 1 : 0; }

    int32_t ZoomNumerator() const { return geometry_.ZoomNum(); }
    int32_t ZoomDenominator() const { return geometry_.ZoomDen(); }

    // The image message: takes the block as the view's block and sets the scroll range.
    void TakeImage(void* block);
    // Scroll range from the image size and the zoom; repaints.
    void UpdateScrollSizes();
    // The zoom and scroll arithmetic, with the widget's current state mirrored into it.
    Viewport& Geometry();

    bool ZoomIn();
    bool ZoomOut();
    void ActualSize();
    void BestFit();
    // Zooms one step about the middle of the window: the pixel there stays there.
    void ZoomAboutCentre(bool in);
    // The image pixel (y from the top) under a client point; false without an image.
    bool ClientToImage(QPoint client, int32_t& x, int32_t& y);
    // The cursor of the current tool mode over the client area.
    void UpdateCursor();
    // The gray pane's text for the mouse at a client point.
    QString GrayText(QPoint client);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void OnSend();
    void OnCenterDistance();
    void OnTangent();
    // Runs the Parameter command first when no segmentation was made; false when still none was.
    bool EnsureSegmented();
    void SetToolModeCommand(int id);
    void OnLButtonDown(QPoint client);
    void StartHandDrag(QPoint client);
    void EndHandDrag();
    void ApplyScrollRange();
    void ScrollTo(ViewPoint position);
    void DrawMeasurements(QPainter& painter, int32_t n, int32_t d);

    ImageBlock viewBlock_;
    QString imagePath_;
    ViewSettings settings_;
    Viewport geometry_;
    uint32_t changeFlags_ = 0;
    int32_t previewActive_ = 0;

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
