// SPDX-License-Identifier: MIT
#pragma once

class MainWindowFrame;
class MeasurementView;

// Whether the user's close of a window may go on. While the measurements-changed
// flag is set it asks Save / Discard / Cancel: Save runs Save Measurement through
// the frame and lets the close go on only when that saved; Discard closes;
// Cancel (or the box closed) keeps the window.
bool MayCloseWindow(MeasurementView& view, MainWindowFrame& frame);
