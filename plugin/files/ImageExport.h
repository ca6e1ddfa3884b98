// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>

#include <cstdint>
#include <vector>

#include "files/SaveTypes.h"
#include "image/ImageBlock.h"

class MeasurementView;

// The types the save dialog offers for `bitmap`: formats 0 to 15 in order that
// the codec library can store it in and describes, each with its extensions as
// "*.ext" joined by ";" and the description "Name (patterns)".
std::vector<SaveType> ListSaveTypes(const void* bitmap);

// Writes a bitmap through the codec library. A bitmap of 1, 4 or 8 bits whose
// header counts 0 colours used gets 2, 16 or 256 in its own header first. A
// path without any "." fails silently; any other failure shows a warning with
// the library's reason when the record carries one. `record` may be null.
bool SaveBitmap(const QString& path, ImageBlock& bitmap, uint8_t* record);

// Shows the save dialog for `bitmap` with `initialName` (a file name without
// folder, or empty). On OK fills the 540-byte record from the chosen format and
// options and sets `outPath`. `caption` titles the dialog; empty for the
// localised "Save As". Save As gives the name of the image path (the part after
// its last "/", none without one).
bool ChooseSaveTarget(const ImageBlock& bitmap, const QString& initialName, QString& outPath, uint8_t* record540,
                      const QString& caption = QString());

// Renders the view and saves the picture: to `path` with the format of its
// extension when one is given, otherwise where and how the user chooses.
bool RenderAndSave(const MeasurementView& view, const QString* path);

// "&Export Image File..." (32799) and "Save &As..." (32773).
void OnExportImage(MeasurementView& view);
void OnSaveAs(MeasurementView& view);
