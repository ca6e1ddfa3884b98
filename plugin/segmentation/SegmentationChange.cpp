// SPDX-License-Identifier: MIT
#include "segmentation/SegmentationChange.h"

#include "segmentation/SegmentDocument.h"

#include <utility>

// Holds one side of a segmentation change while the document shows the other, and swaps the two on
// undo and redo alike. The factories move the dimension lists, and for an opened file the image
// too, out of the document, so they must run before the new state goes in. Exchange saves the
// document's state in locals, installs the held state and then keeps the locals, which leaves the
// step ready for the opposite direction.
SegmentationChange::SegmentationChange(MeasurementDocument& document, const SegmentationParams& params,
                                       bool objectsFound)
    : params_(params), source_(document.objectsSource), chains_(std::move(document.dimensions.chains)),
      tangents_(std::move(document.dimensions.tangents)), objectsFound_(objectsFound)
{
    document.dimensions.Clear();
}

std::unique_ptr<SegmentationChange> SegmentationChange::BeforeSegmenting(MeasurementDocument& document,
                                                                         const SegmentationParams& paramsBefore,
                                                                         bool objectsFound)
{
    return std::unique_ptr<SegmentationChange>(new SegmentationChange(document, paramsBefore, objectsFound));
}

std::unique_ptr<SegmentationChange> SegmentationChange::BeforeOpening(MeasurementDocument& document, bool objectsFound,
                                                                      ShownFileNames shownNames)
{
    std::unique_ptr<SegmentationChange> change(
        new SegmentationChange(document, document.objectSet.Params(), objectsFound));
    change->exchangesImage_ = true;
    // Taken out before the exchange, so that nothing ExchangeImage does to the document's
    // extension can affect the kept one.
    std::vector<uint8_t> extension = std::move(document.keptExtension);
    change->image_ = document.ExchangeImage(UniqueImageBlock());
    change->extension_ = std::move(extension);
    change->names_ = std::move(shownNames);
    return change;
}

void SegmentationChange::Exchange(UndoTarget& target)
{
    MeasurementDocument& document = target.document;
    DimensionModel& dimensions = document.dimensions;
    std::vector<Chain> chains = std::move(dimensions.chains);
    std::vector<TangentRecord> tangents = std::move(dimensions.tangents);
    dimensions.Clear();
    const SegmentationParams params = document.objectSet.Params();
    // Read before RebuildObjects, which overwrites the document's source.
    const ObjectsSource source = document.objectsSource;
    const bool objectsFound = target.objectsFound;

    if (exchangesImage_) {
        // The new image voids the objects; they are made again below.
        std::vector<uint8_t> extension = std::move(document.keptExtension);
        image_ = document.ExchangeImage(std::move(image_));
        document.keptExtension = std::move(extension_);
        extension_ = std::move(extension);
        std::swap(names_, target.names);
        target.imageReplaced = true;
    }
    // Segments the image the document holds now, so the image exchange has to come first. It uses
    // the limits the objects were made with, which can differ from params_, the set's current
    // ones.
    RebuildObjects(document, source_);
    document.objectSet.SetParams(params_);
    dimensions.chains = std::move(chains_);
    dimensions.tangents = std::move(tangents_);
    target.objectsFound = objectsFound_;

    params_ = params;
    source_ = source;
    chains_ = std::move(chains);
    tangents_ = std::move(tangents);
    objectsFound_ = objectsFound;
}
