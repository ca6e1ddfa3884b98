// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>

class MeasurementView;

// The name the save dialogs suggest for a file made from the view's image: the
// name of the file the window last read or wrote (a measurement file, or the
// image saved with Save As), else of the file the host read the image from,
// without its extension, then `ending` ("-sizes.png", ".msf"). Empty when the
// image has no name.
QString SuggestedFileName(const MeasurementView& view, const QString& ending);
