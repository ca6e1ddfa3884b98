// SPDX-License-Identifier: MIT
#pragma once
#include "document/MeasurementDocument.h"

// Segments the document's image with its object set's parameters and records
// them as the source of the objects. Without an image, or with inverted limits,
// the objects and their source stay as they are; also when the new objects don't
// fit in memory, and then the result is false.
bool SegmentDocument(MeasurementDocument& document);
// The same with `params` in place of the object set's own, which stay as they are.
bool SegmentDocument(MeasurementDocument& document, const SegmentationParams& params);

// Makes the document's objects those of `source` again: segments its image with
// the source's parameters, or empties the list for a source without any. The
// object set keeps its parameters. Nothing happens when the objects came from
// that source already.
void RebuildObjects(MeasurementDocument& document, const ObjectsSource& source);
