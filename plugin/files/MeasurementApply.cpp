// SPDX-License-Identifier: MIT
#include "files/MeasurementApply.h"

#include "dimension/CentreDistance.h"
#include "segmentation/SegmentDocument.h"

// Moves the content's block, extension bytes and parameters into the document, then segments,
// because the stored pairs are object indices that RebuildDimensions can only use once the objects
// exist.
bool ApplyMeasurement(MeasurementDocument& document, MeasurementContent&& content)
{
    document.ReplaceImage(UniqueImageBlock(content.TakeBlock()));
    VectorSink kept;
    WriteExtensionSection(kept, content.extension);
    document.keptExtension = std::move(kept.bytes);
    document.objectSet.SetParams(content.params);
    if (!SegmentDocument(document)) return false;
    RebuildDimensions(document.objectSet, document.dimensions, document.ImageHeight(), content.pairs, content.chains);
    return true;
}
