// SPDX-License-Identifier: MIT
#include "dimension/TangentSettingCommand.h"

#include "dimension/CDimenDlg.h"
#include "ui/CPibView.h"

void OnTangentSetting(CPibView& view)
{
    CDimenDlg dialog;
    dialog.selection = view.Settings().tangentDisplay;
    if (dialog.DoModal() != CDllDlg::kOK) return;
    view.Settings().tangentDisplay = dialog.selection;
    view.viewport()->update();
}
