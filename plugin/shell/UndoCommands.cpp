// SPDX-License-Identifier: MIT
#include "shell/UndoCommands.h"

#include "common/QtConvert.h"
#include "common/Localized.h"
#include "shell/UiText.h"
#include "document/MeasurementView.h"
#include "document/UndoStack.h"

// Runs undo and redo through one path and derives the state of both menu items from the next step
// on the stack. Step() hands the stack a target holding the document, the objects-found flag and
// the shown names, then copies back to the view what the step changed in it.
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
    // A false result leaves the view's names, flags and picture untouched.
    if (!(undo ? stack.Undo(target) : stack.Redo(target))) return;
    if (target.names != names) {
        view.SetImagePath(ToQString(target.names.imagePath));  // sets the title's file too
        view.SetMeasurementPath(ToQString(target.names.titleFile));
    }
    view.SetFlag(kObjectsFound, target.objectsFound);
    // Set from the stack after the step, so undoing back to the clean state clears the flag.
    view.SetFlag(kMeasurementsChanged, !stack.IsClean());
    if (target.imageReplaced) view.ShowDocumentImage();  // another size needs another scroll range
    else view.Repaint();
}

// Enabled while `step` exists, the item naming it: "&Undo Add Chain Point".
CommandState StateOf(const MeasurementView& view, const UndoStep* step, const char16_t* itemKey)
{
    CommandState state;
    state.enabled = step && !view.PreviewActive();
    if (step && step->NameKey()) {
        const QString name = UiText(step->NameKey());
        // A text that is empty or equals its own key counts as untranslated, and the item text
        // stays unset.
        if (!name.isEmpty() && name != QString::fromUtf16(step->NameKey()))
            state.text = LocalFormat(itemKey, {ToU16(name)});
    }
    return state;
}

}  // namespace

void OnUndo(MeasurementView& view) { Step(view, true); }
void OnRedo(MeasurementView& view) { Step(view, false); }

CommandState WhileUndoable(const MeasurementView& view)
{
    return StateOf(view, view.UndoHistory().NextUndo(), u"ids_dimen_undoitem");
}
CommandState WhileRedoable(const MeasurementView& view)
{
    return StateOf(view, view.UndoHistory().NextRedo(), u"ids_dimen_redoitem");
}
