// SPDX-License-Identifier: MIT
#include "ui/UndoCommands.h"

#include "common/QtConvert.h"
#include "ui/MeasurementView.h"
#include "ui/UndoStack.h"

// Carries undo and redo between the view and its UndoStack. Step fills an UndoTarget from the
// view, lets the stack change it, and copies names and flags back before redrawing; if there was
// no step to run, the view is left alone. The menu states ask the same stack, so they agree with
// what Step can do.
ShownFileNames ShownNamesOf(const MeasurementView& view)
{
    return ShownFileNames{ToU16(view.TitleFile()), ToU16(view.ImagePath())};
}

namespace {

void Step(MeasurementView& view, bool undo)
{
    UndoStack& stack = view.UndoHistory();
    const ShownFileNames names = ShownNamesOf(view);
    UndoTarget target{view.Document(), (view.ChangeFlags() & kObjectsFound) != 0, names};
    if (!(undo ? stack.Undo(target) : stack.Redo(target))) return;
    if (target.names != names) {
        view.SetImagePath(ToQString(target.names.imagePath));  // sets the title's file too
        // Has to follow SetImagePath, which also sets the title's file and would overwrite this
        // one.
        view.SetMeasurementPath(ToQString(target.names.titleFile));
    }
    view.SetFlag(kObjectsFound, target.objectsFound);
    // Read after the stack has moved: stepping back to the saved position clears the flag,
    // stepping past it sets it again.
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
