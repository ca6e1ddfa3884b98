// SPDX-License-Identifier: MIT
#include "shell/CMainFrame.h"
#include "shell/ResourceIcon.h"

#include "common/QtConvert.h"
#include "common/U16Format.h"
#include "shell/CDllDlg.h"
#include "shell/ClosePrompt.h"
#include "document/CommandIds.h"
#include "shell/FrameResources.h"
#include "shell/ImageMessage.h"
#include "shell/OutsideDestruction.h"
#include "shell/PrinterChoice.h"
#include "shell/UiText.h"

#include "i18n.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QPlatformSurfaceEvent>
#include <QtGui/QWindow>
#include <QtGui/QKeySequence>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStackedWidget>

namespace {

const QIcon& IconFor(int id)
{
    return ResourceIcon({{QStringLiteral(":/dimen/images/toolbar-%1.png").arg(id), QSize(16, 16)},
                         {QStringLiteral(":/dimen/images/toolbar-%1@2x.png").arg(id), QSize(32, 32)}});
}

}  // namespace

CMainFrame::CMainFrame(MeasurementDocument& document, const CommandTable& commands, UndoStack* undo)
    : view_(document, commands)
{
    if (undo) view_.UseUndoStack(*undo);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dimension"));
    setWindowIcon(ResourceIcon({{QStringLiteral(":/dimen/images/frame-icon-16.png"), QSize(16, 16)},
                                {QStringLiteral(":/dimen/images/frame-icon-48.png"), QSize(48, 48)}}));
    view_.SetFrame(this);
    router_.SetTargets({&view_, this});
}

namespace {
constexpr int kDockLayoutVersion = 1;  // a layout of another version is ignored
}  // namespace

CMainFrame::~CMainFrame()
{
    // The view writes its settings after this: the docks' places go with them.
    view_.Settings().dockLayout = ToU16(QString::fromLatin1(saveState(kDockLayoutVersion).toBase64()));
    // The docks talk to the view while they hide; they go before it does, silently.
    for (QDockWidget* dock : findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        dock->disconnect();
        delete dock;
    }
    outsideWatch_.reset();
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    view_.disconnect(this);
    SetDialogOwnerWindow(nullptr);
}

bool CMainFrame::Create()
{
    setWindowTitle(UiText(u"ids_dimen_title"));
    BuildMenu();
    i18n_menu(menuBar());

    centre_ = new QStackedWidget(this);
    centre_->addWidget(&view_);
    setCentralWidget(centre_);

    BuildToolbar();
    BuildStatusBar();
    SetDialogOwnerWindow(this);
    outsideWatch_ = std::make_unique<OutsideDestructionWatch>(
        *this, [this] { QTimer::singleShot(0, this, &CMainFrame::EndAfterOutsideDestruction); });

    // Refreshed when something changes, never on a timer: an idle window sleeps.
    connect(&view_, &CPibView::stateChanged, this, &CMainFrame::UpdateUserInterface);
    connect(&view_, &CPibView::pointerMoved, this, &CMainFrame::UpdatePanes);
    UpdateUserInterface();
    return true;
}

QAction* CMainFrame::MakeAction(int id, const QString& text)
{
    QAction* action = actions_.value(id, nullptr);
    if (!action) {
        action = new QAction(text, this);
        action->setData(id);
        action->setObjectName(QStringLiteral("id%1").arg(id));
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        actions_.insert(id, action);
    }
    return action;
}

void CMainFrame::BuildMenu()
{
    for (const MenuDefinition& def : FrameMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(def.title));
        for (const MenuEntry& e : def.items) {
            if (!e.text) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(MakeAction(e.id, QString::fromUtf8(e.text)));
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateActions(menu->actions()); });
    }
    for (int id : CheckItems())
        if (QAction* action = actions_.value(id, nullptr)) action->setCheckable(true);
    for (const ShortcutDefinition& s : Shortcuts()) {
        QList<QKeySequence> keys;
        for (const char* k : s.keys) keys.append(QKeySequence(QString::fromLatin1(k), QKeySequence::PortableText));
        if (QAction* action = actions_.value(s.id, nullptr)) action->setShortcuts(keys);
    }
}

