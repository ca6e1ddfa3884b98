// SPDX-License-Identifier: MIT
#pragma once
// An image file loaded as the host loads it and segmented, for the subcommands.
#include "CliOptions.h"

#include "image/CBaseDib.h"
#include "image/ImageBlock.h"
#include "segmentation/ObjectModel.h"

#include <memory>
#include <optional>
#include <string>

// The common segmentation options; unset ones come from the settings store.
struct SegmentationOptions {
    std::optional<IntRange> gray, area, perimeter;
    uint64_t maxImagePixels = 0;  // --max-image-megapixels; 0 for the codec library's default
};

// The help line of --max-image-megapixels, for every command that loads an image.
#define DIMEN_IMAGE_LIMIT_HELP                                                                                         \
    "  --max-image-megapixels N  load images of up to N megapixels (whole number, 1 to 2000;\n"                        \
    "                       300 by default)\n"

// Takes --gray, --area, --perimeter and --max-image-megapixels; false when the reader is on
// another option.
bool ReadSegmentationOption(ArgReader& reader, SegmentationOptions& options);

// The settings store's parameters with the options' windows and limits.
SegmentationParams ResolveSegmentationParams(const SegmentationOptions& options);

class SegmentedImage {
public:
    SegmentedImage() = default;
    ~SegmentedImage();
    SegmentedImage(const SegmentedImage&) = delete;
    SegmentedImage& operator=(const SegmentedImage&) = delete;

    // Loads the file through the image codec library and segments it; on failure
    // (the file, or memory for its objects) `error` holds one line.
    bool Load(const std::string& path, const SegmentationOptions& options, std::string& error);
    // The same in two steps, for callers that choose the parameters after seeing the
    // image; neither step reads the settings store, so images load side by side.
    // `maxImagePixels` 0 is the codec library's default limit.
    // `reuse` is a block that ReleaseBlock gave earlier, or null: the load takes it over and
    // makes the new image there when it fits (see ImageLib_LoadReusing).
    bool LoadImage(const std::string& path, uint64_t maxImagePixels, std::string& error, void* reuse = nullptr);
    // False, with `error`, when the objects don't fit in memory.
    bool SegmentWith(const SegmentationParams& params, std::string& error);

    // Gives up the image's block, for the next LoadImage to reuse; the image is gone then.
    void* ReleaseBlock();

    const CNum& Objects() const { return set_; }
    const CBaseDib& Image() const { return *dib_; }
    int32_t Height() const { return dib_->Height(); }
    int32_t XPelsPerMeter() const { return dib_->Header().xPelsPerMeter; }
    int32_t YPelsPerMeter() const { return dib_->Header().yPelsPerMeter; }

private:
    std::string path_;
    ImageBlock block_;
    std::unique_ptr<CBaseDib> dib_;
    CNum set_;
};
