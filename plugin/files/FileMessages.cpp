// SPDX-License-Identifier: MIT
#include "files/FileMessages.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "files/WriteFailure.h"
#include "ui/Prompt.h"

// Turns a read or write outcome into at most one error message over the owner window and a bool
// that a caller can return directly; Ok leaves before any prompt is reached.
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

bool ReportWriteResult(QWidget* owner, const WriteResult& result, const QString& path)
{
    if (result.result == FileResult::Ok) return true;
    // The reason stays a number until it becomes text here. Success is decided by the result field
    // alone, so a failure with reason 0 is reported too.
    CurrentPrompt().Message(owner, ToQString(WriteFailureMessage(ToU16(path), result.reason)), Prompt::Error,
                            Prompt::Ok);
    return false;
}
