// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <memory>

#include "shell/CPibView.h"
#include "document/CommandRouter.h"
#include "document/CommandTable.h"
#include "document/MainWindowFrame.h"
#include "document/MeasurementDocument.h"

class OutsideDestructionWatch;
class QAction;
class QWindow;
class QLabel;
class QStackedWidget;

// The plug-in's top-level window: menu, toolbar, status bar and the view. It
// owns the view as a member, hands every command to the view first, and itself
// handles Exit, Print Setup and the forwarding of the image message. Its
// actions and panes follow the view's stateChanged. It deletes itself when closed.
class CMainFrame : public QMainWindow, public CommandTarget, public MainWindowFrame {
    Q_OBJECT

public:
    // The view shows `document` and runs the commands of `commands`; both outlive
    // the frame, as does `undo` (without one the view keeps its own stack).
    CMainFrame(MeasurementDocument& document, const CommandTable& commands, UndoStack* undo = nullptr);
    ~CMainFrame() override;

    // Builds title, menu, view, toolbar and status bar; false when a step fails.
    bool Create();

    CPibView& View() { return view_; }
    QStackedWidget* Centre() const { return centre_; }
    QAction* Action(int id) const { return actions_.value(id, nullptr); }
    const CommandRouter& Router() const { return router_; }
    QLabel* Pane(int paneId) const { return panes_.value(paneId, nullptr); }

    // Sets every action's state and the status bar texts.
    void UpdateUserInterface();

    // MainWindowFrame
    QWidget* Window() override { return this; }
    bool RunCommand(int id) override;
    void ShowInCentre(QWidget* widget, QToolBar* toolbar) override;
    void RestoreCentre() override;
    void AddDock(QDockWidget* dock, Qt::DockWidgetArea area) override;
    bool RestoreDockLayout() override;

    // CommandTarget
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState& state) override;

protected:
    bool event(QEvent* e) override;
    // On the frame's native window: a close request that comes while a close is
    // under way (the window manager's close while the close prompt asks) is
    // refused, and a native window destroyed while the frame stays ends it.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    // A close the user asked for (Exit, the close box) asks about unsaved
    // measurements; one the program makes (close() from code, as when the host
    // ends, or the frame deleted) never waits for an answer.
    void closeEvent(QCloseEvent* e) override;

private:
    QAction* MakeAction(int id, const QString& text);
    void BuildMenu();
    void BuildToolbar();
    void BuildStatusBar();
    void UpdateActions(const QList<QAction*>& actions);
    void UpdatePanes();
    void UpdateTitle();
    void CloseAsUser();
    // Its native window was destroyed from outside: the open dialogs are cancelled
    // and the frame closes as the program closes it, once no close is under way.
    void EndAfterOutsideDestruction();

    QStatusBar statusBar_;
    QToolBar toolBar_;
    CPibView view_;
    QStackedWidget* centre_ = nullptr;
    CommandRouter router_;
    QHash<int, QAction*> actions_;
    QHash<int, QLabel*> panes_;
    // What ShowInCentre shows in the view's place, until RestoreCentre.
    QPointer<QWidget> centreWidget_;
    QPointer<QToolBar> centreToolbar_;
    bool closingAsUser_ = false;  // inside the close that Exit asked for
    int closeEvents_ = 0;         // close events under way (the close prompt waits in one)
    bool closeAccepted_ = false;  // the frame goes: its native window may go before it
    QPointer<QWindow> watchedWindow_;
    std::unique_ptr<OutsideDestructionWatch> outsideWatch_;
};
