// SPDX-License-Identifier: MIT
#include "dimension/TangentSettingCommand.h"

#include "dimension/CDimenDlg.h"
#include "document/MeasurementView.h"

// Copies the stored choice into the dialog before DoModal and back only after kOK, then repaints
// with it.
void OnTangentSetting(MeasurementView& view)
{
    CDimenDlg dialog;
    dialog.selection = view.Settings().tangentDisplay;
    if (dialog.DoModal() != CDllDlg::kOK) return;
    view.Settings().tangentDisplay = dialog.selection;
    view.Repaint();
}
