// SPDX-License-Identifier: MIT
#pragma once
#include <QtCore/QString>

#include "files/AtomicFile.h"

class MeasurementView;

// "Save &Measurement..." (32794): writes the image, the parameters and both
// dimension lists to the chosen file; clears the measurements-changed flag on success.
void OnSaveMeasurement(MeasurementView& view);

// "&Open Measurement..." (32795): after asking about unsaved measurements
// (and saving them on Yes), replaces image, parameters, objects and dimensions
// by those of the chosen file.
void OnOpenMeasurement(MeasurementView& view);

// Writes the view's measurement to `path`; shows the failure and returns false.
bool WriteMeasurementOfView(MeasurementView& view, const QString& path);
// Reads `path` and, when the whole file is sound, makes it the view's measurement;
// shows the failure and changes nothing otherwise.
bool ReadMeasurementIntoView(MeasurementView& view, const QString& path);

// The write options of every measurement save; lets tests make a save fail
// midway, as on a full disk.
void SetMeasurementWriteOptions(const AtomicWriteOptions& options);
