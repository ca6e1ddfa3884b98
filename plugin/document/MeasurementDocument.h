// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "document/DimensionModel.h"
#include "image/CBaseDib.h"
#include "image/ImageBlock.h"
#include "image/ImageOrigin.h"
#include "document/ObjectModel.h"

// How an object list was made: by a segmentation of the document's image with
// `params` (which gives the same objects again), or by none (an empty list, or
// one filled by hand).
struct ObjectsSource {
    bool segmented = false;
    SegmentationParams params;
    bool operator==(const ObjectsSource& o) const
    {
        return segmented == o.segmented && (!segmented || params == o.params);
    }
    bool operator!=(const ObjectsSource& o) const { return !(*this == o); }
};

// One window's measurement: the image block (its only owner), the image
// wrapper and descriptor over it, the objects found in it and the dimension
// lists over those objects. The window's run creates it; the view, the
// commands, the export and the printing read and change it by reference.
class MeasurementDocument {
public:
    MeasurementDocument() = default;
    // Builds the wrapper and the descriptor over `image`.
    explicit MeasurementDocument(UniqueImageBlock image);
    MeasurementDocument(const MeasurementDocument&) = delete;
    MeasurementDocument& operator=(const MeasurementDocument&) = delete;

    // The image block; empty without an image.
    const ImageBlock& Block() const { return image_.Get(); }
    bool HasImage() const { return image_.Get().data != nullptr; }
    // The wrapper over the block and its descriptor (of the wrapper's work
    // copy); null without an image.
    const CBaseDib* Image() const { return wrapper_.get(); }
    const ImageDescriptor* Descriptor() const { return descriptor_.get(); }
    // Image height held by the wrapper, 0 without one: the dimensions count rows in it.
    int32_t ImageHeight() const { return wrapper_ ? wrapper_->Height() : 0; }
    // Horizontal resolution of the image block, the unit of the lengths; 0 without an image.
    int32_t XPelsPerMeter() const { return wrapper_ ? wrapper_->Header().xPelsPerMeter : 0; }

    // What the host said of the image it handed over (its page, the samples it was
    // mapped from); null without notes, and once another image has replaced it.
    const ImageOrigin* Origin() const { return origin_.get(); }
    void SetOrigin(std::unique_ptr<ImageOrigin> origin) { origin_ = std::move(origin); }

    // Replaces the image: the objects and both dimension lists refer to the
    // old one and are emptied, the old block is released, and wrapper and
    // descriptor are built over the new block. The parameters and the pending
    // tangent pick stay.
    void ReplaceImage(UniqueImageBlock image);
    // The same, but hands the old block back instead of releasing it (an undo
    // step keeps it).
    UniqueImageBlock ExchangeImage(UniqueImageBlock image);
    // Calls `replaced` after each replacement of the image (also by an
    // exchange) until StopWatchingImage(watcher): a view shows the new block
    // without being handed it.
    void WatchImage(const void* watcher, std::function<void()> replaced)
    {
        imageWatchers_.emplace_back(watcher, std::move(replaced));
    }
    void StopWatchingImage(const void* watcher);
    // What the end of a window releases: objects, dimension lists, wrapper,
    // descriptor and the block.
    void Close();

    // To call once `objectSet` has been segmented anew.
    void ObjectsSegmented()
    {
        ++objectsGeneration_;
        ++segmentations_;
    }
    // Counts every change of the object list (a segmentation, a new image, the
    // end): what a reader keeps about the objects (an index of them, the
    // highlighted one) holds for one generation.
    uint64_t ObjectsGeneration() const { return objectsGeneration_; }
    // Counts the segmentations.
    uint64_t Segmentations() const { return segmentations_; }

    CNum objectSet;
    // How objectSet.objects was made; what empties the objects resets it.
    ObjectsSource objectsSource;
    DimensionModel dimensions;
    // The measurement file's extension section as it was read (kept whole, the
    // chunks this build doesn't know and the bytes it couldn't read among them),
    // written back by the next save; another image empties it.
    std::vector<uint8_t> keptExtension;

private:
    void BuildImage();

    uint64_t objectsGeneration_ = 0;
    std::vector<std::pair<const void*, std::function<void()>>> imageWatchers_;
    uint64_t segmentations_ = 0;

    UniqueImageBlock image_;
    std::unique_ptr<CBaseDib> wrapper_;
    std::unique_ptr<ImageDescriptor> descriptor_;
    std::unique_ptr<ImageOrigin> origin_;
};
