// SPDX-License-Identifier: MIT
#include "print/PrintPreview.h"

#include "common/QtConvert.h"
#include "print/CLocalComboBox.h"
#include "print/PrintCommands.h"
#include "print/PrinterReadiness.h"
#include "print/ZoomText.h"
#include "document/CommandIds.h"
#include "document/MainWindowFrame.h"
#include "document/MeasurementView.h"
#include "shell/PrinterChoice.h"
#include "shell/ResourceIcon.h"
#include "shell/Prompt.h"
#include "shell/UiText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace {

// The zoom box's last item, after the five percentages.
constexpr int kFitItem = 5;

// The plug-in's own pictures of the preview's buttons.
const QIcon& PreviewIcon(const char* name)
{
    return ResourceIcon({{QStringLiteral(":/dimen/images/preview-%1.png").arg(QLatin1String(name)), QSize(24, 24)},
                         {QStringLiteral(":/dimen/images/preview-%1@2x.png").arg(QLatin1String(name)), QSize(48, 48)}});
}

// One preview at a time; it lives as a child of the frame's window, so closing the frame ends it too.
class PreviewSession : public QObject {
public:
    PreviewSession(MeasurementView& view, MainWindowFrame& frame, std::unique_ptr<QPrinter> printer);
    ~PreviewSession() override;
    void End();
    bool Ended() const { return ended_; }

private:
    void BuildToolbar();
    void ApplyZoomText();
    // The page's inputs on the preview's printer, its measured line heights included.
    PageInput PageOnPrinter(QPrinter& printer) const;
    // A warning in the status bar while the page runs past its margins.
    void ShowOverflow(QPrinter& printer);

    // The view and the frame go with the frame's window, which also takes this session along.
    MeasurementView& view_;
    MainWindowFrame& frame_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<QPrintPreviewWidget> preview_;
    QPointer<QToolBar> toolbar_;
    QPointer<CLocalComboBox> zoom_;
    bool ended_ = false;
};

QPointer<PreviewSession> g_session;

PreviewSession::PreviewSession(MeasurementView& view, MainWindowFrame& frame, std::unique_ptr<QPrinter> printer)
    : QObject(frame.Window()), view_(view), frame_(frame), printer_(std::move(printer))
{
    preview_ = new QPrintPreviewWidget(printer_.get(), frame.Window());
    preview_->setObjectName(QStringLiteral("preview"));
    QObject::connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter;
        if (!painter.begin(printer)) return;
        PrintViewPage(view_, *printer, painter);
        ShowOverflow(*printer);
    });
    BuildToolbar();
    frame.ShowInCentre(preview_, toolbar_);
    preview_->fitInView();
    view.SetPreviewActive(true);
}

PreviewSession::~PreviewSession()
{
    // With the frame closing, its widgets go with it; the printer outlives the preview widget.
    delete preview_.data();
}

void PreviewSession::BuildToolbar()
{
    toolbar_ = new QToolBar(frame_.Window());
    toolbar_->setObjectName(QStringLiteral("previewbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    // Each button shows its text beside its picture.
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto add = [this](const char* name, const char16_t* key, auto slot) {
        QAction* action = toolbar_->addAction(PreviewIcon(name), UiText(key));
        action->setObjectName(QStringLiteral("preview-%1").arg(QLatin1String(name)));
        QObject::connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("print", u"ids_dimen_preview_print", [this] {
        // As the standard preview does: leave the preview, then print; a cancelled
        // print dialog comes back to the preview.
        MeasurementView& view = view_;
        MainWindowFrame& frame = frame_;
        End();
        if (!PrintViewNow(view) && view.HasImage()) StartPrintPreview(view, frame, MakeCurrentPrinter());
    });
    add("close", u"ids_dimen_preview_close", [this] { End(); });
    toolbar_->addSeparator();
    add("zoom-in", u"ids_dimen_preview_zoomin", [this] { preview_->zoomIn(); });
    add("zoom-out", u"ids_dimen_preview_zoomout", [this] { preview_->zoomOut(); });
    add("fit-page", u"ids_dimen_preview_fitpage", [this] { preview_->fitInView(); });
    toolbar_->addSeparator();

    zoom_ = new CLocalComboBox(toolbar_);
    zoom_->setObjectName(QStringLiteral("id1"));
    zoom_->setMinimumContentsLength(6);
    for (const char* item : {"200%", "150%", "100%", "80%", "50%"}) zoom_->addItem(QString::fromLatin1(item));
    zoom_->addItem(UiText(u"ids_dimen_fitpage"));
    const QString current = QString::asprintf("%d%%", view_.Settings().printPercent);
    if (view_.Settings().printFit) {
        zoom_->setCurrentIndex(kFitItem);
    } else {
        zoom_->setCurrentIndex(zoom_->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
        if (zoom_->currentIndex() < 0) zoom_->setEditText(current);
    }
    QObject::connect(zoom_, &CLocalComboBox::TextReported, this, [this] { ApplyZoomText(); });
    toolbar_->addWidget(zoom_);
}

void PreviewSession::ApplyZoomText()
{
    if (ended_ || !zoom_) return;
    ViewSettings& settings = view_.Settings();
    if (zoom_->currentText() == zoom_->itemText(kFitItem)) {
        // A choice of its own, kept for the next image; the percentage holds what it gives here.
        settings.printFit = 1;
        settings.printPercent = FitToPagePercent(PageOnPrinter(*printer_));
    } else if (ParseZoomText(ToU16(zoom_->currentText()), settings.printPercent)) {
        settings.printFit = 0;
    } else {
        return;
    }
    preview_->updatePreview();
    view_.NotifyStateChanged();  // the zoom pane shows the print percentage
}

PageInput PreviewSession::PageOnPrinter(QPrinter& printer) const
{
    return PrintedPageInput(&printer, ViewPrintInputs(view_, printer, QRect(0, 0, printer.width(), printer.height())));
}

void PreviewSession::ShowOverflow(QPrinter& printer)
{
    auto* window = qobject_cast<QMainWindow*>(frame_.Window());
    if (!window || !view_.HasImage()) return;
    if (PageFits(PageOnPrinter(printer))) window->statusBar()->clearMessage();
    else window->statusBar()->showMessage(UiText(u"ids_dimen_pageoverflow"));
}

void PreviewSession::End()
{
    if (ended_) return;
    ended_ = true;
    view_.SetPreviewActive(false);
    frame_.RestoreCentre();
    // The toolbar's own action may be running: the widgets go when control returns.
    if (toolbar_) toolbar_->deleteLater();
    if (preview_) preview_->hide();
    deleteLater();
}

}  // namespace

bool StartPrintPreview(MeasurementView& view, MainWindowFrame& frame, std::unique_ptr<QPrinter> printer)
{
    if (PrintPreviewShown()) return true;
    if (!CanPaintOn(printer.get())) {
        CurrentPrompt().Message(frame.Window(), UiText(u"ids_dimen_commandfail"), Prompt::Error, Prompt::Ok);
        return false;
    }
    g_session = new PreviewSession(view, frame, std::move(printer));
    return true;
}

void OnPrintPreview(MeasurementView& view)
{
    MainWindowFrame* frame = view.Frame();
    if (!frame) {
        CurrentPrompt().Message(view.DialogOwner(), UiText(u"ids_dimen_commandfail"), Prompt::Error, Prompt::Ok);
        return;
    }
    StartPrintPreview(view, *frame, MakeCurrentPrinter());
}

void EndPrintPreview()
{
    if (g_session) g_session->End();
}

bool PrintPreviewShown() { return g_session && !g_session->Ended(); }
