// SPDX-License-Identifier: MIT
#include "files/FileMessages.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "ui/Prompt.h"

bool ReportFileResult(QWidget* owner, FileResult result, const QString& path)
{
    QString text;
    switch (result) {
    case FileResult::Ok: return true;
    case FileResult::OpenFailed: text = ToQString(LocalFormat(u"ids_dimen_openfail", {ToU16(path)})); break;
    case FileResult::ShortWrite: text = ToQString(LocalText(u"ids_dimen_savefail")); break;
    case FileResult::BadFormat: text = ToQString(LocalText(u"ids_dimen_badformat")); break;
    }
    CurrentPrompt().Message(owner, text, Prompt::Error, Prompt::Ok);
    return false;
}
