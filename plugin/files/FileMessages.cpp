// SPDX-License-Identifier: MIT
#include "files/FileMessages.h"

#include "common/Localized.h"
#include "common/QtConvert.h"
#include "files/WriteFailure.h"
#include "shell/Prompt.h"

// Turns the outcome of a file read or write into a localised error box and a bool for the caller.
// FileResultText picks the text by the kind of failure for ReportFileResult, while
// ReportWriteResult builds its text from the path and the reason code.
std::u16string FileResultText(FileResult result, const std::u16string& path)
{
    switch (result) {
    case FileResult::Ok: return {};
    case FileResult::OpenFailed: return LocalFormat(u"ids_dimen_openfail", {path});
    case FileResult::ShortWrite: return LocalText(u"ids_dimen_savefail");
    case FileResult::BadFormat: return LocalText(u"ids_dimen_badformat");
    }
    // Reached only by a value outside the enum.
    return {};
}

bool ReportFileResult(QWidget* owner, FileResult result, const QString& path)
{
    if (result == FileResult::Ok) return true;
    CurrentPrompt().Message(owner, ToQString(FileResultText(result, ToU16(path))), Prompt::Error, Prompt::Ok);
    return false;
}

bool ReportWriteResult(QWidget* owner, const WriteResult& result, const QString& path)
{
    if (result.result == FileResult::Ok) return true;
    // The kind of failure isn't looked at here; the reason alone shapes the text.
    CurrentPrompt().Message(owner, ToQString(WriteFailureMessage(ToU16(path), result.reason)), Prompt::Error,
                            Prompt::Ok);
    return false;
}
