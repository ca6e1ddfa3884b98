// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

class MainWindowFrame;
class MeasurementView;
class QPrinter;

// The print preview inside the main frame: a QPrintPreviewWidget shown in the
// view's place with a toolbar of its own in place of the frame's (print, close,
// the preview's own zoom, and the zoom box that sets the print percentage), the
// frame's menu disabled meanwhile. The view's preview-active flag is set exactly while it shows.

// Command 57609: starts the preview on the current printer.
void OnPrintPreview(MeasurementView& view);

// Starts the preview on `printer`. When painting on it can't begin (no printer,
// or one Qt can't open) the failed-command message is shown, nothing changes
// and the result is false.
bool StartPrintPreview(MeasurementView& view, MainWindowFrame& frame, std::unique_ptr<QPrinter> printer);

// Ends the preview: the view and the frame's bars again, the idle prompt in the
// status bar, the flag cleared. Nothing happens when no preview is shown.
void EndPrintPreview();

bool PrintPreviewShown();
