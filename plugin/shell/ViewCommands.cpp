// SPDX-License-Identifier: MIT
#include "shell/ViewCommands.h"

#include "document/MeasurementView.h"

// Forwards menu and toolbar commands to the view. The tool modes and zoom steps do nothing without
// an image, while showing objects is a setting that can be switched at any time.
void OnBestFit(MeasurementView& view) { view.BestFit(); }
void OnActualSize(MeasurementView& view) { view.ActualSize(); }

void OnTrackMode(MeasurementView& view)
{
    if (view.HasImage()) view.SetToolMode(kTrackMode);
}

void OnCountMode(MeasurementView& view)
{
    if (view.HasImage()) view.SetToolMode(kCountMode);
}

void OnZoomMode(MeasurementView& view)
{
    // Choosing zoom twice goes from track to zoom and back to track; from count mode the first
    // choice enters zoom.
    if (view.HasImage()) view.SetToolMode(view.ToolMode() == kZoomMode ? kTrackMode : kZoomMode);
}

void OnZoomIn(MeasurementView& view)
{
    if (view.HasImage()) view.ZoomAboutCentre(true);
}

void OnZoomOut(MeasurementView& view)
{
    if (view.HasImage()) view.ZoomAboutCentre(false);
}

void OnShowObjects(MeasurementView& view)
{
    ViewSettings& settings = view.Settings();
    settings.showObjects = settings.showObjects ? 0 : 1;
    view.Repaint();
}

CommandState CheckedWhileObjectsShown(const MeasurementView& view)
{
    CommandState state;
    state.enabled = true;
    state.checked = view.Settings().showObjects != 0;
    return state;
}
