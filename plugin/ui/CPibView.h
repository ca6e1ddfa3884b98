#pragma once
#include <QtCore/QString>
#include <QtWidgets/QAbstractScrollArea>

#include <cstdint>

#include "image/ImageBlock.h"
#include "ui/CommandRouter.h"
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

    ViewSettings& Settings() { return settings_; }
    const ViewSettings& Settings() const { return settings_; }
    const QString& ImagePath() const { return imagePath_; }
    void SetImagePath(const QString& path) { imagePath_ = path; }

    uint32_t ChangeFlags() const { return changeFlags_; }
    void SetFlag(uint32_t flag, bool on) { changeFlags_ = on ? (changeFlags_ | flag) : (changeFlags_ & ~flag); }
    bool PreviewActive() const { return previewActive_ != 0; }
    void SetPreviewActive(bool on) { previewActive_ = on ? 1 : 0; }

    int32_t ZoomNumerator() const { return zoomNum_; }
    int32_t ZoomDenominator() const { return zoomDen_; }

    // The image message: takes the block as the view's block and sets the scroll range.
    void TakeImage(void* block);
    void UpdateScrollSizes();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void OnSend();
    void SetToolModeCommand(int id);

    ImageBlock viewBlock_;
    QString imagePath_;
    ViewSettings settings_;
    int32_t zoomNum_ = 1;
    int32_t zoomDen_ = 1;
    uint32_t changeFlags_ = 0;
    int32_t previewActive_ = 0;
};
