// SPDX-License-Identifier: MIT
#include "print/PrintSettingCommand.h"

#include "print/CPrnDlg.h"
#include "document/MeasurementView.h"

// Copies six page settings from the view into the dialog, runs it modally and copies them back
// only after OK, so any other way out leaves the view's settings unchanged.
void OnPrintSetting(MeasurementView& view)
{
    ViewSettings& s = view.Settings();
    CPrnDlg dialog;
    dialog.values = PrintConfig{s.header, s.body, s.footer, s.headerFont, s.bodyFont, s.footerFont};
    if (dialog.DoModal() != CDllDlg::kOK) return;
    s.header = dialog.values.header;
    s.body = dialog.values.body;
    s.footer = dialog.values.footer;
    s.headerFont = dialog.values.headerFont;
    s.bodyFont = dialog.values.bodyFont;
    s.footerFont = dialog.values.footerFont;
}
