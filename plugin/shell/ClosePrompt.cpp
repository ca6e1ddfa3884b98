// SPDX-License-Identifier: MIT
#include "shell/ClosePrompt.h"

#include "shell/CDllDlg.h"
#include "document/CommandIds.h"
#include "document/MainWindowFrame.h"
#include "document/MeasurementView.h"
#include "shell/Prompt.h"
#include "shell/UiText.h"

namespace {
// Decides whether a window with changed measurements may close. The view's change flag is the only
// evidence used: it is read before the question and again after a save, since the save command
// itself reports nothing here.
bool Unsaved(const MeasurementView& view) { return (view.ChangeFlags() & kMeasurementsChanged) != 0; }
}  // namespace

bool MayCloseWindow(MeasurementView& view, MainWindowFrame& frame)
{
    if (!Unsaved(view)) return true;
    switch (CurrentPrompt().Message(DialogOwnerWindow(), UiText(u"ids_dimen_closesave"), Prompt::Warning,
                                    Prompt::SaveDiscardCancel)) {
    case Prompt::AnswerSave:
        // A cancelled or failed save leaves the flag set, and the window open.
        frame.RunCommand(kCmdSaveMeasurement);
        return !Unsaved(view);
    case Prompt::AnswerDiscard: return true;
    // Any answer other than Save or Discard counts as Cancel and keeps the window.
    default: return false;
    }
}
