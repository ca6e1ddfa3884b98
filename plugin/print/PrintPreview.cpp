// SPDX-License-Identifier: MIT
#include "print/PrintPreview.h"

#include "common/QtConvert.h"
#include "print/CLocalComboBox.h"
#include "print/PrintCommands.h"
#include "print/PrinterReadiness.h"
#include "print/ZoomText.h"
#include "ui/CMainFrame.h"
#include "ui/CommandIds.h"
#include "ui/PrinterChoice.h"
#include "ui/Prompt.h"
#include "ui/UiText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace {

// Qt's own preview pictures, and its translations of the button texts.
QIcon PreviewIcon(const char* name)
{
    return QIcon(
        QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-24.png").arg(QLatin1String(name)));
}

// One preview at a time; it lives as a child of the frame, so closing the frame ends it too.
class PreviewSession : public QObject {
public:
    PreviewSession(CPibView& view, CMainFrame& frame, std::unique_ptr<QPrinter> printer);
    ~PreviewSession() override;
    void End();
    bool Ended() const { return ended_; }

private:
    void BuildToolbar();
    void ApplyZoomText();

    QPointer<CPibView> view_;
    QPointer<CMainFrame> frame_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<QPrintPreviewWidget> preview_;
    QPointer<QToolBar> toolbar_;
    QPointer<CLocalComboBox> zoom_;
    QPointer<QToolBar> frameToolbar_;
    bool ended_ = false;
};

QPointer<PreviewSession> g_session;

PreviewSession::PreviewSession(CPibView& view, CMainFrame& frame, std::unique_ptr<QPrinter> printer)
    : QObject(&frame), view_(&view), frame_(&frame), printer_(std::move(printer))
{
    preview_ = new QPrintPreviewWidget(printer_.get(), frame.Centre());
    preview_->setObjectName(QStringLiteral("preview"));
    QObject::connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (!view_) return;
        QPainter painter;
        if (!painter.begin(printer)) return;
        PrintViewPage(*view_, *printer, painter);
    });
    frame.Centre()->addWidget(preview_);
    BuildToolbar();

    frameToolbar_ = frame.findChild<QToolBar*>(QStringLiteral("toolbar"), Qt::FindDirectChildrenOnly);
    if (frameToolbar_) frameToolbar_->hide();
    frame.menuBar()->setEnabled(false);
    frame.Centre()->setCurrentWidget(preview_);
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
    toolbar_ = new QToolBar(frame_);
    toolbar_->setObjectName(QStringLiteral("previewbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    // Not every button has a picture of Qt's: each shows its text too.
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto add = [this](const char* name, const char16_t* key, auto slot) {
        QAction* action = toolbar_->addAction(PreviewIcon(name), UiText(key));
        action->setObjectName(QStringLiteral("preview-%1").arg(QLatin1String(name)));
        QObject::connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("print", u"ids_dimen_preview_print", [this] {
        // As the standard preview does: leave the preview, then print.
        QPointer<CMainFrame> frame = frame_;
        End();
        if (frame) frame->RunCommand(kCmdPrint);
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
    const QString current = QString::asprintf("%d%%", view_->Settings().printPercent);
    zoom_->setCurrentIndex(zoom_->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (zoom_->currentIndex() < 0) zoom_->setEditText(current);
    QObject::connect(zoom_, &CLocalComboBox::TextReported, this, [this] { ApplyZoomText(); });
    toolbar_->addWidget(zoom_);
    frame_->addToolBar(Qt::TopToolBarArea, toolbar_);
    toolbar_->show();
}

void PreviewSession::ApplyZoomText()
{
    if (ended_ || !view_ || !zoom_) return;
    if (!ParseZoomText(ToU16(zoom_->currentText()), view_->Settings().printPercent)) return;
    preview_->updatePreview();
}

void PreviewSession::End()
{
    if (ended_) return;
    ended_ = true;
    if (view_) view_->SetPreviewActive(false);
    if (frame_) {
        frame_->removeToolBar(toolbar_);
        if (frameToolbar_) frameToolbar_->show();
        frame_->menuBar()->setEnabled(true);
        frame_->Centre()->setCurrentIndex(0);
        frame_->Centre()->removeWidget(preview_);
        frame_->statusBar()->showMessage(UiText(u"ids_dimen_ready"));
        frame_->UpdateUserInterface();
    }
    // The toolbar's own action may be running: the widgets go when control returns.
    if (toolbar_) toolbar_->deleteLater();
    if (preview_) preview_->hide();
    deleteLater();
}

}  // namespace

bool StartPrintPreview(CPibView& view, CMainFrame& frame, std::unique_ptr<QPrinter> printer)
{
    if (PrintPreviewShown()) return true;
    if (!CanPaintOn(printer.get()) || !frame.Centre()) {
        CurrentPrompt().Message(&frame, UiText(u"ids_dimen_commandfail"), Prompt::Error, Prompt::Ok);
        return false;
    }
    g_session = new PreviewSession(view, frame, std::move(printer));
    return true;
}

void OnPrintPreview(CPibView& view)
{
    CMainFrame* frame = TheMainFrame();
    if (!frame) {
        CurrentPrompt().Message(&view, UiText(u"ids_dimen_commandfail"), Prompt::Error, Prompt::Ok);
        return;
    }
    StartPrintPreview(view, *frame, MakeCurrentPrinter());
}

void EndPrintPreview()
{
    if (g_session) g_session->End();
}

bool PrintPreviewShown() { return g_session && !g_session->Ended(); }
