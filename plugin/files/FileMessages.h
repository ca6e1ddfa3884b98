// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>

#include "files/FileResult.h"

#include <string>

class QWidget;

// Shows the message of a failed file read or write (the path in "ids_dimen_openfail",
// "ids_dimen_savefail" for a short write, "ids_dimen_badformat" for a refused file)
// with the error icon. True, and nothing shown, when the result is Ok.
bool ReportFileResult(QWidget* owner, FileResult result, const QString& path);
// The message of a failed read or write of `path`, as the message box shows it.
std::u16string FileResultText(FileResult result, const std::u16string& path);
// Shows the message of a failed write with its reason ("ids_dimen_writefail",
// files/WriteFailure.h). True, and nothing shown, when the write succeeded.
bool ReportWriteResult(QWidget* owner, const WriteResult& result, const QString& path);
