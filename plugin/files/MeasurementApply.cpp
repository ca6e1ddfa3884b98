// SPDX-License-Identifier: MIT
#include "files/MeasurementApply.h"

#include "dimension/CentreDistance.h"
#include "segmentation/Segment.h"

void ApplyMeasurement(MeasurementDocument& document, MeasurementContent&& content)
{
    document.ReplaceImage(UniqueImageBlock(content.TakeBlock()));
    document.objectSet.SetParams(content.params);
    if (document.Descriptor()) {
        Segment(document.objectSet, *document.Descriptor());
        document.ObjectsSegmented();
    }
    RebuildDimensions(document.objectSet, document.dimensions, document.ImageHeight(), content.pairs, content.chains);
}
