// SPDX-License-Identifier: MIT
#include "files/MeasurementApply.h"

#include "dimension/CentreDistance.h"
#include "segmentation/SegmentDocument.h"

// Moves a file's content into the document; the new image and parameters must be segmented first,
// because the dimensions are rebuilt on the resulting objects.
bool ApplyMeasurement(MeasurementDocument& document, MeasurementContent&& content)
{
    document.ReplaceImage(UniqueImageBlock(content.TakeBlock()));
    document.objectSet.SetParams(content.params);
    if (!SegmentDocument(document)) return false;
    RebuildDimensions(document.objectSet, document.dimensions, document.ImageHeight(), content.pairs, content.chains);
    return true;
}
