// SPDX-License-Identifier: MIT
#include "ui/ViewCommands.h"

#include "ui/MeasurementView.h"

// Forwards menu commands to the view; the mode commands do nothing without an image.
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
    // A second zoom command returns to track mode.
    if (view.HasImage()) view.SetToolMode(view.ToolMode() == kZoomMode ? kTrackMode : kZoomMode);
}