void CMainFrame::BuildToolbar()
{
    toolBar_.setObjectName(QStringLiteral("toolbar"));
    toolBar_.setMovable(false);
    toolBar_.setFloatable(false);
    toolBar_.setAllowedAreas(Qt::TopToolBarArea);
    toolBar_.setIconSize(QSize(16, 16));
    for (int id : ToolbarButtons()) {
        if (id == 0) {
            toolBar_.addSeparator();
            continue;
        }
        QAction* action = MakeAction(id, QString());
        action->setIcon(IconFor(id));
        if (action->text().isEmpty()) action->setText(QStringLiteral("%1").arg(id));
        if (const char16_t* key = TooltipKey(id)) {
            const QString tip = UiText(key);
            if (!tip.isEmpty()) action->setToolTip(tip);
        }
        toolBar_.addAction(action);
    }
    for (int id : {kCmdSend, kCmdCount, kCmdTrack, kCmdZoom, kCmdCentreDistance, kCmdTangent})
        actions_.value(id)->setCheckable(id != kCmdSend);
    addToolBar(Qt::TopToolBarArea, &toolBar_);
}

void CMainFrame::BuildStatusBar()
{
    setStatusBar(&statusBar_);
    for (const PaneDefinition& pane : StatusPanes()) {
        auto* label = new QLabel(QString::fromUtf8(pane.initialText), &statusBar_);
        label->setObjectName(QStringLiteral("pane%1").arg(pane.id));
        label->setTextFormat(Qt::PlainText);  // file names are shown as they are, never as markup
        label->setMinimumWidth(pane.width);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        if (pane.stretches) statusBar_.addWidget(label, 1);
        else statusBar_.addPermanentWidget(label);
        panes_.insert(pane.id, label);
    }
}

bool CMainFrame::RunCommand(int id)
{
    // The state decides, as a disabled menu item or button can't be chosen.
    if (!router_.Update(id).enabled) return false;
    return router_.Execute(id);
}

void CMainFrame::UpdateActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        const int id = action->data().toInt();
        const CommandState state = router_.Update(id);
        action->setEnabled(state.enabled);
        // The stored text is kept for the times the state says nothing more.
        if (!action->property("dimenText").isValid()) action->setProperty("dimenText", action->text());
        const QString text = state.text.empty() ? action->property("dimenText").toString() : ToQString(state.text);
        if (action->text() != text) action->setText(text);
        if (action->isCheckable()) action->setChecked(state.checked);
    }
}

void CMainFrame::UpdateTitle()
{
    const QString title = UiText(u"ids_dimen_title");
    const QString file = QFileInfo(view_.TitleFile()).fileName();
    QString shown = file.isEmpty() ? title : title + QStringLiteral(" \u2013 ") + file;
    // What the host said of the image: the page of its file, the range it was mapped from.
    if (const ImageOrigin* origin = view_.Document().Origin()) {
        if (origin->pageCount > 1)
            shown += QStringLiteral(" \u2013 ") +
                     ToQString(FormatU16(ToU16(UiText(u"ids_dimen_title_page")), u"page %d of %d",
                                         {int64_t{origin->page}, int64_t{origin->pageCount}}));
        if (origin->Mapped())
            shown += QStringLiteral(" \u2013 ") +
                     ToQString(FormatU16(
                         ToU16(UiText(u"ids_dimen_title_mapped")), u"%d-bit values %d to %d shown as 0 to 255",
                         {int64_t{origin->sampleBits}, int64_t{origin->displayLow}, int64_t{origin->displayHigh}}));
    }
    if (windowTitle() != shown) setWindowTitle(shown);
}

void CMainFrame::UpdatePanes()
{
    for (auto it = panes_.cbegin(); it != panes_.cend(); ++it) {
        const QString text = view_.PaneText(it.key());
        if (it.value()->text() != text) {
            it.value()->setText(text);
            // A narrow window cuts the first pane's longer texts: the tooltip has them whole.
            if (it.key() == kPanePath) it.value()->setToolTip(text);
        }
    }
}

void CMainFrame::UpdateUserInterface()
{
    UpdateActions(actions_.values());
    UpdatePanes();
    UpdateTitle();
}

void CMainFrame::ShowInCentre(QWidget* widget, QToolBar* toolbar)
{
    if (!widget || centreWidget_) return;
    centreWidget_ = widget;
    centreToolbar_ = toolbar;
    centre_->addWidget(widget);
    if (toolbar) {
        addToolBar(Qt::TopToolBarArea, toolbar);
        toolbar->show();
    }
    toolBar_.hide();
    menuBar()->setEnabled(false);
    centre_->setCurrentWidget(widget);
}

