// SPDX-License-Identifier: MIT
#include "segmentation/SegmentDocument.h"

#include "segmentation/Segment.h"

// Segments a document's image and keeps the record of the objects' source in step with the object
// list; rebuilding goes through the same function, with other parameters lent to the object set
// for the call.
bool SegmentDocument(MeasurementDocument& document)
{
    const SegmentationParams params = document.objectSet.Params();
    if (!document.Descriptor() || LimitsInverted(params)) return true;
    if (Segment(document.objectSet, *document.Descriptor()) == SegmentResult::OutOfMemory) return false;
    // An unusable image gets here too: its emptied list is recorded as segmented with these
    // parameters.
    document.objectsSource = ObjectsSource{true, params};
    document.ObjectsSegmented();
    return true;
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
    // SegmentDocument reads its parameters from the object set, so the source's go in for the call
    // and the kept ones return afterwards, whether it gives true or false.
    const SegmentationParams kept = document.objectSet.Params();
    document.objectSet.SetParams(source.params);
    SegmentDocument(document);
    document.objectSet.SetParams(kept);
}
