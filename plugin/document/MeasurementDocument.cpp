// SPDX-License-Identifier: MIT
#include "document/MeasurementDocument.h"

#include <algorithm>

// Takes a document from one image to the next: what was derived from the old block goes before the
// new block gets its wrapper and descriptor, and the watchers are told last, when the document is
// whole again. An empty block leaves wrapper and descriptor null.
MeasurementDocument::MeasurementDocument(UniqueImageBlock image) : image_(std::move(image)) { BuildImage(); }

void MeasurementDocument::ReplaceImage(UniqueImageBlock image) { ExchangeImage(std::move(image)); }

UniqueImageBlock MeasurementDocument::ExchangeImage(UniqueImageBlock image)
{
    // Taken out before Close, which would otherwise release the block that the caller gets back.
    UniqueImageBlock old = std::move(image_);
    Close();
    origin_.reset();  // it told of the image that goes
    keptExtension.clear();
    image_ = std::move(image);
    BuildImage();
    // A copy: a watcher may stop watching while it is told.
    const auto watchers = imageWatchers_;
    for (const auto& watcher : watchers) watcher.second();
    return old;
}

void MeasurementDocument::StopWatchingImage(const void* watcher)
{
    imageWatchers_.erase(std::remove_if(imageWatchers_.begin(), imageWatchers_.end(),
                                        [watcher](const auto& w) { return w.first == watcher; }),
                         imageWatchers_.end());
}

void MeasurementDocument::Close()
{
    objectSet.ClearObjects();
    objectsSource = ObjectsSource{};
    // An index that a reader kept into the emptied list stops holding with this count.
    ++objectsGeneration_;
    dimensions.Clear();
    descriptor_.reset();
    wrapper_.reset();
    image_ = UniqueImageBlock();
}

void MeasurementDocument::BuildImage()
{
    if (!image_) return;
    wrapper_ = std::make_unique<CBaseDib>(image_.Get());
    descriptor_ = std::make_unique<ImageDescriptor>(wrapper_->Describe());
}
