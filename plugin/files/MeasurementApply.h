// SPDX-License-Identifier: MIT
#pragma once
#include "files/MeasurementFile.h"
#include "document/MeasurementDocument.h"

// Replaces the document's measurement by one read from a file, in this order:
// objects, both dimension lists, wrapper and descriptor are discarded; the
// document's block is released and the read block takes its place; wrapper and
// descriptor are built over it; the read parameters replace the segmentation's;
// the segmentation runs; both dimension lists are rebuilt from the stored pairs
// and chains. The pending tangent pick is left alone. False when the objects don't
// fit in memory: the new image and parameters are in place then, without objects
// and dimensions.
bool ApplyMeasurement(MeasurementDocument& document, MeasurementContent&& content);
