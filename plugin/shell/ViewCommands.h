// SPDX-License-Identifier: MIT
#pragma once
// The view's own commands: the zoom of the View menu and the toolbar's tool modes.
#include "document/CommandRouter.h"

class MeasurementView;

// "&Best Fit" (32776) and "&Actual Size" (32777).
void OnBestFit(MeasurementView& view);
void OnActualSize(MeasurementView& view);
// Track (32771), count (32797): the tool mode, while an image is shown.
void OnTrackMode(MeasurementView& view);
void OnCountMode(MeasurementView& view);
// Zoom (32772): the zoom mode, or the track mode when it already was the zoom mode.
void OnZoomMode(MeasurementView& view);
// "Zoom &In" and "Zoom &Out": one step about the middle of the window.
void OnZoomIn(MeasurementView& view);
void OnZoomOut(MeasurementView& view);
// "&Show Objects": the objects' outlines and numbers over the image, on or off.
void OnShowObjects(MeasurementView& view);
// Always enabled, checked while the objects are shown.
CommandState CheckedWhileObjectsShown(const MeasurementView& view);
