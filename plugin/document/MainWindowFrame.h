// SPDX-License-Identifier: MIT
#pragma once
// What a command may ask of the main window besides the view. CMainFrame
// implements it; commands reach it through MeasurementView::Frame().
#include <QtCore/Qt>

class QDockWidget;
class QToolBar;
class QWidget;

class MainWindowFrame {
public:
    virtual ~MainWindowFrame() = default;

    // The window itself: the parent of what lives as long as the window does.
    virtual QWidget* Window() = 0;
    // Runs a command as its menu item or toolbar button does; false when it is
    // disabled or nobody handles it.
    virtual bool RunCommand(int id) = 0;
    // Shows `widget` in the view's place and `toolbar` (may be null) in place of
    // the frame's, with the menu disabled, until RestoreCentre. The frame takes
    // neither: the caller deletes them after RestoreCentre.
    virtual void ShowInCentre(QWidget* widget, QToolBar* toolbar) = 0;
    // The view and the frame's own bars again, the idle prompt in the status
    // bar, every action's state refreshed. Nothing happens when the view shows.
    virtual void RestoreCentre() = 0;
    // Docks `dock` at `area`; the frame's window becomes its parent.
    virtual void AddDock(QDockWidget* dock, Qt::DockWidgetArea area) = 0;
    // Puts the docks added so far where the last window left them and as wide
    // (the view's dock layout setting, which the frame fills as it goes); false
    // when there is no layout to restore.
    virtual bool RestoreDockLayout() = 0;
};
