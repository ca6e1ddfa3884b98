// SPDX-License-Identifier: MIT
#include "SegmentedImage.h"

#include "FileNames.h"
#include "ImageLib.h"

#include "common/U16Text.h"
#include "segmentation/Segment.h"
#include "segmentation/SegmentationSettings.h"

namespace {

void ReadMegapixelsOption(ArgReader& reader, uint64_t& pixels)
{
    const auto value = reader.Value();
    if (!value) return;
    const auto megapixels = ParseInt(*value);
    if (!megapixels || *megapixels < 1 || uint64_t(*megapixels) * 1000000 > kImageLibMaxPixelsCeiling) {
        reader.Fail("option --max-image-megapixels needs a whole number from 1 to 2000, not '" + *value + "'");
        return;
    }
    pixels = uint64_t(*megapixels) * 1000000;
}

}  // namespace

bool ReadSegmentationOption(ArgReader& reader, SegmentationOptions& options)
{
    if (reader.Name() == "--max-image-megapixels") ReadMegapixelsOption(reader, options.maxImagePixels);
    else if (reader.Name() == "--gray") ReadRangeOption(reader, options.gray);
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
    if (!LoadImage(path, options.maxImagePixels, error)) return false;
    return SegmentWith(ResolveSegmentationParams(options), error);
}

bool SegmentedImage::LoadImage(const std::string& path, uint64_t maxImagePixels, std::string& error, void* reuse)
{
    char16_t reason[512] = {};
    int result = kImageLibLoadOk;
    void* raw = ImageLib_LoadReusing(U16FromPath(path).c_str(), maxImagePixels, reuse, &result, reason,
                                     sizeof reason / sizeof reason[0]);
    if (!raw) {
        const std::string why = Utf8FromU16(U16FromPointer(reason));
        error = "cannot read " + ShownName(path) + (why.empty() ? std::string() : ": " + why);
        if (result == kImageLibLoadOverLimit) error += " Raise the limit with --max-image-megapixels.";
        return false;
    }
    path_ = path;
    block_ = AdoptHostBlock(raw);
    dib_ = std::make_unique<CBaseDib>(block_, CBaseDib::CopyMode::InPlace);  // nothing changes the block
    return true;
}

void* SegmentedImage::ReleaseBlock()
{
    dib_.reset();
    void* block = block_.data;
    block_ = ImageBlock{};
    return block;
}

bool SegmentedImage::SegmentWith(const SegmentationParams& params, std::string& error)
{
    set_.SetParams(params);
    if (Segment(set_, dib_->Describe()) != SegmentResult::OutOfMemory) return true;
    error = "not enough memory for the objects of " + ShownName(path_);
    return false;
}
