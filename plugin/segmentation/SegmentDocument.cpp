// SPDX-License-Identifier: MIT
#include "segmentation/SegmentDocument.h"

#include "segmentation/Segment.h"

// Segments the document's image and records the parameters used as the source of its objects, from
// which RebuildObjects can make the same list again later.
bool SegmentDocument(MeasurementDocument& document) { return SegmentDocument(document, document.objectSet.Params()); }

bool SegmentDocument(MeasurementDocument& document, const SegmentationParams& params)
{
    if (!document.Descriptor() || LimitsInverted(params)) return true;
    // An unusable image goes on as well: its emptied list is recorded as the result of these
    // parameters.
    if (Segment(document.objectSet, *document.Descriptor(), params) == SegmentResult::OutOfMemory) return false;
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
    SegmentDocument(document, source.params);  // the set's own parameters stay
}
