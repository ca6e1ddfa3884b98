// SPDX-License-Identifier: MIT
#include "ui/UndoCommands.h"

#include "ui/MeasurementView.h"
#include "ui/UndoStack.h"

namespace {

void Step(MeasurementView& view, bool undo)
{
    UndoStack& stack = view.UndoHistory();
    UndoTarget target{view.Document(), (view.ChangeFlags() & kObjectsFound) != 0};
    if (!(undo ? stack.Undo(target) : stack.Redo(target))) return;
    view.SetFlag(kObjectsFound, target.objectsFound);
    view.SetFlag(kMeasurementsChanged, !stack.IsClean());
    if (target.imageReplaced) view.ShowDocumentImage();  // another size needs another scroll range
    else view.Repaint();
}

CommandState EnabledIf(const MeasurementView& view, bool possible)
{
    CommandState state;
    state.enabled = possible && !view.PreviewActive();
    return state;
}

}  // namespace

void OnUndo(MeasurementView& view) { Step(view, true); }
void OnRedo(MeasurementView& view) { Step(view, false); }

CommandState WhileUndoable(const MeasurementView& view) { return EnabledIf(view, view.UndoHistory().CanUndo()); }
CommandState WhileRedoable(const MeasurementView& view) { return EnabledIf(view, view.UndoHistory().CanRedo()); }
