// SPDX-License-Identifier: MIT
#include "segmentation/SegmentDocument.h"

#include "segmentation/Segment.h"

void SegmentDocument(MeasurementDocument& document)
{
    const SegmentationParams params = document.objectSet.Params();
    if (!document.Descriptor() || LimitsInverted(params)) return;
    Segment(document.objectSet, *document.Descriptor());
    document.objectsSource = ObjectsSource{true, params};
    document.ObjectsSegmented();
}

void RebuildObjects(MeasurementDocument& document, const ObjectsSource& source)
{
    if (document.objectsSource == source) return;
    if (!source.segmented) {
        document.objectSet.ClearObjects();
        document.objectsSource = ObjectsSource{};
        document.ObjectsSegmented();  // a new (empty) object list all the same
        return;
    }
    const SegmentationParams kept = document.objectSet.Params();
    document.objectSet.SetParams(source.params);
    SegmentDocument(document);
    document.objectSet.SetParams(kept);
}