void CMainFrame::RestoreCentre()
{
    if (!centreWidget_) return;
    if (centreToolbar_) removeToolBar(centreToolbar_);
    toolBar_.show();
    menuBar()->setEnabled(true);
    centre_->setCurrentWidget(&view_);
    centre_->removeWidget(centreWidget_);
    centreWidget_ = nullptr;
    centreToolbar_ = nullptr;
    statusBar_.showMessage(UiText(u"ids_dimen_ready"));
    UpdateUserInterface();
}

void CMainFrame::AddDock(QDockWidget* dock, Qt::DockWidgetArea area)
{
    if (dock) addDockWidget(area, dock);
}

bool CMainFrame::RestoreDockLayout()
{
    const QByteArray layout = QByteArray::fromBase64(ToQString(view_.Settings().dockLayout).toLatin1());
    return !layout.isEmpty() && restoreState(layout, kDockLayoutVersion);
}

bool CMainFrame::OnCommand(int id)
{
    switch (id) {
    case kCmdExit:
        // Posted, as the close box does: the command's caller returns first.
        QMetaObject::invokeMethod(this, &CMainFrame::CloseAsUser, Qt::QueuedConnection);
        return true;
    case kCmdPrintSetup: RunPrintSetup(this); return true;
    default: return false;
    }
}

bool CMainFrame::OnUpdateCommand(int id, CommandState& state)
{
    if (id == kCmdExit || id == kCmdPrintSetup) {
        state.enabled = true;
        return true;
    }
    return false;
}

bool CMainFrame::event(QEvent* e)
{
    if (e->type() == QEvent::WinIdChange || e->type() == QEvent::Show) {
        if (QWindow* window = windowHandle(); window && window != watchedWindow_) {
            window->installEventFilter(this);
            watchedWindow_ = window;
        }
    }
    // A status tip (a menu item under the mouse) ends the view's status message.
    if (e->type() == QEvent::StatusTip) view_.ClearStatusMessage();
    if (e->type() == static_cast<QEvent::Type>(kImageMessage)) {
        auto* message = static_cast<ImageMessageEvent*>(e);
        QCoreApplication::postEvent(&view_, new ImageMessageEvent(message->Block(), message->Second()));
        return true;
    }
    return QMainWindow::event(e);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != watchedWindow_) return QMainWindow::eventFilter(watched, e);
    if (e->type() == QEvent::Close && closeEvents_ > 0) {
        // Qt would take it for accepted and destroy the native window under the open prompt.
        e->ignore();
        return true;
    }
    if (e->type() == QEvent::PlatformSurface && !closeAccepted_ &&
        static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        QTimer::singleShot(0, this, &CMainFrame::EndAfterOutsideDestruction);
    return QMainWindow::eventFilter(watched, e);
}

void CMainFrame::focusInEvent(QFocusEvent*) { view_.setFocus(); }

void CMainFrame::CloseAsUser()
{
    closingAsUser_ = true;
    close();  // a closed frame is deleted later, not here
    closingAsUser_ = false;
}

void CMainFrame::EndAfterOutsideDestruction()
{
    CancelOpenDialogs();  // the close prompt among them: its close is cancelled with it
    if (closeEvents_ > 0) {
        // The cancelled prompt's loop returns first, and with it the close event it waits in.
        QTimer::singleShot(0, this, &CMainFrame::EndAfterOutsideDestruction);
        return;
    }
    close();  // as the program closes it: no prompt, and the run ends
}

void CMainFrame::closeEvent(QCloseEvent* e)
{
    struct Depth {
        int& n;
        explicit Depth(int& count) : n(count) { ++n; }
        ~Depth() { --n; }
    } depth(closeEvents_);
    // The window system's close (the close box) comes spontaneous. A close from
    // the program itself, such as the host ending, never waits for an answer.
    const bool byUser = e->spontaneous() || closingAsUser_;
    if (byUser && !MayCloseWindow(view_, *this)) {
        e->ignore();
        return;
    }
    closeAccepted_ = true;
    QMainWindow::closeEvent(e);
}
