// SPDX-License-Identifier: MIT
#pragma once
// "&Undo" and "&Redo" of the Edit menu over the view's undo stack.
#include "document/CommandRouter.h"
#include "document/UndoStack.h"

class MeasurementView;

// Take back the newest change of the measurement, or make the newest undone one
// again; the measurements-changed flag then says whether the state differs from
// the one last saved or opened.
void OnUndo(MeasurementView& view);
void OnRedo(MeasurementView& view);
// Enabled while there is a step to take back (or to make again), except while
// the print preview shows the measurement.
CommandState WhileUndoable(const MeasurementView& view);
CommandState WhileRedoable(const MeasurementView& view);

// The names the view shows now, for a step that replaces the image.
ShownFileNames ShownNamesOf(const MeasurementView& view);
