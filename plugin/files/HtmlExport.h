// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>

class MeasurementView;

// The folder of the plug-in's module file, where the page template lies
// (empty when the module's path holds no "/").
QString TemplateFolder();
// Makes TemplateFolder() answer `folder` (tests link the code into their own
// binary, away from the template); an empty folder restores the module's.
void SetTemplateFolder(const QString& folder);

// Copies a file over `to` by the write rule of every file (common/SafeFileWriter.h).
// 0 on success, else the reason: the errno of the failed step, or
// SafeFileWriter::kNotRegularFile for a source or target that is no regular file.
int CopyFileReplacing(const QString& from, const QString& to);

// "Export &Html..." (32800): the template "dimen.htm" copied to the chosen
// page, the rendered picture as "dimen.png" beside it.
void OnExportHtml(MeasurementView& view);
