// SPDX-License-Identifier: MIT
#include "ui/ClosePrompt.h"

#include "ui/CDllDlg.h"
#include "ui/CommandIds.h"
#include "ui/MainWindowFrame.h"
#include "ui/MeasurementView.h"
#include "ui/Prompt.h"
#include "ui/UiText.h"

namespace {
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
    default: return false;
    }
}
