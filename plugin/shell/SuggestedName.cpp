// SPDX-License-Identifier: MIT
#include "shell/SuggestedName.h"

#include "common/QtConvert.h"
#include "document/MeasurementView.h"

#include <QtCore/QFileInfo>

// Takes the view's title file, or else the image origin's file name, and swaps the last extension
// for the ending: "scan.v2.tif" with ".msf" gives "scan.v2.msf".
QString SuggestedFileName(const MeasurementView& view, const QString& ending)
{
    QString source = view.TitleFile();
    if (source.isEmpty())
        if (const ImageOrigin* origin = view.Document().Origin()) source = ToQString(origin->fileName);
    const QString stem = QFileInfo(source).completeBaseName();
    return stem.isEmpty() ? QString() : stem + ending;
}
