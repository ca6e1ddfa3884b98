// SPDX-License-Identifier: MIT
#include "SegmentedImage.h"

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

SegmentationParams ResolveSegmentationParams(const SegmentationOptions& options)
{
    CNum set;
    LoadSegmentationSettings(set);
    if (options.gray) {
        set.grayMin = options.gray->min;
        set.grayMax = options.gray->max;
    }
    if (options.area) {
        set.areaMin = options.area->min;
        set.areaMax = options.area->max;
    }
    if (options.perimeter) {
        set.perimeterMin = options.perimeter->min;
        set.perimeterMax = options.perimeter->max;
    }
    return set.Params();
}

bool SegmentedImage::Load(const std::string& path, const SegmentationOptions& options, std::string& error)
{
    if (!LoadImage(path, error)) return false;
    SegmentWith(ResolveSegmentationParams(options));
    return true;
}

bool SegmentedImage::LoadImage(const std::string& path, std::string& error)
{
    char16_t reason[512] = {};
    void* raw = ImageLib_Load(U16FromUtf8(path).c_str(), reason, sizeof reason / sizeof reason[0]);
    if (!raw) {
        const std::string why = Utf8FromU16(U16FromPointer(reason));
        error = "cannot read " + path + (why.empty() ? std::string() : ": " + why);
        return false;
    }
    block_ = AdoptHostBlock(raw);
    dib_ = std::make_unique<CBaseDib>(block_);
    return true;
}

void SegmentedImage::SegmentWith(const SegmentationParams& params)
{
    set_.SetParams(params);
    Segment(set_, dib_->Describe());
}
