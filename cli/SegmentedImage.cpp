// SPDX-License-Identifier: MIT
#include "SegmentedImage.h"

#include "FileNames.h"
#include "ImageLib.h"

#include "common/U16Text.h"
#include "segmentation/Segment.h"
#include "segmentation/SegmentationSettings.h"

bool ReadSegmentationOption(ArgReader& reader, SegmentationOptions& options)
{
    if (reader.Name() == "--gray") ReadRangeOption(reader, options.gray);
    else if (reader.Name() == "--area") ReadRangeOption(reader, options.area);
    else if (reader.Name() == "--perimeter") ReadRangeOption(reader, options.perimeter);
    else return false;
    return true;
}

SegmentedImage::~SegmentedImage()
{
    dib_.reset();
    ReleaseImageBlock(block_);
}

bool SegmentedImage::Load(const std::string& path, const SegmentationOptions& options, std::string& error)
{
    char16_t reason[512] = {};
    void* raw = ImageLib_Load(U16FromPath(path).c_str(), reason, sizeof reason / sizeof reason[0]);
    if (!raw) {
        const std::string why = Utf8FromU16(U16FromPointer(reason));
        error = "cannot read " + ShownName(path) + (why.empty() ? std::string() : ": " + why);
        return false;
    }
    block_ = AdoptHostBlock(raw);
    dib_ = std::make_unique<CBaseDib>(block_);
    LoadSegmentationSettings(set_);
    if (options.gray) {
        set_.grayMin = options.gray->min;
        set_.grayMax = options.gray->max;
    }
    if (options.area) {
        set_.areaMin = options.area->min;
        set_.areaMax = options.area->max;
    }
    if (options.perimeter) {
        set_.perimeterMin = options.perimeter->min;
        set_.perimeterMax = options.perimeter->max;
    }
    Segment(set_, dib_->Describe());
    return true;
}
